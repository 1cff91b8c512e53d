set_tests_properties(${name} PROPERTIES TIMEOUT 90 LABELS smoke)
