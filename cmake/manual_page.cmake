# Installs a program's manual page, filled in with the project's version and compressed as
# Debian keeps manual pages: workbench_manual_page(<target name> <page source>).
#
# A page starts with a preconv coding line, so that its UTF-8 is read as such in any locale, and
# gets the transliterations of manual_page_fallbacks.roff after it, so that a terminal without
# Cyrillic shows Latin letters where the page has Cyrillic ones.
find_program(GZIP gzip REQUIRED)
set(WORKBENCH_MANUAL_FALLBACKS ${CMAKE_CURRENT_LIST_DIR}/manual_page_fallbacks.roff)

function(workbench_manual_page target source)
    get_filename_component(page ${source} NAME)
    get_filename_component(source ${source} ABSOLUTE)
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/${page})
    file(READ ${source} text)
    set(coding ".\\\" -*- coding: UTF-8 -*-\n")
    string(LENGTH "${coding}" coding_length)
    string(SUBSTRING "${text}" 0 ${coding_length} first_line)
    if(NOT first_line STREQUAL coding)
        message(FATAL_ERROR "${source}: the first line must be ${coding}")
    endif()
    string(SUBSTRING "${text}" ${coding_length} -1 body)
    file(READ ${WORKBENCH_MANUAL_FALLBACKS} fallbacks)
    file(CONFIGURE OUTPUT ${filled} CONTENT "${coding}${fallbacks}${body}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${source} ${WORKBENCH_MANUAL_FALLBACKS})
    add_custom_command(OUTPUT ${filled}.gz
        COMMAND ${GZIP} -9 -n -f -k ${filled}
        DEPENDS ${filled}
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${filled}.gz)
    install(FILES ${filled}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
