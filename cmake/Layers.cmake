# The layers, lowest first: engine, game, desktop, app; the tests sit on top. Each layer's headers are
# reached through an include root of its own that holds only that layer's folder, and a target sees the
# roots of its own and the lower layers (through what it links): an engine file that includes game/, or a
# game file that includes desktop/ or app/, does not compile.
set(WASHDAY_LAYERS engine game desktop app tests)

foreach(layer ${WASHDAY_LAYERS})
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT IS_SYMLINK ${root}/${layer})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(WASHDAY_ROOT_${layer} ${root})
endforeach()

# Tests that a layer's roots do not reach a header of a higher layer: each compiles a file that includes
# one real header of the higher layer with only the lower layer's roots, and must fail to find it.
function(washday_layer_probes)
  set(probes "engine:game" "engine:desktop" "engine:app" "game:desktop" "game:app")
  foreach(probe ${probes})
    string(REPLACE ":" ";" pair ${probe})
    list(GET pair 0 lower)
    list(GET pair 1 higher)
    file(GLOB_RECURSE headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${higher}/*.h)
    if(NOT headers)
      continue()
    endif()
    list(GET headers 0 header)
    set(flags)
    foreach(layer ${WASHDAY_LAYERS})
      list(APPEND flags -I${WASHDAY_ROOT_${layer}})
      if(layer STREQUAL lower)
        break()
      endif()
    endforeach()
    set(source ${CMAKE_BINARY_DIR}/layers/probes/${lower}_includes_${higher}.cpp)
    file(WRITE ${source} "#include \"${header}\"\n")
    set(name "Layers.${lower}_cannot_include_${higher}")
    add_test(NAME ${name} COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${flags} ${source})
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${higher}/.*(No such file|not found)")
  endforeach()
endfunction()

# Writes a made-up source tree for the folder scan's own tests: `files` is "path=included folder,..." (an
# empty folder includes nothing), each file under root/layer/ with `prelude` and its one include.
function(washday_write_made_up_tree root layer files prelude)
  file(REMOVE_RECURSE ${root})
  string(REPLACE "," ";" files "${files}")
  foreach(entry ${files})
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 path)
    list(LENGTH entry n)
    set(text "#pragma once\n${prelude}")
    if(n GREATER 1)
      list(GET entry 1 to)
      if(to)
        string(TOUPPER ${to} header)
        set(text "${text}#include \"${layer}/${to}/${header}.h\"\n")
      endif()
    endif()
    file(WRITE ${root}/${layer}/${path} "${text}")
  endforeach()
endfunction()

# Tests that the folders of engine/ include one another without a loop and that the bottom folder
# (engine/base) includes no other: cmake/EngineFolders.cmake scans the sources. Small made-up trees, each
# with one fault, show that the scan reports it.
function(washday_engine_folder_checks)
  set(script ${CMAKE_SOURCE_DIR}/cmake/EngineFolders.cmake)
  add_test(NAME Layers.engine_folders_form_no_loop
           COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${CMAKE_SOURCE_DIR}/engine -DBOTTOM=base -P ${script})
  # case | files as path=included folder,... | what the scan must say
  set(cases
      "two_folders_include_each_other|a/A.h=b,b/B.cpp=a,base/Object.h=|engine/a and engine/b include each other"
      "three_folders_in_a_loop|a/A.h=b,b/B.h=c,c/C.cpp=a,d/D.h=a,base/Object.h=|include loop: a, b, c\n"
      "bottom_includes_a_folder|base/Ref.h=a,a/A.h=|engine/base must include no other engine folder: engine/base/Ref.h")
  foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 files)
    list(GET parts 2 expected)
    set(root ${CMAKE_BINARY_DIR}/layers/engine-folders/${name})
    # A system include among them, which the scan must pass over.
    washday_write_made_up_tree(${root} engine "${files}" "#include <vector>\n")
    add_test(NAME Layers.engine_folder_scan_finds_${name}
             COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${root}/engine -DBOTTOM=base -P ${script})
    set_tests_properties(Layers.engine_folder_scan_finds_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endforeach()
endfunction()

# The folders of game/, lowest first: a folder includes only folders before it. Each exception is one file
# and the folder it may include against the order, for a call the game's design puts there (the README's
# code layout lists them).
set(WASHDAY_GAME_FOLDER_ORDER state content ads audio washing level rewards player frontend scenes bots)
set(WASHDAY_GAME_FOLDER_EXCEPTIONS
    # The end-game dialogue starts the gameplay controller's completion routine.
    "washing/EndGameDialogueScript.cpp=level")

# Tests that game/ keeps that order, and small made-up trees, each with one fault, that the scan reports it.
function(washday_game_folder_checks)
  set(script ${CMAKE_SOURCE_DIR}/cmake/EngineFolders.cmake)
  list(JOIN WASHDAY_GAME_FOLDER_ORDER "," order)
  list(JOIN WASHDAY_GAME_FOLDER_EXCEPTIONS "," exceptions)
  add_test(NAME Layers.game_folders_form_no_loop
           COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${CMAKE_SOURCE_DIR}/game -DLAYER=game -DORDER=${order}
                   -DEXCEPTIONS=${exceptions} -P ${script})
  # case | files as path=included folder,... | exceptions | what the scan must say
  set(cases
      "a_lower_folder_includes_a_higher|low/L.cpp=high,high/H.h=low|-|game/low may not include game/high, which comes after it: game/low/L.cpp"
      "a_folder_outside_the_order|low/L.h=,extra/E.cpp=low|-|game/extra is not in the declared folder order"
      "an_exception_that_names_no_file|low/L.h=,high/H.h=low|low/Gone.cpp=high|exception low/Gone.cpp=high names no file"
      "an_excepted_include_still_fails_elsewhere|low/L.cpp=high,low/M.cpp=high,high/H.h=low|low/L.cpp=high|game/low/M.cpp includes game/high")
  foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 files)
    list(GET parts 2 allowed)
    list(GET parts 3 expected)
    if(allowed STREQUAL "-")
      set(allowed "")
    endif()
    set(root ${CMAKE_BINARY_DIR}/layers/game-folders/${name})
    washday_write_made_up_tree(${root} game "${files}" "")
    add_test(NAME Layers.game_folder_scan_finds_${name}
             COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${root}/game -DLAYER=game -DORDER=low,high
                     -DEXCEPTIONS=${allowed} -P ${script})
    set_tests_properties(Layers.game_folder_scan_finds_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endforeach()
endfunction()
