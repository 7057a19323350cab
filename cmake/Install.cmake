# Install rules and the CMake package "QuarnwellUtils": the utility library (utils and the
# engine-facing utils_engine), the diagnostics library, and the parts of the engine layer they
# are built on (platform_math, platform). Another project uses them with
#   find_package(QuarnwellUtils REQUIRED)
#   target_link_libraries(app PRIVATE Quarnwell::utils Quarnwell::diagnostics)
# Headers go to include/ with their paths below src/ ("utils/Utils.h", "diagnostics/Diagnostics.h").

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUARNWELL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QuarnwellUtils)

set(QUARNWELL_INSTALL_TARGETS)
foreach(target platform_compat platform_math platform_json platform utils utils_engine diagnostics diagnostics_engine)
  if(TARGET ${target})
    list(APPEND QUARNWELL_INSTALL_TARGETS ${target})
  endif()
endforeach()

# Installed targets find their headers below the install prefix. Libraries that name the
# source tree directly get the same build/install split here.
foreach(target IN LISTS QUARNWELL_INSTALL_TARGETS)
  get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(includes STREQUAL COFFEE_SRC_DIR)
    set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
                 "$<BUILD_INTERFACE:${COFFEE_SRC_DIR}>;$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  endif()
endforeach()

install(TARGETS ${QUARNWELL_INSTALL_TARGETS}
        EXPORT QuarnwellUtilsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The public headers of each installed folder, keeping their paths below src/.
set(QUARNWELL_HEADER_DIRS platform utils)
if(TARGET diagnostics)
  list(APPEND QUARNWELL_HEADER_DIRS diagnostics)
endif()
foreach(dir IN LISTS QUARNWELL_HEADER_DIRS)
  install(DIRECTORY ${COFFEE_SRC_DIR}/${dir}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
          FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT QuarnwellUtilsTargets
        NAMESPACE Quarnwell::
        DESTINATION ${QUARNWELL_PACKAGE_DIR})

if(TARGET diagnostics)
  set(QUARNWELL_HAS_DIAGNOSTICS ON)
else()
  set(QUARNWELL_HAS_DIAGNOSTICS OFF)
endif()
configure_package_config_file(
    ${CMAKE_CURRENT_LIST_DIR}/QuarnwellUtilsConfig.cmake.in
    ${CMAKE_BINARY_DIR}/QuarnwellUtilsConfig.cmake
    INSTALL_DESTINATION ${QUARNWELL_PACKAGE_DIR})
write_basic_package_version_file(
    ${CMAKE_BINARY_DIR}/QuarnwellUtilsConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/QuarnwellUtilsConfig.cmake ${CMAKE_BINARY_DIR}/QuarnwellUtilsConfigVersion.cmake
        DESTINATION ${QUARNWELL_PACKAGE_DIR})
