target_compile_definitions(${name} PRIVATE BORRIT_VERSION="${PROJECT_VERSION}")
add_dependencies(${name} BorritTimer)
set_tests_properties(${name} PROPERTIES TIMEOUT 90)
