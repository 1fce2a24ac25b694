/*
 * Turns an object by elapsed time, so its speed does not depend on the frame rate.
 */
#include "scenes/ShowroomSpin.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace content {

void ShowroomSpin::Update() {
    auto* t = transform();
    // Multiplying on the left turns about the parent's vertical, which keeps the object's starting
    // tilt.
    t->SetLocalRotation(engine::AngleAxis(degreesPerSecond * engine::Time::deltaTime(), {0, 1, 0}) *
                        t->localRotation());
}

} // namespace content
