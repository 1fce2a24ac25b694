/*
 * Turns a vertex and a fragment source into one linked GL program. CompileProgram sends each
 * source through CompileStage and links the results; at the first failure the driver's message,
 * fetched by InfoLog, goes to error, the GL objects made so far are deleted and 0 comes back.
 */
#include "platform/render/gl/GlProgram.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {

// The compiler's or linker's message; shaders and programs differ only in the calls that read it.
std::string InfoLog(GLuint object, decltype(&glGetShaderiv) getParameter,
                    decltype(&glGetShaderInfoLog) getLog) {
    GLint len = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the closing zero. At least one zeroed byte is kept, so a
    // missing log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint CompileStage(GLenum stage, const char* source, std::string& error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GLuint CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader alive until its program goes, so both can be given up here
    // whatever the link result is.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace engine
