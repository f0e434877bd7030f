# What a host program of its own compiles and links against, installed beside the component:
# the public headers under include/kdltallyra, the pkg-config file and the CMake package config.
# The shared libraries carry the project's version (SONAME libNAME.so.MAJOR).
foreach(library kdltallyra kdlautomation kdlcomhost)
  if(TARGET ${library})
    set_target_properties(${library} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  endif()
endforeach()

set(KDL_PUBLIC_COM_HEADERS api.h types.h unknown.h dispatch.h variant.h bstr.h errorinfo.h host_slots.h)
list(TRANSFORM KDL_PUBLIC_COM_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/platform/com/include/com/)
install(FILES ${KDL_PUBLIC_COM_HEADERS} DESTINATION include/kdltallyra/com)
install(FILES
  ${PROJECT_SOURCE_DIR}/service/tallyra_interface.h
  ${PROJECT_SOURCE_DIR}/service/component/host_exports.h
  ${PROJECT_SOURCE_DIR}/host/library/object_creation.h
  DESTINATION include/kdltallyra)

configure_file(${CMAKE_CURRENT_LIST_DIR}/kdltallyra.pc.in ${PROJECT_BINARY_DIR}/kdltallyra.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kdltallyra.pc DESTINATION ${KDL_COMPONENT_INSTALL_DIR}/pkgconfig)

include(CMakePackageConfigHelpers)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kdltallyraConfig.cmake.in ${PROJECT_BINARY_DIR}/kdltallyraConfig.cmake @ONLY)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kdltallyraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kdltallyraConfig.cmake ${PROJECT_BINARY_DIR}/kdltallyraConfigVersion.cmake
  DESTINATION ${KDL_COMPONENT_INSTALL_DIR}/cmake/kdltallyra)
