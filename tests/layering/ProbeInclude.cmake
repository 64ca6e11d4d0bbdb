# Compiles a one-line source that includes HEADER with the include directories of one
# layer's target, and checks the outcome: EXPECT=found (it compiles) or EXPECT=missing
# (the compiler cannot find the header, which is how the build refuses a wrong-way
# include).
# cmake -DCOMPILER=<c++> -DFLAGS=<file of -I flags> -DHEADER=<name> -DEXPECT=found|missing
#       -DWORK=<dir> -P ProbeInclude.cmake
file(STRINGS ${FLAGS} flags)
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(source ${WORK}/${stem}.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++17 -fsyntax-only ${flags} ${source}
  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(EXPECT STREQUAL "found")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" should compile in this layer:\n${errors}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "\"${HEADER}\" compiled in a layer below it")
endif()
if(NOT errors MATCHES "${HEADER}: No such file")
  message(FATAL_ERROR "\"${HEADER}\" failed for another reason than being out of sight:\n${errors}")
endif()
