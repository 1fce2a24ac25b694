// Building a GLSL ES program from its two stages (renderer-internal; needs a current context).
#pragma once
#include <GLES3/gl3.h>

#include <string>

namespace engine {

// Compiles and links a program from GLSL ES sources; 0 with the compiler's message in error.
GLuint CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

} // namespace engine
