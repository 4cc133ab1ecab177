# Checks that the folders of engine/ form layers, and prints them bottom to top.
#
#   cmake -DROOT=<repository root> [-DKNOWN_EDGES=from>to,...] -P cmake/CheckEngineLayers.cmake
#
# Every header and source below ROOT/engine belongs to a folder: its first path component
# below engine/, or a deeper folder with a CMakeLists.txt of its own (a library of its own,
# like platform/sdl). An `#include "engine/X/..."` in folder Y is an edge Y -> X. The check
# fails when
#   - the edges form a cycle between folders (each cycle is printed with one include that
#     makes each of its edges),
#   - an engine file includes from framework/, content/, game/, board/ or app/ (the engine
#     depends on nothing of the rest of the project),
#   - an engine file outside platform/sdl includes an SDL header (only the desktop back end
#     may know SDL).
# KNOWN_EDGES names edges that are known to point the wrong way and are left out of the cycle
# search until they are removed; the check fails when one of them no longer exists, so the
# list only shrinks. Without cycles it prints the layers: layer 0 holds the folders that use
# no other folder, layer N the folders whose deepest dependency is in layer N - 1.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "CheckEngineLayers: pass -DROOT=<repository root>")
endif()
set(engine_dir "${ROOT}/engine")
if(NOT IS_DIRECTORY "${engine_dir}")
    message(FATAL_ERROR "CheckEngineLayers: no folder ${engine_dir}")
endif()

set(sdl_folder "platform/sdl")
set(forbidden_prefixes framework content game board app)
set(problems 0)

# Folders below engine/ that are libraries of their own, deepest first so that the longest
# match wins.
file(GLOB_RECURSE nested_lists RELATIVE "${engine_dir}" "${engine_dir}/*/CMakeLists.txt")
set(modules "")
foreach(list_file IN LISTS nested_lists)
    get_filename_component(module "${list_file}" DIRECTORY)
    list(APPEND modules "${module}")
endforeach()
list(SORT modules ORDER DESCENDING)

# The folder that a path relative to engine/ belongs to, or "" for a file directly in engine/.
function(folder_of path out)
    foreach(module IN LISTS modules)
        string(FIND "${path}" "${module}/" at)
        if(at EQUAL 0)
            set(${out} "${module}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    if(path MATCHES "^([^/]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${engine_dir}"
    "${engine_dir}/*.h" "${engine_dir}/*.hpp" "${engine_dir}/*.cpp")
list(SORT sources)

set(folders "")
set(edges "")
foreach(source IN LISTS sources)
    folder_of("${source}" from)
    if(from STREQUAL "")
        continue()
    endif()
    list(APPEND folders "${from}")
    file(STRINGS "${engine_dir}/${source}" include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS include_lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(included "${CMAKE_MATCH_1}")
        if(included MATCHES "^engine/(.+)$")
            folder_of("${CMAKE_MATCH_1}" to)
            if(NOT to STREQUAL "" AND NOT to STREQUAL from)
                set(edge "${from}>${to}")
                if(NOT edge IN_LIST edges)
                    list(APPEND edges "${edge}")
                    list(APPEND "deps_${from}" "${to}")
                    list(APPEND folders "${to}")
                    set("example_${from}+${to}" "engine/${source} includes \"${included}\"")
                endif()
            endif()
        elseif(included MATCHES "^([^/]+)/")
            if(CMAKE_MATCH_1 IN_LIST forbidden_prefixes)
                message(NOTICE "engine/${source} includes \"${included}\": "
                    "the engine may not use ${CMAKE_MATCH_1}/")
                math(EXPR problems "${problems} + 1")
            endif()
        endif()
        if(included MATCHES "^SDL" AND NOT from STREQUAL sdl_folder)
            message(NOTICE "engine/${source} includes <${included}>: "
                "only engine/${sdl_folder}/ may include SDL headers")
            math(EXPR problems "${problems} + 1")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)

# Known wrong-way edges leave the graph, and each must still exist.
string(REPLACE "," ";" known_edges "${KNOWN_EDGES}")
foreach(edge IN LISTS known_edges)
    if(NOT edge MATCHES "^([^>]+)>([^>]+)$")
        message(FATAL_ERROR "CheckEngineLayers: a known edge is written from>to, not '${edge}'")
    endif()
    if(NOT edge IN_LIST edges)
        message(NOTICE "the known edge ${CMAKE_MATCH_1} -> ${CMAKE_MATCH_2} no longer exists: "
            "drop it from the list")
        math(EXPR problems "${problems} + 1")
        continue()
    endif()
    message(NOTICE "known wrong-way edge, left out of the cycle search: "
        "${CMAKE_MATCH_1} -> ${CMAKE_MATCH_2} (${example_${CMAKE_MATCH_1}+${CMAKE_MATCH_2}})")
    list(REMOVE_ITEM edges "${edge}")
    list(REMOVE_ITEM "deps_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
endforeach()

# What each folder reaches through its includes, directly or not.
foreach(folder IN LISTS folders)
    set(reached "")
    set(queue ${deps_${folder}})
    while(queue)
        list(POP_FRONT queue next)
        if(NOT next IN_LIST reached)
            list(APPEND reached "${next}")
            list(APPEND queue ${deps_${next}})
        endif()
    endwhile()
    set("reach_${folder}" "${reached}")
endforeach()

# Folders that reach each other form a cycle; print each group once with its edges.
set(seen "")
foreach(folder IN LISTS folders)
    if(folder IN_LIST seen OR NOT folder IN_LIST "reach_${folder}")
        continue()
    endif()
    set(group "")
    foreach(other IN LISTS folders)
        if(other STREQUAL folder OR (other IN_LIST "reach_${folder}"
                AND folder IN_LIST "reach_${other}"))
            list(APPEND group "${other}")
        endif()
    endforeach()
    list(APPEND seen ${group})
    list(JOIN group ", " group_text)
    message(NOTICE "cycle between engine folders: ${group_text}")
    foreach(edge IN LISTS edges)
        string(REPLACE ">" ";" ends "${edge}")
        list(GET ends 0 edge_from)
        list(GET ends 1 edge_to)
        if(edge_from IN_LIST group AND edge_to IN_LIST group)
            message(NOTICE "  ${edge_from} -> ${edge_to}: ${example_${edge_from}+${edge_to}}")
        endif()
    endforeach()
    math(EXPR problems "${problems} + 1")
endforeach()

if(problems GREATER 0)
    message(FATAL_ERROR "engine/ does not form layers: ${problems} problem(s) above")
endif()

# Layers bottom to top: a folder goes in the first layer above all the folders it uses.
set(placed "")
set(remaining ${folders})
set(layer 0)
message(NOTICE "engine folders bottom to top (layer: folder <- the folders it uses):")
while(remaining)
    set(this_layer "")
    foreach(folder IN LISTS remaining)
        set(ready TRUE)
        foreach(dependency IN LISTS "deps_${folder}")
            if(NOT dependency IN_LIST placed)
                set(ready FALSE)
                break()
            endif()
        endforeach()
        if(ready)
            list(APPEND this_layer "${folder}")
        endif()
    endforeach()
    foreach(folder IN LISTS this_layer)
        set(uses ${deps_${folder}})
        list(SORT uses)
        list(JOIN uses ", " uses_text)
        message(NOTICE "  ${layer}: ${folder} <- ${uses_text}")
    endforeach()
    list(APPEND placed ${this_layer})
    list(REMOVE_ITEM remaining ${this_layer})
    math(EXPR layer "${layer} + 1")
endwhile()
