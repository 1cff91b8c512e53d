# Installs the build tree under a temporary DESTDIR, so everything installed must be built.
target_compile_definitions(${name} PRIVATE
  BORRIT_CMAKE_COMMAND="${CMAKE_COMMAND}"
  BORRIT_BUILD_DIR="${CMAKE_BINARY_DIR}"
  BORRIT_APP_ID="${BORRIT_APP_ID}"
  BORRIT_VERSION="${PROJECT_VERSION}"
  BORRIT_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/support/lsan_third_party.supp")
add_dependencies(${name} BorritTimer App BorritSounds icons)
set_tests_properties(${name} PROPERTIES TIMEOUT 90 LABELS smoke)
