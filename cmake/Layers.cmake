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
