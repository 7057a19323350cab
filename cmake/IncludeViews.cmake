# The dependency rule between folders, enforced by the build.
#
# Every library target sees src/ through a view of its own: a folder of symbolic links to the
# folders of src/ it may include, and nothing else. A target compiles against its own view and
# the views of everything it links, so what a folder may include is exactly what it links:
#
#     coffee_expose(plant plant)                      # plant's headers, for plant and its users
#     target_link_libraries(plant PUBLIC platform utils)   # ... and it may include these
#
# An include that goes up the layers ("season/..." from plant/) then fails to compile with
# "No such file or directory" instead of waiting for review. The rule itself is DESIGN.md's:
# app -> everything; backends -> platform; plant, shell -> platform, utils, diagnostics;
# placement -> plant, shell; season -> plant, shell, placement; utils, diagnostics ->
# platform/math, and platform in their engine-facing targets only. Inside app/, its rooms:
# commands -> tools, play -> scenes -> data (src/app/CMakeLists.txt).
include(GNUInstallDirs)

function(coffee_expose target)
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${COFFEE_SRC_DIR}/${folder})
      message(FATAL_ERROR "coffee_expose(${target}): src/${folder} is not a folder")
    endif()
    set(link ${view}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${COFFEE_SRC_DIR}/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${view}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endfunction()
