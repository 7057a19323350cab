# Installs the package into a prefix inside the build directory, then configures, builds and
# runs the consumer project against it on a fresh build directory.
#   cmake -DBUILD_DIR=... -DTARGETS=a,b,... -DSOURCE_DIR=... -DWORK_DIR=... [-DCONSUMER_FLAGS=...]
#         -P InstallConsumer.cmake

set(prefix ${WORK_DIR}/prefix)
set(consumer_build ${WORK_DIR}/consumer-build)
file(REMOVE_RECURSE ${prefix} ${consumer_build})

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" targets "${TARGETS}")
run_step("build of the installed libraries" ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${targets})
run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run_step("consumer configure" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${consumer_build}
         -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
         -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
         "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}")
run_step("consumer build" ${CMAKE_COMMAND} --build ${consumer_build})
if(step_output MATCHES "warning")
  message(FATAL_ERROR "the consumer built with warnings:\n${step_output}")
endif()
run_step("consumer run" ${consumer_build}/consumer)

set(expected "time 01:23:250 map 150 ordinal 21st curve ok")
if(NOT step_output MATCHES "${expected}")
  message(FATAL_ERROR "the consumer printed\n${step_output}\nexpected a line\n${expected}")
endif()
if(NOT step_output MATCHES "consumer says hello")
  message(FATAL_ERROR "the consumer's log record is missing:\n${step_output}")
endif()
message(STATUS "consumer output:\n${step_output}")
