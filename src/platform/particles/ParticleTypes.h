// The settings of a particle system, as plain data with defaults (the big engines' modules),
// and the particle record that can be copied out of a system and written back.
//
// Units: seconds, world units, world units per second; colours are not clamped (a start
// colour may carry an alpha above 1, the renderer clamps when it draws).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };
enum class ParticleSystemCurveMode { Constant, TwoConstants };
enum class ParticleSystemGradientMode { Color, TwoColors };

// A number that is either constant or drawn uniformly between two constants per particle.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0;
    float constantMax = 0;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    float constant() const { return constantMax; }
    // random01: the particle's draw in 0..1.
    float Evaluate(float random01) const {
        return mode == ParticleSystemCurveMode::Constant ? constantMax
                                                         : Lerp(constantMin, constantMax, random01);
    }
};

// A colour that is either fixed or random between two colours per particle.
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::White();
    Color colorMax = Color::White();

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(Color min, Color max)
        : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    Color color() const { return colorMax; }
    Color Evaluate(float random01) const {
        if (mode == ParticleSystemGradientMode::Color) return colorMax;
        const float t = Clamp01(random01);
        return {Lerp(colorMin.r, colorMax.r, t), Lerp(colorMin.g, colorMax.g, t),
                Lerp(colorMin.b, colorMax.b, t), Lerp(colorMin.a, colorMax.a, t)};
    }
};

struct Burst {
    float time = 0; // seconds into each cycle
    int count = 0;
};

struct MainModule {
    float duration = 5; // one cycle of emission
    bool loop = true;
    MinMaxCurve startLifetime = 5;
    MinMaxCurve startSpeed = 5;
    MinMaxCurve startSize = 1;
    MinMaxGradient startColor;
    float gravityModifier = 0; // times the world's gravity (0, -9.81, 0)
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10; // particles per second while emitting
    std::vector<Burst> bursts;
};

// Emission shapes in the system's local space; Cone and Hemisphere open along +z.
struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float angle = 25; // cone half-angle at its rim, degrees
    Vec3 scale{1};    // box size
};

struct ParticleSystemDef {
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    std::uint64_t randomSeed = 0; // 0: a seed of the system's own
};

// A live particle. Position and velocity are in the simulation space (the system's local
// space, or world space).
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float startLifetime = 1;
    float remainingLifetime = 1; // dies when it reaches 0
    float startSize = 1;
    Color startColor = Color::White();
};

} // namespace engine
