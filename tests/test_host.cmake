# The host's window class is tested in-process as well as the program itself.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/host/main_window.cpp
  ${CMAKE_SOURCE_DIR}/src/host/generated_plugin_registrant.cpp
  ${CMAKE_SOURCE_DIR}/src/host/single_instance.cpp ${CMAKE_SOURCE_DIR}/src/host/single_instance.h)
target_compile_definitions(${name} PRIVATE BORRIT_APP_ID="${BORRIT_APP_ID}")
target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/host)
