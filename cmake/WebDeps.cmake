# The web build's libraries under the target names the desktop build gets from find_package and
# pkg-config: the wasm libraries from the web cache, the header-only ones from the system's headers.
if(NOT EXISTS "${WASHDAY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no wasm libraries in '${WASHDAY_WEB_PREFIX}': run scripts/setup-web (or make web)")
endif()

# Only these few folders of /usr/include: the rest of it is the host's C library, not the web's.
set(WASHDAY_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${WASHDAY_WEB_HEADERS}")
foreach(dir nlohmann CLI glm fmt spdlog)
  if(NOT EXISTS "${WASHDAY_WEB_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${WASHDAY_WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()

# Exceptions carry the engine's fault guard (a throwing hook is logged and skipped), so they stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The compatibility headers come before the C++ library's own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
include_directories(SYSTEM "${WASHDAY_WEB_HEADERS}" "${WASHDAY_WEB_PREFIX}/include")

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${WASHDAY_WEB_PREFIX}/lib/libsqlite3.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(fmt::fmt INTERFACE IMPORTED)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${WASHDAY_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${WASHDAY_WEB_PREFIX}/lib/libSDL2_ttf.a"
  "${WASHDAY_WEB_PREFIX}/lib/libSDL2_mixer.a" "${WASHDAY_WEB_PREFIX}/lib/libfreetype.a"
  "${WASHDAY_WEB_PREFIX}/lib/libSDL2.a")
# WebGL2 comes with the compiler; the GL layer includes its headers instead of epoxy's.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::EPOXY INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
