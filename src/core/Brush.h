// The visible brush model: its coloured material and its paint spray take the paint colour.
#pragma once
#include "platform/base/Color.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
} // namespace engine

class Brush : public engine::MonoBehaviour {
public:
    // At least two materials; the second (index 1) is the coloured one.
    engine::Ref<engine::MeshRenderer> m_renderer;
    engine::Ref<engine::ParticleSystem> m_particleSystem;

    void SetColor(engine::Color color);
    // Random between the colour at alpha 185.0 and at alpha 216.0: those literal values on the
    // 0..1 scale (the renderer clamps them), which keeps the spray fully opaque.
    engine::MinMaxGradient ConvertColorToGradient(engine::Color color);
};
