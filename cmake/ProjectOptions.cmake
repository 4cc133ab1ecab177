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
# library named NAME. Files are globbed so that a new class needs no build edit; a subfolder
# with a CMakeLists.txt of its own is a module of its own and left out. A module with no
# sources yet is an interface library, so dependent modules can already name it.
function(crumbleton_add_module name folder)
    set(root "${PROJECT_SOURCE_DIR}/${folder}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp")
    file(GLOB_RECURSE nested_lists "${root}/*/CMakeLists.txt")
    foreach(nested_list IN LISTS nested_lists)
        get_filename_component(nested_folder "${nested_list}" DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${nested_folder}/")
    endforeach()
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
