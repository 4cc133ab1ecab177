# Checks that the folders of engine/ form layers, and prints them bottom to top.
#
#   cmake -DROOT=<repository root> [-DLAYER_GROUPS=name:folder,folder,...]
#         -P cmake/CheckEngineLayers.cmake
#
# Every header and source below ROOT/engine belongs to a folder: its first path component
# below engine/, or a deeper folder with a CMakeLists.txt of its own (a library of its own,
# like platform/sdl). An `#include "engine/X/..."` in folder Y is an edge Y -> X.
#
# LAYER_GROUPS declares folders that make up one layer together and may include each other
# freely (several groups as a CMake list, name:a,b;other:c,d). The check takes each group as
# one node of the graph and every other folder as a node of its own, and fails when
#   - the edges form a cycle between nodes (each cycle is printed with one include that makes
#     each of its edges),
#   - a group names a folder that holds no file (so that groups do not outlive their folders),
#   - an engine file includes from framework/, content/, game/, board/ or app/ (the engine
#     depends on nothing of the rest of the project),
#   - an engine file outside platform/sdl includes an SDL header (only the desktop back end
#     may know SDL).
# Without faults it prints the layers: layer 0 holds the nodes that use no other node, layer N
# the nodes whose deepest dependency is in layer N - 1; a group is printed with its folders.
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

# Declared groups: folders that form one layer together and may include each other. Each group
# is one node of the graph below; every other folder is a node of its own.
set(groups "")
foreach(declaration IN LISTS LAYER_GROUPS)
    if(NOT declaration MATCHES "^([A-Za-z0-9_-]+):([^:>]+,[^:>]+)$")
        message(FATAL_ERROR "CheckEngineLayers: a group is written name:folder,folder,... "
            "(two folders at least), not '${declaration}'")
    endif()
    set(group_name "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" members "${CMAKE_MATCH_2}")
    if(group_name IN_LIST groups OR group_name IN_LIST folders)
        message(FATAL_ERROR "CheckEngineLayers: the group name ${group_name} is already taken "
            "by a folder or another group")
    endif()
    foreach(member IN LISTS members)
        if(DEFINED "group_of_${member}")
            message(FATAL_ERROR "CheckEngineLayers: ${member} is in the groups "
                "${group_of_${member}} and ${group_name}")
        endif()
        set("group_of_${member}" "${group_name}")
        if(NOT member IN_LIST folders)
            message(NOTICE "the group ${group_name} names engine/${member}/, which holds no "
                "file: drop it from the group")
            math(EXPR problems "${problems} + 1")
        endif()
    endforeach()
    list(SORT members)
    set("members_${group_name}" "${members}")
    list(APPEND groups "${group_name}")
endforeach()

set(nodes "")
foreach(folder IN LISTS folders)
    if(DEFINED "group_of_${folder}")
        set("node_of_${folder}" "${group_of_${folder}}")
    else()
        set("node_of_${folder}" "${folder}")
    endif()
    list(APPEND nodes "${node_of_${folder}}")
endforeach()
list(REMOVE_DUPLICATES nodes)
list(SORT nodes)

# How a node is printed: a folder by its name, a group with its folders.
foreach(node IN LISTS nodes)
    if(node IN_LIST groups)
        list(JOIN "members_${node}" ", " members_text)
        set("label_${node}" "${node} (${members_text})")
    else()
        set("label_${node}" "${node}")
    endif()
endforeach()

# The edges between nodes; includes between the folders of one group stay inside it.
set(node_edges "")
foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 edge_from)
    list(GET ends 1 edge_to)
    set(from_node "${node_of_${edge_from}}")
    set(to_node "${node_of_${edge_to}}")
    if(from_node STREQUAL to_node)
        continue()
    endif()
    set(node_edge "${from_node}>${to_node}")
    if(NOT node_edge IN_LIST node_edges)
        list(APPEND node_edges "${node_edge}")
        list(APPEND "node_deps_${from_node}" "${to_node}")
        set("node_example_${from_node}+${to_node}" "${example_${edge_from}+${edge_to}}")
    endif()
endforeach()

# What each node reaches through its includes, directly or not.
foreach(node IN LISTS nodes)
    set(reached "")
    set(queue ${node_deps_${node}})
    while(queue)
        list(POP_FRONT queue next)
        if(NOT next IN_LIST reached)
            list(APPEND reached "${next}")
            list(APPEND queue ${node_deps_${next}})
        endif()
    endwhile()
    set("reach_${node}" "${reached}")
endforeach()

# Nodes that reach each other form a cycle; print each cycle once with its edges.
set(seen "")
foreach(node IN LISTS nodes)
    if(node IN_LIST seen OR NOT node IN_LIST "reach_${node}")
        continue()
    endif()
    set(cycle "")
    set(cycle_labels "")
    foreach(other IN LISTS nodes)
        if(other STREQUAL node OR (other IN_LIST "reach_${node}"
                AND node IN_LIST "reach_${other}"))
            list(APPEND cycle "${other}")
            list(APPEND cycle_labels "${label_${other}}")
        endif()
    endforeach()
    list(APPEND seen ${cycle})
    list(JOIN cycle_labels ", " cycle_text)
    message(NOTICE "cycle between engine folders: ${cycle_text}")
    foreach(edge IN LISTS node_edges)
        string(REPLACE ">" ";" ends "${edge}")
        list(GET ends 0 edge_from)
        list(GET ends 1 edge_to)
        if(edge_from IN_LIST cycle AND edge_to IN_LIST cycle)
            message(NOTICE "  ${edge_from} -> ${edge_to}: ${node_example_${edge_from}+${edge_to}}")
        endif()
    endforeach()
    math(EXPR problems "${problems} + 1")
endforeach()

if(problems GREATER 0)
    message(FATAL_ERROR "engine/ does not form layers: ${problems} problem(s) above")
endif()

# Layers bottom to top: a node goes in the first layer above all the nodes it uses.
set(placed "")
set(remaining ${nodes})
set(layer 0)
message(NOTICE "engine folders bottom to top (layer: folder <- the folders it uses; a group "
    "shows its folders in parentheses):")
while(remaining)
    set(this_layer "")
    foreach(node IN LISTS remaining)
        set(ready TRUE)
        foreach(dependency IN LISTS "node_deps_${node}")
            if(NOT dependency IN_LIST placed)
                set(ready FALSE)
                break()
            endif()
        endforeach()
        if(ready)
            list(APPEND this_layer "${node}")
        endif()
    endforeach()
    foreach(node IN LISTS this_layer)
        set(uses ${node_deps_${node}})
        list(SORT uses)
        list(JOIN uses ", " uses_text)
        message(NOTICE "  ${layer}: ${label_${node}} <- ${uses_text}")
    endforeach()
    list(APPEND placed ${this_layer})
    list(REMOVE_ITEM remaining ${this_layer})
    math(EXPR layer "${layer} + 1")
endwhile()
