// A fake gravity in the plane of the object named "VectorHandler": every frame its body is pushed
// along (0, 0, -1) projected onto that object's up plane, half as hard again below 4 units per
// second, and its velocity is divided by 1.1. Both act per frame, so the feel depends on the
// frame rate.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Rigidbody;
}

class ForceController : public engine::MonoBehaviour {
public:
    float power = 10;

    void Awake() override;
    void Update() override { Control(); }
    void Control();

private:
    engine::Vec3 fakeForceDir{0};
    engine::Vec3 gravityDirection{0, 0, -1};
    engine::Vec3 platformNormalDir{0};
    engine::Ref<engine::Rigidbody> rbody;
    engine::Ref<engine::GameObject> vectorHandler;
};
