# The renderer in the browser build: the same GlesRenderer on WebGL2 (Emscripten's GLES3). The
# label font is read with stb_truetype instead of FreeType, and the SVG sprites and the room's
# pictures come as the pictures the native build rasterised from them when the site was made
# (backends/web).
set(web ${CMAKE_CURRENT_SOURCE_DIR}/../web)
add_library(backend_render STATIC GlesRenderer.cpp GlProgram.cpp ParticleRenderer.cpp Shaders.cpp
                                  OffscreenTarget.cpp RoomRenderer.cpp UiRenderer.cpp UiAtlas.cpp SvgSpriteDecoder.cpp
                                  ${web}/StbTrueTypeFont.cpp ${web}/PrerasterisedSvg.cpp)
coffee_expose(backend_render backends/render)
target_link_libraries(backend_render PUBLIC platform PRIVATE platform_io coffee_stb)
