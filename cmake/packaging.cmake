# A Debian package of the installed tree: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME BorritTimer)
set(CPACK_PACKAGE_VENDOR "BorritTimer developers")
set(CPACK_PACKAGE_CONTACT "BorritTimer developers" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pomodoro focus timer with an animated mascot")
set(CPACK_PACKAGE_DESCRIPTION "BorritTimer splits work into focus periods and breaks. The countdown shows \
in the eyes of a mascot whose head outline is the progress ring; focus time is kept per day and category, \
with a streak, statistics, achievements and ambient sounds, in fifteen languages.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${BORRIT_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them: Qt Multimedia's GStreamer
# back-end decodes the sounds (m4a through libav), the fonts draw the icons,
# the emoji and the fifteen languages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, \
fonts-material-design-icons-iconfont, fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji")
# Qt's own texts (standard dialogs' buttons) in the user's language; the
# desktop's own file chooser, through the portal, where Qt is set to use it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-xdgdesktopportal-platformtheme")
include(CPack)
