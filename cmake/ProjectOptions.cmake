# Compiler settings shared by every target of the project.

# crumbleton_options carries the warning and sanitizer flags; every project target links it.
add_library(crumbleton_options INTERFACE)
target_compile_options(crumbleton_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference)
if(CRUMBLETON_WERROR)
    target_compile_options(crumbleton_options INTERFACE -Werror)
endif()

if(CRUMBLETON_SANITIZE)
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(crumbleton_options INTERFACE ${sanitizer_flags})
    target_link_options(crumbleton_options INTERFACE ${sanitizer_flags})
endif()

# crumbleton_add_module(NAME FOLDER DEPENDS...) builds every .cpp below FOLDER into a static
# library named NAME. Files are globbed so that a new class needs no build edit. A module
# with no sources yet is an interface library, so dependent modules can already name it.
function(crumbleton_add_module name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC crumbleton_options ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE crumbleton_options ${ARGN})
    endif()
endfunction()
