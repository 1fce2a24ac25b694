// Fits the showroom's orthographic camera to its grid of shoes on every screen: the whole grid
// shows between a band kept free for the title and one for the phone's rounded corners and
// gesture bar, as large as the screen's width and height allow, so a 20:9 phone does not cut
// the outer columns and a tablet does not cut the bottom rows.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

namespace content {

class ShowroomFraming : public engine::MonoBehaviour {
public:
    engine::Vec2 gridSize{1, 1}; // world units
    engine::Vec3 gridCenter{0, 0, 0};
    float titleShare = 0.1f;   // of the screen's height, at the top
    float bottomShare = 0.04f; // of the screen's height, at the bottom
    float margin = 0.15f;      // world units around the grid

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace content
