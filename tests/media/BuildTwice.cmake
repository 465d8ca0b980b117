# Runs one media step into two fresh folders and fails unless both outputs
# are the same bytes. Takes the step's variables (see QuilletMediaStep.cmake)
# and WORK, a scratch folder.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DKIND=${KIND} -DSOURCE=${SOURCE} -DINTO=${INTO} -DCLI=${CLI} -DDRAW=${DRAW}
            -DDRAW_NAME=${DRAW_NAME} -DSTAGE=${WORK}/${run}/stage -DOUT=${WORK}/${run}/out.dat -P ${STEP}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building the package failed (${rc})")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/out.dat ${WORK}/b/out.dat RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two builds of the package differ")
endif()
file(REMOVE_RECURSE ${WORK})
