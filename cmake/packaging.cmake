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
# back-end decodes the sounds (m4a through libav), the fonts draw the icons
# and the Latin, Cyrillic, Arabic and Devanagari texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, \
fonts-material-design-icons-iconfont, fonts-noto-core")
# Qt's own texts (standard dialogs' buttons) in the user's language; the
# desktop's own file chooser, through the portal, where Qt is set to use it.
# The Chinese, Japanese and Korean texts and the emoji (achievements, flags)
# need the large CJK and colour-emoji fonts; the program runs without them.
# Qt's Wayland plug-in makes it a native client of a Wayland session, sharp
# under fractional scaling; without it, it runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-xdgdesktopportal-platformtheme, fonts-noto-cjk, fonts-noto-color-emoji, \
qt6-wayland")

# What every Debian package carries in /usr/share/doc/<package>: the licence
# in the machine-readable copyright format and the changelog; and the man
# page, which help2man writes from the program's own --help and --version.
string(TOLOWER ${CPACK_PACKAGE_NAME} BORRIT_PACKAGE_NAME)
set(BORRIT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${BORRIT_PACKAGE_NAME})
set(docs ${CMAKE_BINARY_DIR}/doc)
configure_file(data/copyright.in ${docs}/copyright @ONLY)
configure_file(data/changelog.in ${docs}/changelog.txt @ONLY)
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "help2man writes the man page: apt-get install help2man (scripts/setup.sh does)")
endif()
add_custom_command(OUTPUT ${docs}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${docs}/changelog.txt ${docs}/changelog
  COMMAND gzip -9nf ${docs}/changelog
  DEPENDS ${docs}/changelog.txt
  VERBATIM)
add_custom_command(OUTPUT ${docs}/BorritTimer.1.gz
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:BorritTimer> -DHELP2MAN=${HELP2MAN}
    -DRELEASE_DATE=${BORRIT_RELEASE_DATE} -DOUTPUT=${docs}/BorritTimer.1.gz -P ${CMAKE_SOURCE_DIR}/data/man_page.cmake
  DEPENDS BorritTimer ${CMAKE_SOURCE_DIR}/data/man_page.cmake
  VERBATIM)
add_custom_target(docs ALL DEPENDS ${docs}/changelog.gz ${docs}/BorritTimer.1.gz)
install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${BORRIT_DOC_DIR})
install(FILES ${docs}/BorritTimer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
include(CPack)
