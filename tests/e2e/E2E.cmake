# End-to-end tests of the built programs: pytest files that drive an
# executable under Xvfb through AT-SPI and real X input (harness/).
#
#   add_e2e_test(<test name> <pytest file> <ENV_VAR> <executable target>)
#   add_e2e_test(NAME <test name> PROGRAM <target> TESTS <pytest file> [ENV_VAR <var>]
#                [WINDOW_MANAGER <name>])
#
# runs the file with the harness's fixtures loaded (-p harness.plugin) and
# ENV_VAR and E2E_EXE set to the target's path; the file may
# `from harness import ...` and name the variable it wants in EXE_ENV.
# WINDOW_MANAGER runs every test of the file under that manager (E2E_WM).
include_guard(GLOBAL)

set(E2E_HARNESS_DIR "${CMAKE_CURRENT_LIST_DIR}")
# Debian's interpreter: it has pytest, gi and Xlib; another python3 on PATH may not.
set(E2E_PYTHON /usr/bin/python3 CACHE FILEPATH "Python that runs the end-to-end tests")

function(add_e2e_test)
  if(ARGV0 STREQUAL "NAME")
    cmake_parse_arguments(PARSE_ARGV 0 E2E "" "NAME;PROGRAM;TESTS;ENV_VAR;WINDOW_MANAGER" "")
    set(name ${E2E_NAME})
    set(pyfile ${E2E_TESTS})
    set(target ${E2E_PROGRAM})
    set(env_var ${E2E_ENV_VAR})
  elseif(ARGC EQUAL 4)
    set(name ${ARGV0})
    set(pyfile ${ARGV1})
    set(env_var ${ARGV2})
    set(target ${ARGV3})
  else()
    message(FATAL_ERROR "add_e2e_test(<name> <pytest file> <ENV_VAR> <target>)")
  endif()
  if(NOT name OR NOT pyfile OR NOT target)
    message(FATAL_ERROR "add_e2e_test: a name, a pytest file and a program target are needed")
  endif()
  set(environment "E2E_EXE=$<TARGET_FILE:${target}>" "PYTHONDONTWRITEBYTECODE=1")
  if(env_var)
    list(APPEND environment "${env_var}=$<TARGET_FILE:${target}>")
  endif()
  if(E2E_WINDOW_MANAGER)
    list(APPEND environment "E2E_WM=${E2E_WINDOW_MANAGER}")
  endif()
  add_test(NAME ${name}
           COMMAND ${E2E_PYTHON} -m pytest -q -p no:cacheprovider -p harness.plugin ${pyfile})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "PYTHONPATH=path_list_prepend:${E2E_HARNESS_DIR}"
    LABELS e2e
    TIMEOUT 600)
endfunction()
