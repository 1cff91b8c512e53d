# The system prefers Arabic, then German: a frame following the system must
# lay itself out right to left.
set_tests_properties(${name} PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANGUAGE=ar:de;TZ=UTC")
