// Keeps a name label of the showroom under its shoe: each frame its rectangle moves to the
// screen point where the main camera shows `target` plus `offset`, so the names follow the
// camera's framing on every screen.
#pragma once
#include <string>
#include <string_view>

#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

namespace content {

class ShowroomName : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vec3 offset{0, 0, 0}; // world units, not turned with the target

    void LateUpdate() override;

    // "HoopAirClassic" as a player reads it: "Hoop Air Classic".
    static std::string Words(std::string_view name);
};

} // namespace content
