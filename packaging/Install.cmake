# Installing the game the way Linux desktops expect it (cmake --install, make install PREFIX=...), and
# the .deb CPack builds from the same rules (make package).
include(GNUInstallDirs)

set(WASHDAY_APP_ID com.washday.game)
set(WASHDAY_ICON_SIZES 64 128 256 512)

# The icon is drawn by our own program at build time, one PNG a size.
add_executable(washday_draw_icon ${CMAKE_SOURCE_DIR}/packaging/icon/DrawIcon.cpp)
target_compile_options(washday_draw_icon PRIVATE ${WASHDAY_WARNINGS})
target_include_directories(washday_draw_icon SYSTEM PRIVATE /usr/include/stb)
set(icons)
foreach(size ${WASHDAY_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/${WASHDAY_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND washday_draw_icon ${size} ${icon}
    DEPENDS washday_draw_icon
    COMMENT "Drawing the ${size} px icon")
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(washday_icons ALL DEPENDS ${icons})

configure_file(${CMAKE_SOURCE_DIR}/packaging/${WASHDAY_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${WASHDAY_APP_ID}.metainfo.xml @ONLY)

install(TARGETS washday RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game looks for share/washday/content next to its own bin folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/washday/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WASHDAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${WASHDAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME washday)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pressure-washing game: spray dirty vehicles clean in a small 3D yard")
set(CPACK_PACKAGE_CONTACT "washday developers <washday@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime libraries' packages come from dpkg-shlibdeps; the fonts the interface draws with are
# files, not libraries, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
