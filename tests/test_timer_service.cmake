# The command-line client is the program itself, run against the test's bus.
add_dependencies(${name} BorritTimer)
set_tests_properties(${name} PROPERTIES TIMEOUT 120)
