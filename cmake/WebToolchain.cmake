# The web build: Debian's emscripten with the libraries scripts/web-libs built into the web cache
# (WASHDAY_WEB_PREFIX). Use through `make web`, which sets up the environment the compiler needs.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT WASHDAY_WEB_PREFIX)
  set(WASHDAY_WEB_PREFIX "$ENV{WASHDAY_WEB_PREFIX}" CACHE PATH "Where scripts/web-libs installed the wasm libraries")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${WASHDAY_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${WASHDAY_WEB_PREFIX}")
