# Runs one media step into two fresh folders and fails unless both outputs
# (a file, or every file of a folder) are the same bytes. Takes the step's
# variables (see QuilletMediaStep.cmake) and WORK, a scratch folder.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DKIND=${KIND} -DSOURCE=${SOURCE} -DINTO=${INTO} -DCLI=${CLI} -DDRAW=${DRAW}
            -DDRAW_NAME=${DRAW_NAME} -DSTAGE=${WORK}/${run}/stage -DOUT=${WORK}/${run}/out -P ${STEP}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building the media failed (${rc})")
  endif()
endforeach()
set(files out)
if(IS_DIRECTORY ${WORK}/a/out)
  file(GLOB_RECURSE files RELATIVE ${WORK}/a ${WORK}/a/out/*)
  file(GLOB_RECURSE files_b RELATIVE ${WORK}/b ${WORK}/b/out/*)
  if(NOT files STREQUAL files_b OR NOT files)
    message(FATAL_ERROR "two builds of the folder hold different files: ${files} / ${files_b}")
  endif()
endif()
foreach(file ${files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/${file} ${WORK}/b/${file} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "two builds differ in ${file}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
