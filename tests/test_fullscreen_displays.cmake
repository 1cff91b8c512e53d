# Two displays side by side on the offscreen platform.
set_tests_properties(${name} PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/two_screens.json;LC_ALL=C.UTF-8;LANGUAGE=en;TZ=UTC")
