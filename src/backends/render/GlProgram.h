#pragma once
// One GLES 3 program from a vertex and a fragment shader's source, for every pass of the
// renderer (scene, debug lines, particles, the room, the UI, the debug GUI). Needs a current
// context.

#include <GLES3/gl3.h>

#include <string>

namespace backends::render {

// Compiles and links the two shaders. 0 and `error` filled on failure, the message starting with
// `pass` ("UI", "particle", ...) and carrying the driver's log: "UI fragment shader: 0:12: ...".
GLuint LinkProgram(const char* pass, const char* vertexSource, const char* fragmentSource,
                   std::string& error);

}  // namespace backends::render
