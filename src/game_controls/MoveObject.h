// A drag handle in the vertical plane z = 1.8, kept inside x in [-0.8, 0.8] and y in
// [-0.5, 1.5], that carries the two markers of the brush's test line: every frame in which the
// brush may paint, the start marker takes the handle's x and y and the end marker goes 2 units
// behind it along -z. While painting is not allowed the markers stay where they are, even
// while the handle is dragged.
//
// A press counts when the main camera's ray through the pointer meets this object's collider.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

class MoveObject : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> rayCastStartPoint;
    engine::Ref<engine::GameObject> rayCastEndPoint;

    void Update() override;

private:
    // Own position minus the pointer's world point at the press (x and y).
    engine::Vec2 mOffset{0};
    // Depth of the pointer's world point; set at every press.
    float mZCoord = 0;
    bool grabbed_ = false;

    void Press();
    void Drag();
    void PlaceMarkers();
    // The pointer's screen position at depth mZCoord in the main camera's world; false without
    // a main camera.
    bool PointerWorldPoint(engine::Vec2& out) const;
};
