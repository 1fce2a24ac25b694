// The paint of the two older painting scenes: while the player holds the pointer over the shoe
// (a press that began on the interface paints nothing) and the scene allows it, its hit source
// paints where the ray through the pointer meets the shoe, with the sphere brush the scene's
// controller colours and sizes; a release ends the stroke. The brushes' bristles and the touch
// ring take the paint colour, and the ink pot whose colour is the paint's stands raised.
//
// Runs in LateUpdate, after the controllers have moved the cameras, so the ray is this frame's.
#pragma once
#include <vector>

#include "content/shoes/ShoeStage.h"
#include "platform/render/Material.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class HitBetween;
class PaintSphere;
} // namespace engine

namespace prototypes {

class PotPainter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::HitBetween> hitSource;
    engine::Ref<engine::PaintSphere> sphere;
    // Materials that show the paint colour (the brushes' bristles, the touch ring's dot).
    std::vector<engine::MaterialPtr> paintShown;
    // The ink pots: each object's Image colour is its paint.
    std::vector<engine::Ref<engine::GameObject>> pots;
    // Shown where the brush touches the shoe while painting, sized to the sphere: its mesh (the
    // game's touch ring) is drawn for the game's brush radius.
    engine::Ref<engine::GameObject> touchPoint;
    float touchPointRadius = content::kBrushRadius;
    int layerMask = -1;
    float raisedPotScale = 1.18f;

    // Whether the scene lets the player paint now; the scene's controls set it every frame.
    void SetAllowed(bool allowed) { allowed_ = allowed; }
    // True in the frames the brush is on the shoe with the pointer held.
    bool painting() const { return painting_; }

    void LateUpdate() override;

private:
    void ShowPaintColor();

    bool allowed_ = false;
    bool painting_ = false;
    bool pressBeganOnUi_ = false;
};

} // namespace prototypes
