# quillet_library(NAME SOURCES... [DEPENDS targets...] [PCH headers...])
# One static library per source folder; the folder is its include root, so
# code includes "storage/KaDataTable.h" from anywhere.
function(quillet_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PCH" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()
