# One media step, run as a script (cmake -D... -P QuilletMediaStep.cmake):
#   KIND        a `quillet-cli package build --kind` value, "pack", or
#               "folder" (OUT is a folder that takes the staged files)
#   SOURCE      the source folder (may be missing when everything is drawn)
#   STAGE       a scratch folder, emptied first
#   OUT         the package or pack file written (or the folder)
#   CLI         quillet-cli
#   DRAW, DRAW_NAME  quillet-media-draw and the package it draws (optional)
#   INTO        packs: the folder inside the pack that holds the files
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " line)
    message(FATAL_ERROR "media step failed (${rc}): ${line}")
  endif()
endfunction()

set(content ${STAGE})
if(INTO)
  set(content ${STAGE}/${INTO})
endif()
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${content})
if(SOURCE AND IS_DIRECTORY ${SOURCE})
  file(COPY ${SOURCE}/ DESTINATION ${content})
endif()
if(DRAW)
  run(${DRAW} ${DRAW_NAME} ${content})
endif()

get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
if(KIND STREQUAL "folder")
  file(REMOVE_RECURSE ${OUT})
  file(COPY ${content}/ DESTINATION ${OUT})
elseif(KIND STREQUAL "pack")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
  list(SORT files)
  run(${CLI} pack create ${OUT} ${STAGE} ${files})
else()
  run(${CLI} package build ${content} ${OUT} --kind ${KIND})
endif()
