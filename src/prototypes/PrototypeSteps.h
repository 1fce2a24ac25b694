// The steps the two older painting scenes share, applied to their scene objects: placing a
// shoe of the list with its pictures and labels, lighting a star, counting the match bar up,
// and casting the pointer's ray onto the shoe.
#pragma once
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "prototypes/Items.h"

namespace engine {
class Image;
class PaintSphere;
class RawImage;
class RichText;
class Slider;
} // namespace engine

namespace prototypes {

// The labels and pictures a placed shoe fills; any may be missing.
struct ShoeLabels {
    engine::RichText* levelCountText = nullptr;
    engine::RichText* sneakerNameText = nullptr;
    engine::RawImage* matchImage = nullptr;
    engine::Image* matchPanelMatchImage = nullptr;
};

// "Level N" on the level label, then a copy of items[index].item at the position with the
// identity rotation, its target picture and its name. Returns the copy (none for an empty
// template).
engine::GameObject* SpawnItem(const Items& item, int levelCount, engine::Vec3 position,
                              const ShoeLabels& labels);

// The star turns yellow (the Image on its object), and grows when `grow`.
void LightStar(const engine::Ref<engine::GameObject>& star, bool grow = false);

// One frame of the match bar: while it is below the best progress it gains the frame time,
// lights the match star its value names (grown), and shows the value on the label.
void StepMatchBar(engine::Slider& bar, float maxprogressBarValue,
                  const std::vector<engine::Ref<engine::GameObject>>& matchPanelStar, engine::RichText* label,
                  float frameTime);

// The point of the shoe under the pointer: a ray from the main camera through the pointer's
// screen position against the layers of the mask, up to maxDistance. False without a main
// camera or a hit.
bool PointerHit(int layerMask, engine::Vec3& point,
                float maxDistance = std::numeric_limits<float>::infinity());

// The brush size buttons: the chosen brush shows, the other hides, and the sphere paints with
// the chosen brush's radius.
void ChooseBrush(const engine::Ref<engine::GameObject>& chosen, const engine::Ref<engine::GameObject>& other,
                 const engine::Ref<engine::PaintSphere>& sphere, float radius);

} // namespace prototypes
