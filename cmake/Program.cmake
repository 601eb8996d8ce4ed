# add_program(name MODULES file.cpp... [LINK library...]): a program's modules as a library that
# its tests link too, the executable from <name>.cpp with its stored resources, and its tests.
function(add_program name)
  cmake_parse_arguments(PROGRAM "" "" "MODULES;LINK" ${ARGN})
  add_library(${name}_modules STATIC ${PROGRAM_MODULES})
  target_include_directories(${name}_modules PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_modules PUBLIC forms runtime ${PROGRAM_LINK})
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${name}_modules)
  add_embedded_resources(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.gresource.xml)
  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
endfunction()
