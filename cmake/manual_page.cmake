# Installs a program's manual page, filled in with the project's version and compressed as
# Debian keeps manual pages: workbench_manual_page(<target name> <page source>).
find_program(GZIP gzip REQUIRED)

function(workbench_manual_page target source)
    get_filename_component(page ${source} NAME)
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/${page})
    configure_file(${source} ${filled} @ONLY)
    add_custom_command(OUTPUT ${filled}.gz
        COMMAND ${GZIP} -9 -n -f -k ${filled}
        DEPENDS ${filled}
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${filled}.gz)
    install(FILES ${filled}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
