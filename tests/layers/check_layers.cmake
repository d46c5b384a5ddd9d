# Checks every quoted include of the layer folders against the layers
# table of the repository's map: a file of folder F may include a header
# of F itself and of the folders F's rows name under "May use", nothing
# else. A row may also name one file of a folder (`tools/x.cpp`), which
# then keeps to its own row. A folder with sources but no row fails too,
# so that the table stays the whole map.
#
#   cmake -DTABLE=docs/ARCHITECTURE.md -DROOT=<sources> -P check_layers.cmake
#
# Prints one line per forbidden include and fails when there is any. The
# table's cells hold no semicolon (a CMake list would split there).

cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

if(NOT TABLE OR NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DTABLE=<map> -DROOT=<sources> -P check_layers.cmake")
endif()

# The table's rows: | `folder/` (what) | target | links | may use |
file(STRINGS "${TABLE}" rows REGEX "^\\| `[a-z_]+/[a-z_.]*`")
if(NOT rows)
  message(FATAL_ERROR "${TABLE} holds no layers table")
endif()
set(folders)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" cells "${row}")
  list(GET cells 1 folder_cell)
  list(GET cells 4 uses_cell)
  string(REGEX MATCH "`([a-z_]+)/([a-z_.]*)`" ignored "${folder_cell}")
  set(folder "${CMAKE_MATCH_1}")
  if(CMAKE_MATCH_2)
    # A file of its own: its includes are checked against its row alone.
    set(file_row "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    list(APPEND own_rows ${file_row})
    string(REGEX MATCHALL "`[a-z_]+`" uses "${uses_cell}")
    string(REPLACE "`" "" uses "${uses}")
    set(may_use_${file_row} ${folder} ${uses})
    continue()
  endif()
  list(APPEND folders ${folder})
  string(REGEX MATCHALL "`[a-z_]+`" uses "${uses_cell}")
  string(REPLACE "`" "" uses "${uses}")
  list(APPEND may_use_${folder} ${folder} ${uses})
  # A folder with no Qt in its links takes no Qt header either.
  list(GET cells 3 links_cell)
  if(NOT links_cell MATCHES "Qt")
    set(no_qt_${folder} TRUE)
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)

set(faults)
# Folders of sources the table must know; tests and benchmarks use what
# they test.
file(GLOB entries RELATIVE "${ROOT}" "${ROOT}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${ROOT}/${entry}" AND NOT entry MATCHES "^(tests|bench|build.*|docs|translations|cmake|\\..*)$")
    file(GLOB_RECURSE sources "${ROOT}/${entry}/*.h" "${ROOT}/${entry}/*.cpp")
    if(sources AND NOT entry IN_LIST folders)
      list(APPEND faults "${entry}/ holds sources but has no row in the layers table")
    endif()
  endif()
endforeach()

foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    set(layer ${folder})
    if(source IN_LIST own_rows)
      set(layer ${source})
    endif()
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(include IN LISTS includes)
      if(include MATCHES "\"([a-z_]+)/[^\"]+\"")
        set(used "${CMAKE_MATCH_1}")
        if(used IN_LIST folders AND NOT used IN_LIST may_use_${layer})
          string(REGEX MATCH "\"[^\"]+\"" header "${include}")
          list(JOIN may_use_${layer} ", " allowed)
          list(APPEND faults "${source} includes ${header}: ${layer} may use ${allowed}")
        endif()
      elseif(no_qt_${folder} AND include MATCHES "<(Q[A-Za-z]+)>")
        list(APPEND faults "${source} includes <${CMAKE_MATCH_1}>: ${folder}/ links no Qt")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layers table (${TABLE}):\n${text}")
endif()
list(JOIN folders ", " checked)
message(STATUS "Every include of ${checked} keeps to the layers table")
