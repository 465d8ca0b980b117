# The program's media: packages, packs and plain files written into
# ${CMAKE_BINARY_DIR}/bin/Media (and folders beside it, like bin/Texture) by
# the ALL target quillet_media. Each is built
# by QuilletMediaStep.cmake from a source folder (committed table.txt and
# pictures) plus the pictures quillet-media-draw draws into the staged copy.

set(QUILLET_MEDIA_STEP ${CMAKE_CURRENT_LIST_DIR}/QuilletMediaStep.cmake)
set(QUILLET_MEDIA_OUT ${CMAKE_BINARY_DIR}/bin/Media)
if(NOT TARGET quillet_media)
  add_custom_target(quillet_media ALL)
endif()

# One media step writing Out (a file, or a folder for KIND folder); its
# arguments are kept for the reproducibility test, which runs every step
# twice (tests/media).
function(_quillet_media_step name out)
  cmake_parse_arguments(ARG "" "KIND;SOURCE_DIR;DRAW;INTO" "" ${ARGN})
  set(src "")
  if(ARG_SOURCE_DIR)
    set(src ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SOURCE_DIR})
  endif()
  set(step_args -DKIND=${ARG_KIND} -DSOURCE=${src} -DINTO=${ARG_INTO}
      -DCLI=$<TARGET_FILE:quillet-cli>)
  set(depends quillet-cli ${QUILLET_MEDIA_STEP})
  if(ARG_DRAW)
    list(APPEND step_args -DDRAW=$<TARGET_FILE:quillet-media-draw> -DDRAW_NAME=${ARG_DRAW})
    list(APPEND depends quillet-media-draw)
  endif()
  set(sources)
  if(src)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${src}/*)
  endif()
  # A folder is no file ninja can date: a stamp stands for it.
  set(stamp ${out})
  if(ARG_KIND STREQUAL "folder")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/stamps/${name}.stamp)
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} ${step_args} -DSTAGE=${CMAKE_CURRENT_BINARY_DIR}/stage/${name} -DOUT=${out}
            -P ${QUILLET_MEDIA_STEP}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${depends} ${sources}
    COMMENT "Building media ${name}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "quillet_media_${name}" target)
  add_custom_target(${target} DEPENDS ${stamp})
  add_dependencies(quillet_media ${target})
  set_property(GLOBAL APPEND PROPERTY QUILLET_MEDIA_NAMES ${name})
  set_property(GLOBAL PROPERTY QUILLET_MEDIA_ARGS_${target} "${step_args}")
endfunction()

# quillet_media_package(NAME Effects.dat KIND effects SOURCE_DIR Effects [DRAW effects])
# A package built by `quillet-cli package build` (KIND as its --kind).
function(quillet_media_package)
  cmake_parse_arguments(ARG "" "NAME;KIND;SOURCE_DIR;DRAW" "" ${ARGN})
  _quillet_media_step(${ARG_NAME} ${QUILLET_MEDIA_OUT}/${ARG_NAME} KIND ${ARG_KIND} SOURCE_DIR "${ARG_SOURCE_DIR}" DRAW "${ARG_DRAW}")
endfunction()

# quillet_media_pack(NAME Cliparts.dat SOURCE_DIR Cliparts INTO Media/Cliparts [DRAW cliparts])
# A pack file built by `quillet-cli pack create`: the source folder and the
# drawn pictures sit at INTO inside the pack, every file packed in name order.
function(quillet_media_pack)
  cmake_parse_arguments(ARG "" "NAME;SOURCE_DIR;DRAW;INTO" "" ${ARGN})
  _quillet_media_step(${ARG_NAME} ${QUILLET_MEDIA_OUT}/${ARG_NAME} KIND pack SOURCE_DIR "${ARG_SOURCE_DIR}" DRAW "${ARG_DRAW}" INTO ${ARG_INTO})
endfunction()

# quillet_media_folder(NAME Texture [SOURCE_DIR dir] DRAW textures)
# A folder beside the executables (bin/NAME), replaced as a whole.
function(quillet_media_folder)
  cmake_parse_arguments(ARG "" "NAME;SOURCE_DIR;DRAW" "" ${ARGN})
  _quillet_media_step(${ARG_NAME} ${CMAKE_BINARY_DIR}/bin/${ARG_NAME} KIND folder SOURCE_DIR "${ARG_SOURCE_DIR}"
                      DRAW "${ARG_DRAW}")
endfunction()

# quillet_media_file(Sample.jpg): a file copied as it is.
function(quillet_media_file name)
  set(out ${QUILLET_MEDIA_OUT}/${name})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${out}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "quillet_media_${name}" target)
  add_custom_target(${target} DEPENDS ${out})
  add_dependencies(quillet_media ${target})
endfunction()
