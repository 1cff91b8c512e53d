# Starts a private X display with a window manager for its cases.
set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS smoke)
