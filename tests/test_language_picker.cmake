# Qt reads the system's preferred languages (LANGUAGE) once per process. The
# main run starts with none (plain C), so one test can still change them; the
# cases that depend on the system run again, once per system language.
set_tests_properties(${name} PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANGUAGE=;TZ=UTC")
foreach(system de_DE sv_SE fr_CA:de)
  string(MAKE_C_IDENTIFIER "${system}" id)
  add_test(NAME ${name}_${id} COMMAND ${name} firstStartOnThisSystem settingsDialogMarksTheLanguageInForce)
  set_tests_properties(${name}_${id} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANGUAGE=${system};TZ=UTC"
    TIMEOUT 120)
endforeach()
