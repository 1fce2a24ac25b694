/*
 * Lights a star once, with isAppear blocking repeats until ResetValue clears it and restores the
 * colour saved by Start.
 */
#include "core/Stars.h"

#include "platform/haptics/Haptics.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

void Stars::Start() {
    // Read before any fade, or ResetValue would restore a lit colour.
    if (image) initialColor = image->color();
}

void Stars::SetActive(bool enable) { gameObject()->SetActive(enable); }

void Stars::ResetValue() {
    isAppear = false;
    if (!image) return;
    // A fade still running from the previous level would light the star again.
    engine::Tween::Kill(engine::Ref<engine::Object>(image.get()));
    image->SetColor(initialColor);
}

void Stars::Appear() {
    if (isAppear) return;
    engine::Haptics::Light();
    // Counts as lit even without an image or particles.
    isAppear = true;
    if (m_particleUnlock) m_particleUnlock->Play();
    if (image) engine::Tween::Color(image.get(), kLitColor, m_timeFade);
}
