// The key light of the scene: a directional light shining along its transform's forward.
// The renderer uses the first enabled light of the world (in creation order); without one it
// uses RenderSettings' default direction.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/scene/Component.h"

namespace engine {

class World;

class Light : public Behaviour {
public:
    Light();
    ~Light() override;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }

    // The first enabled light of the world (the current one by default), or none.
    static Light* Key();
    static Light* KeyOf(const World& world);

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    Color color_ = Color::White();
    float intensity_ = 1.f;
    std::uint64_t creationOrder_;
    bool registered_ = false;
};

} // namespace engine
