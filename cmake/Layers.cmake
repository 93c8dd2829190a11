# The source folders are layers: a folder may include and link only the folders below it.
#
# rodanza_layer(<folder> [BELOW <folder>...] [EXCLUDE <file>...])
# makes the static library layer_<folder> of every .cpp/.h under src/<folder>/ and links it to
# the layers named in BELOW (all of them, not only the nearest). It compiles against an include
# root of its own, <build>/layers/<folder>/, that holds links to src/<folder> and to the BELOW
# folders only: an include that runs upward or sideways ("stock/..." in registers/) finds no file
# and does not compile. Headers that no .cpp of their own folder includes are not compiled in
# their layer, so rodanza_check_layers() adds a step to every build that reads the include lines
# of every file and fails on one that names a folder its layer may not use.

set(RODANZA_LAYER_NAMES "" CACHE INTERNAL "")

function(rodanza_layer folder)
  cmake_parse_arguments(L "" "" "BELOW;EXCLUDE" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  foreach(f ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${dir}/${f})
  endforeach()

  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(d ${folder} ${L_BELOW})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${d} ${root}/${d} SYMBOLIC)
  endforeach()

  add_library(layer_${folder} STATIC ${sources})
  target_include_directories(layer_${folder} PRIVATE ${root})
  foreach(d ${L_BELOW})
    target_link_libraries(layer_${folder} PUBLIC layer_${d})
  endforeach()
  target_compile_options(layer_${folder} PRIVATE -Wall -Wextra)

  set(RODANZA_LAYER_NAMES ${RODANZA_LAYER_NAMES} ${folder} CACHE INTERNAL "")
  set(RODANZA_LAYER_${folder}_MAY ${folder} ${L_BELOW} CACHE INTERNAL "")
  set(RODANZA_LAYER_${folder}_FILES "${sources}" CACHE INTERNAL "")
endfunction()

function(rodanza_check_layers)
  set(table ${CMAKE_BINARY_DIR}/layers/table.cmake)
  set(text "set(LAYERS \"${RODANZA_LAYER_NAMES}\")\n")
  set(all "")
  foreach(l ${RODANZA_LAYER_NAMES})
    string(APPEND text "set(MAY_${l} \"${RODANZA_LAYER_${l}_MAY}\")\n")
    list(APPEND all ${RODANZA_LAYER_${l}_FILES})
  endforeach()
  file(WRITE ${table} "${text}")
  set(stamp ${CMAKE_BINARY_DIR}/layers/includes.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DTABLE=${table} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${all} ${table} ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking that every include runs downward")
  add_custom_target(layer_includes DEPENDS ${stamp})
  foreach(l ${RODANZA_LAYER_NAMES})
    add_dependencies(layer_${l} layer_includes)
  endforeach()
endfunction()
