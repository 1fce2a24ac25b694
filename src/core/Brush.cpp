/*
 * Passes one paint colour on to the brush model's material and to its spray, skipping whichever is
 * not set.
 */
#include "core/Brush.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"

void Brush::SetColor(engine::Color color) {
    // Index 1 exists only with two or more materials.
    if (m_renderer && m_renderer->materialCount() > 1) m_renderer->materials()[1]->SetColor(color);
    if (m_particleSystem) m_particleSystem->main().startColor = ConvertColorToGradient(color);
}

engine::MinMaxGradient Brush::ConvertColorToGradient(engine::Color color) {
    return {engine::Color(color.r, color.g, color.b, 185.0f),
            engine::Color(color.r, color.g, color.b, 216.0f)};
}
