# The browser build's site, build-web/site/: index.html and everything it loads, nothing
# fetched from elsewhere. The page runs the same commands as coffee-ar (its address's query
# becomes the command line, see index.html), with the assets, the rasterised SVG pictures and
# the label font preloaded into the module's file system under /assets (the page points the
# game's COFFEE_ASSETS_DIR there, index.html), the font's faces in its fonts/ folder (where the
# page's font reader looks, src/backends/web/StbTrueTypeFont.cpp). Nothing in the package
# mirrors the build machine's folders, so a loader's message names /assets/season.json.
#
# The pictures are made by the native build's coffee-svg-preraster (./dev web builds it and
# passes it as COFFEE_SVG_PRERASTER).
set(COFFEE_SVG_PRERASTER "" CACHE FILEPATH "the native build's coffee-svg-preraster (./dev web passes it)")
# The faces come from the build machine's fonts-dejavu-core (scripts/install-deps.sh).
set(COFFEE_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                     /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(font IN LISTS COFFEE_WEB_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the site's label font ${font} is missing: install the Debian package fonts-dejavu-core "
                        "(./dev web installs it)")
  endif()
endforeach()
set(site ${CMAKE_BINARY_DIR}/site)
set(prerastered ${CMAKE_BINARY_DIR}/prerastered)

file(GLOB_RECURSE site_svgs CONFIGURE_DEPENDS ${COFFEE_ASSETS_DIR}/*.svg)
file(GLOB_RECURSE site_assets CONFIGURE_DEPENDS ${COFFEE_ASSETS_DIR}/*)
if(COFFEE_SVG_PRERASTER)
  add_custom_command(OUTPUT ${prerastered}/stamp
                     COMMAND ${CMAKE_COMMAND} -E rm -rf ${prerastered}
                     COMMAND ${COFFEE_SVG_PRERASTER} ${COFFEE_ASSETS_DIR} ${prerastered}
                     COMMAND ${CMAKE_COMMAND} -E touch ${prerastered}/stamp
                     DEPENDS ${site_svgs} ${COFFEE_SVG_PRERASTER}
                     COMMENT "Rasterising the SVG pictures for the page")
else()
  add_custom_command(OUTPUT ${prerastered}/stamp
                     COMMAND ${CMAKE_COMMAND} -E echo "the site needs the native coffee-svg-preraster: run ./dev web build"
                     COMMAND ${CMAKE_COMMAND} -E false)
endif()
add_custom_target(site_pictures DEPENDS ${prerastered}/stamp)

add_executable(coffee-ar-page commands/main.cpp)
target_link_libraries(coffee-ar-page PRIVATE app_commands app_sanitizer_options)
set_target_properties(coffee-ar-page PROPERTIES OUTPUT_NAME coffee-ar RUNTIME_OUTPUT_DIRECTORY ${site})
add_dependencies(coffee-ar-page site_pictures)
# SHELL: keeps each option with its value (CMake drops repeated options otherwise).
set(preload "SHELL:--preload-file ${COFFEE_ASSETS_DIR}@${COFFEE_SITE_ASSETS_DIR}"
            "SHELL:--preload-file ${prerastered}@${COFFEE_SITE_ASSETS_DIR}"
            "SHELL:--exclude-file *.md" "SHELL:--exclude-file *.py" "SHELL:--exclude-file stamp")
foreach(font IN LISTS COFFEE_WEB_FONTS)
  get_filename_component(font_name ${font} NAME)
  list(APPEND preload "SHELL:--preload-file ${font}@${COFFEE_SITE_ASSETS_DIR}/fonts/${font_name}")
endforeach()
target_link_options(coffee-ar-page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2
                    -sMAX_WEBGL_VERSION=2 -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=1 -sINVOKE_RUN=0
                    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','ENV']" ${preload})
set_property(TARGET coffee-ar-page APPEND PROPERTY LINK_DEPENDS ${site_assets} ${prerastered}/stamp ${COFFEE_WEB_FONTS})

# The page itself and the files it links to.
add_custom_command(OUTPUT ${site}/index.html ${site}/marker.pdf
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/site/index.html ${site}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy ${COFFEE_ASSETS_DIR}/marker.pdf ${site}/marker.pdf
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/site/index.html ${COFFEE_ASSETS_DIR}/marker.pdf)
add_custom_target(site ALL DEPENDS ${site}/index.html ${site}/marker.pdf coffee-ar-page)
