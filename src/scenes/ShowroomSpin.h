// Turns its object slowly about the vertical, so the showroom shows every side of a shoe.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace content {

class ShowroomSpin : public engine::MonoBehaviour {
public:
    float degreesPerSecond = 25.f;
    void Update() override;
};

} // namespace content
