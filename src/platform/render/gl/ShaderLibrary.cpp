/*
 * Builds the four GLSL programs the renderer draws with and keeps their uniform locations. Each
 * pairs the one vertex program with a fragment program made of the shared header and a body. Build
 * fills the slots in array order and Get indexes the same array by shader kind, so the two orders
 * must agree. Building and deleting need the context current; after Abandon the ids are zero and
 * the destructor makes no GL calls.
 */
#include "platform/render/gl/ShaderLibrary.h"

#include <string>

#include "platform/render/gl/GlProgram.h"

namespace engine {

namespace {

// The normal leaves here without being normalised: interpolation across a triangle changes its
// length anyway, so the bodies that light with it normalise it per fragment.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Inputs and uniforms shared by every fragment program.
const char* kFragmentHeader = R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uPrimer;
uniform sampler2D uMainTex;
uniform sampler2D uMaskTex;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uRim;
out vec4 fragColor;
)";

// Worked values: mask alpha 0.5 gives primerAmount 0.5, where edge is darkest at 0.65; at alpha
// 0.25 or below, or 0.75 and above, edge is 1. Diffuse light wraps past the terminator: ndl 0
// still gives 0.2, and it reaches 0 at ndl -0.25. The step on ndl keeps highlights off surfaces
// turned from the light. Primer is opaque even where the paint's alpha is below 1.
const char* kLit = R"(
float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float bottom = mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x);
    float top = mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x);
    return mix(bottom, top, f.y);
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorldPos);
    vec3 l = normalize(-uLightDirection);
    // Mask alpha 0 is painted, 1 is primer; the smoothstep keeps the filtered edge short but soft.
    float primerAmount = smoothstep(0.25, 0.75, texture(uMaskTex, vUv).a);
    vec4 paint = uColor * texture(uMainTex, vUv);
    // Primer is matte, grained and hatched with darker diagonal bands: no solid paint of the
    // palette, white and the greys included, can be taken for it, and a stroke shows at once as
    // the hatching gives way to a smooth, glossy coat. The bands are antialiased over one pixel.
    float grain = Noise(vUv * 220.0) * 0.6 + Noise(vUv * 41.0) * 0.4;
    float band = abs(fract((vUv.x + vUv.y) * 36.0) - 0.5);
    float bandWidth = max(fwidth((vUv.x + vUv.y) * 36.0), 1e-4);
    float hatch = smoothstep(0.25 - bandWidth, 0.25 + bandWidth, band);
    vec3 primer = uPrimer.rgb * (0.95 + 0.07 * grain) * mix(1.0, 0.7, hatch);
    // A thin darker rim where the coat meets the primer: the wet edge of fresh paint.
    float edge = 1.0 - 0.35 * clamp(primerAmount * (1.0 - primerAmount) * 4.0, 0.0, 1.0);
    vec3 albedo = mix(paint.rgb, primer, primerAmount) * edge;
    float ndl = dot(n, l);
    float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float gloss = mix(40.0, 10.0, primerAmount);
    float specular = pow(max(dot(n, h), 0.0), gloss) * mix(0.28, 0.04, primerAmount) * step(0.0, ndl);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * uRim.a;
    vec3 c = albedo * (ambient + uLightColor * diffuse) + uLightColor * specular + uRim.rgb * rim;
    fragColor = vec4(c, mix(paint.a, 1.0, primerAmount));
}
)";

// The one body that reads the vertex colour. The three factors multiply, so white in any of them
// leaves the other two unchanged.
const char* kUnlit = R"(
void main() {
    fragColor = uColor * texture(uMainTex, vUv) * vColor;
}
)";

// Shade stays between 0.82 and 1, and the rim adds at most 0.10 to each channel, so even a black
// uColor shows its outline. The rim strength is fixed here; uRim is not read.
const char* kLock = R"(
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorldPos);
    vec3 l = normalize(-uLightDirection);
    // A silhouette: nearly flat, with just enough shading and rim to read the shape.
    float shade = 0.82 + 0.18 * clamp(dot(n, l), 0.0, 1.0);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 2.5);
    fragColor = vec4(uColor.rgb * shade + vec3(rim * 0.10), uColor.a);
}
)";

} // namespace

ShaderLibrary::~ShaderLibrary() {
    for (auto& p : programs_)
        if (p.program) glDeleteProgram(p.program);
}

// Stops at the first program that fails. Those built before it keep their ids for the destructor
// to delete, and later slots stay zero.
bool ShaderLibrary::Build(std::string& error) {
    // One entry per slot of programs_. Slots 1 and 3 share a source but become separate programs,
    // each with its own uniform values and passSerial.
    const char* fragments[] = {kLit, kUnlit, kLock, kUnlit};
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        ShaderProgram& sp = programs_[i];
        // The header must come first, because GLSL ES requires the #version line at the very start
        // of the source.
        const std::string fragment = std::string(kFragmentHeader) + fragments[i];
        sp.program = CompileProgram(kVertex, fragment.c_str(), error);
        if (!sp.program) return false;
        const GLuint p = sp.program;
        // A uniform the linked program does not use gets location -1, as uRim does with kUnlit; GL
        // silently ignores values set at -1.
        sp.model = glGetUniformLocation(p, "uModel");
        sp.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
        sp.color = glGetUniformLocation(p, "uColor");
        sp.primer = glGetUniformLocation(p, "uPrimer");
        sp.viewProj = glGetUniformLocation(p, "uViewProj");
        sp.cameraPosition = glGetUniformLocation(p, "uCameraPosition");
        sp.lightDirection = glGetUniformLocation(p, "uLightDirection");
        sp.lightColor = glGetUniformLocation(p, "uLightColor");
        sp.ambientSky = glGetUniformLocation(p, "uAmbientSky");
        sp.ambientGround = glGetUniformLocation(p, "uAmbientGround");
        sp.rim = glGetUniformLocation(p, "uRim");
        // glUniform1i writes to the program in use, so this must precede the sampler setup. The
        // units stay stored in the program: main texture on 0, mask on 1.
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "uMainTex"), 0);
        glUniform1i(glGetUniformLocation(p, "uMaskTex"), 1);
    }
    glUseProgram(0);
    return true;
}

} // namespace engine
