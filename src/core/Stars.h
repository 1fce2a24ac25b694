// One of the three stars of the match bar: lit at most once per level, with a pulse, a burst
// and a fade to yellow.
#pragma once
#include "platform/base/Color.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Image;
class ParticleSystem;
} // namespace engine

class Stars : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> image;
    float m_timeFade = 0.5f;
    engine::Ref<engine::ParticleSystem> m_particleUnlock;
    bool isAppear = false;
    // The unlit colour; the image's own colour replaces it before the first frame.
    engine::Color initialColor{0.5f, 0.5f, 0.5f, 1.f};

    static constexpr engine::Color kLitColor{1.f, 0.9215686f, 0.01568628f, 1.f};

    void Start() override;
    void SetActive(bool enable);
    void ResetValue();
    void Appear();
};
