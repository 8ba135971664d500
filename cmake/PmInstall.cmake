# Installed layout: bin/game and bin/tutorial, the generated data under
# share/pellomar2 (found from the programs as ../share/pellomar2), and the
# desktop entries, icons and AppStream files where desktops look for them.
include(GNUInstallDirs)

if(TARGET game)
  install(TARGETS game tutorial RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Build stamps of the generators are no data.
install(DIRECTORY ${PM_SHARE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pellomar2
  PATTERN ".made" EXCLUDE PATTERN ".drawn" EXCLUDE PATTERN "*.stamp" EXCLUDE)

set(pm_desktop_dir ${CMAKE_SOURCE_DIR}/data/desktop)
install(FILES ${pm_desktop_dir}/com.corvane.pellomar2.desktop ${pm_desktop_dir}/com.corvane.pellomar2.tutorial.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pm_desktop_dir}/com.corvane.pellomar2.metainfo.xml
  ${pm_desktop_dir}/com.corvane.pellomar2.tutorial.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  install(FILES ${PM_SHARE_DIR}/icons/pellomar2-${size}.png DESTINATION ${icons} RENAME com.corvane.pellomar2.png)
  install(FILES ${PM_SHARE_DIR}/icons/pellomar2-tutorial-${size}.png DESTINATION ${icons}
    RENAME com.corvane.pellomar2.tutorial.png)
endforeach()

# cpack -G DEB: a package for Debian 12 installing under /usr.
set(CPACK_PACKAGE_NAME pellomar2)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_CONTACT "Corvane <support@corvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chess with 2D and 3D boards, network play and a beginners' course")
set(CPACK_PACKAGE_DESCRIPTION "A chess program with an engine of nineteen levels, up to twenty games on 2D and 3D
boards, PGN, FEN, EPD and ChessBase files, printing, sound and two-player network play, and a
chess course for beginners that keeps each pupil's progress.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Fonts the pictures and texts are drawn with, Qt's own Polish texts, and the
# OpenGL drivers the 3D boards render with, and the libraries the program
# opens itself (FFmpeg's, for the clips).
get_property(pm_runtime_packages GLOBAL PROPERTY PM_RUNTIME_PACKAGES)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n, libgl1-mesa-dri")
if(pm_runtime_packages)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${pm_runtime_packages}")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
