set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS smoke)
add_dependencies(${name} BorritTimer App)
