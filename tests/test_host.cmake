# The host's window class is tested in-process as well as the program itself.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/host/main_window.cpp
  ${CMAKE_SOURCE_DIR}/src/host/generated_plugin_registrant.cpp)
target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/host)
