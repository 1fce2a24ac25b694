// The renderer's GLSL ES 3.00 programs, one per shader kind (renderer-internal).
//
// Vertex attributes: 0 position, 1 normal, 2 texture coordinate, 3 colour. Every program
// takes the same uniforms; a program ignores those its kind does not use.
#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <string>

#include "platform/render/Material.h"

namespace engine {

struct ShaderProgram {
    GLuint program = 0;
    // Per draw
    GLint model = -1, normalMatrix = -1, color = -1, primer = -1;
    // Per pass
    GLint viewProj = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1, ambientSky = -1,
          ambientGround = -1, rim = -1;
    // The pass whose uniforms this program holds.
    std::uint64_t passSerial = 0;
};

class ShaderLibrary {
public:
    ShaderLibrary() = default;
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // False with a line in error when a program does not build.
    bool Build(std::string& error);
    ShaderProgram& Get(ShaderKind kind) { return programs_[static_cast<std::size_t>(kind)]; }
    // Forgets the programs without GL calls (the context is gone with them).
    void Abandon() { programs_ = {}; }

private:
    std::array<ShaderProgram, 4> programs_{};
};

} // namespace engine
