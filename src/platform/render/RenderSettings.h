// Scene-wide lighting values (a world service, so each world and each test starts from the
// defaults). Plain data: content sets them while building a scene, with or without graphics.
#pragma once
#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/scene/World.h"

namespace engine {

struct RenderSettings : WorldService {
    // Hemispheric ambient: surfaces facing up take the sky colour, facing down the ground's.
    Color ambientSkyColor{0.52f, 0.54f, 0.60f, 1.f};
    Color ambientGroundColor{0.30f, 0.28f, 0.27f, 1.f};
    // Used when the world has no Light: the direction light travels, from the upper left and
    // in front of a camera that looks along +z.
    Vec3 defaultLightDirection{0.35f, -0.65f, 0.67f};
    Color defaultLightColor{1.f, 0.98f, 0.95f, 1.f};
    float defaultLightIntensity = 0.85f;
    // Edge highlight that separates a model from the background.
    Color rimColor{1.f, 1.f, 1.f, 1.f};
    float rimStrength = 0.22f;

    static RenderSettings& Current() { return World::Current().Service<RenderSettings>(); }
};

} // namespace engine
