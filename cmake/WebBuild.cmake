# The browser build (preset web, Emscripten). Only the game folders, the engine layer, the
# renderer, the simulated room and the web backend are built: the desktop's window, EGL,
# librsvg, FreeType, libpng and Dear ImGui have no place in a page, and Emscripten's
# downloadable ports are never used.
#
# The header-only libraries the game uses (glm, nlohmann/json, CLI11) and stb come from the
# host's Debian packages. The toolchain searches only its own sysroot, and adding /usr/include
# whole would mix the host's C library into the wasm one, so the build sees each of them
# through a folder of links that holds nothing else.
set(COFFEE_BUILD_BENCH OFF)
set(COFFEE_PREBUILT_CXX_LIBS OFF)

# A bad asset throws the loader's error; without -fexceptions Emscripten aborts the page on
# any throw instead of letting the game catch it and show the message.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(COFFEE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder glm nlohmann CLI stb)
  if(NOT IS_DIRECTORY /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/install-deps.sh installs it "
                        "(libglm-dev, nlohmann-json3-dev, libcli11-dev, libstb-dev)")
  endif()
  file(MAKE_DIRECTORY ${COFFEE_HOST_HEADERS})
  if(NOT IS_SYMLINK ${COFFEE_HOST_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${COFFEE_HOST_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 coffee_stb)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${COFFEE_HOST_HEADERS}
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${COFFEE_HOST_HEADERS})
endforeach()
# Debian's CLI11 and glm are configured for the host; nothing in them depends on it.
set(CMAKE_THREAD_LIBS_INIT "")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# node runs the wasm programs of the tests (its loader needs --no-experimental-fetch), and
# Emscripten's linker runs its JavaScript tools with it, which need Debian's node modules.
find_program(COFFEE_NODE node REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
