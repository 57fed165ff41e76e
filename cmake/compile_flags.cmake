# Warnings and sanitizers travel on INTERFACE targets, linked by each of our targets. Included by
# the project and by the browser edition's own build, which compiles the core with em++.
add_library(workbench_warnings INTERFACE)
target_compile_options(workbench_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Woverloaded-virtual -Wnon-virtual-dtor -Werror=switch -Werror=return-type)
# Warnings as errors: CMAKE_COMPILE_WARNING_AS_ERROR, set by the presets.

add_library(workbench_sanitizers INTERFACE)
if(WORKBENCH_SANITIZE)
    target_compile_options(workbench_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(workbench_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
