# kdl_add_mdb(TARGET name DESCRIPTION file.desc OUTPUT out.mdb)
# Builds OUTPUT (relative paths: in the current binary folder) from DESCRIPTION with mkmdb at
# build time; rebuilt when the description, any file it includes, or mkmdb changes.
function(kdl_add_mdb)
  cmake_parse_arguments(M "" "TARGET;DESCRIPTION;OUTPUT" "" ${ARGN})
  if(NOT M_TARGET OR NOT M_DESCRIPTION OR NOT M_OUTPUT)
    message(FATAL_ERROR "kdl_add_mdb needs TARGET, DESCRIPTION and OUTPUT")
  endif()
  get_filename_component(description "${M_DESCRIPTION}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${M_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND mkmdb --depfile "${output}.d" "${description}" "${output}"
    DEPENDS mkmdb "${description}"
    DEPFILE "${output}.d"
    COMMENT "mkmdb ${M_OUTPUT}"
    VERBATIM)
  add_custom_target(${M_TARGET} ALL DEPENDS "${output}")
endfunction()
