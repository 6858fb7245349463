# The Debian package: everything the install rules put in place, under /usr. Its
# dependencies are the packages of the shared libraries the binaries load (dpkg-shlibdeps),
# plus what the program only opens at run time: libmpv, the QML modules of the player movie, the GL
# drivers and a Chinese font. The parse service's yt-dlp is recommended: without it the site
# browser is a plain browser.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qinglan-player)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "qinglan-player")
set(CPACK_PACKAGE_CONTACT "qinglan-player developers <dev@qinglan-player.cn>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "青岚播放器 (Qinglan Player): a video player for files, folders and web addresses")
set(CPACK_PACKAGE_DESCRIPTION "A desktop video player in a borderless, skinned window, with a built-in video-site browser whose links are resolved to media addresses by the resolver library libqinglan.so.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qml6-module-qtqml, qml6-module-qtquick-controls, qml6-module-qtquick-templates, libgl1-mesa-dri, fonts-wqy-zenhei, libmpv2")
# Qt's own dialogs in Chinese on a Chinese desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "yt-dlp, qt6-translations-l10n")
include(CPack)
