// Keeps its object at the x and y of the first object tagged "Brush", on the plane z = 0.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

class FollowBrush : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> brush;
    engine::Vec3 paintLocation{0};
};
