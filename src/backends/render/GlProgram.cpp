/*
 * Compiles a vertex and a fragment shader and links them into one GL program for the caller to
 * own. A failure at either stage comes back as 0, with the driver's log put into the error text
 * and the GL objects made so far deleted.
 */
#include "backends/render/GlProgram.h"

namespace backends::render {
namespace {

GLuint CompileShader(const char* pass, GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log is cut to fit 2048 bytes, terminator included.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(pass) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkProgram(const char* pass, const char* vertexSource, const char* fragmentSource,
                   std::string& error) {
    GLuint vertex = CompileShader(pass, GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    GLuint fragment = CompileShader(pass, GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Once linked, the program no longer needs the shader objects. Deleting them while attached
    // only marks them, and GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string(pass) + " shader program does not link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace backends::render
