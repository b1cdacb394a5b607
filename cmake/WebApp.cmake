# The web build's two programs: washday.html (+ .js, .wasm, .data) for a browser, and washday_node.js,
# the headless game under Node for the speed comparison with the native build.
set(WASHDAY_FONT_DIR /usr/share/fonts/truetype/dejavu)
set_target_properties(washday PROPERTIES SUFFIX ".html")
target_link_options(washday PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -lidbfs.js
  # The compiler's helpers that SDL's browser code calls (its own port would pull them in); from a file
  # because their names start with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-funcs.txt
  # The packaged HTML minifier is missing its node modules at -O2 and above.
  -sMINIFY_HTML=0
  # SHELL: keeps each flag with its value (CMake drops repeated flags otherwise).
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  # web/page.js reads the game's layout answer, a C string.
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/game.json@/content/game.json"
  # The UI renderer opens the fonts where Debian keeps them; the page's file system has them there too.
  "SHELL:--preload-file ${WASHDAY_FONT_DIR}/DejaVuSans.ttf@${WASHDAY_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${WASHDAY_FONT_DIR}/DejaVuSans-Bold.ttf@${WASHDAY_FONT_DIR}/DejaVuSans-Bold.ttf")
set_property(TARGET washday APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
  ${CMAKE_SOURCE_DIR}/web/storage.js ${CMAKE_SOURCE_DIR}/web/page.js)
# Served beside the page: the offline copy's worker, the app manifest and its icon.
foreach(file sw.js manifest.webmanifest icon.svg)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()

# Headless only: the app's sources again, without the desktop front end.
add_library(washday_app_headless STATIC ${APP_SOURCES})
target_include_directories(washday_app_headless PUBLIC ${WASHDAY_ROOT_app})
target_compile_options(washday_app_headless PRIVATE ${WASHDAY_WARNINGS})
target_compile_definitions(washday_app_headless PUBLIC WASHDAY_VERSION="${PROJECT_VERSION}")
target_link_libraries(washday_app_headless PUBLIC washday_game)
add_executable(washday_node ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_compile_options(washday_node PRIVATE ${WASHDAY_WARNINGS})
target_link_libraries(washday_node PRIVATE washday_app_headless)
# Node reads the content and writes the data folder straight on the host's file system.
target_link_options(washday_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1
  # Node 18 and later have fetch(), which this compiler then tries on a file path: load the module in one go.
  -sWASM_ASYNC_COMPILATION=0)

# The page's own pieces: the address as the command line, saves copied to the browser's storage. They sit
# beside the app, with an include root of their own like every layer.
set(WASHDAY_ROOT_web ${CMAKE_BINARY_DIR}/layers/web)
file(MAKE_DIRECTORY ${WASHDAY_ROOT_web})
if(NOT IS_SYMLINK ${WASHDAY_ROOT_web}/web)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/web ${WASHDAY_ROOT_web}/web SYMBOLIC)
endif()
target_include_directories(washday_app PUBLIC ${WASHDAY_ROOT_web})
target_sources(washday_app PRIVATE ${CMAKE_SOURCE_DIR}/web/PageQuery.cpp ${CMAKE_SOURCE_DIR}/web/StorageSync.cpp)
target_compile_definitions(washday_app PUBLIC WASHDAY_WEB_PAGE=1)
