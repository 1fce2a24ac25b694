/*
 * Applies small steps that keep no state of their own: whatever lasts between frames lives in the
 * scene objects the caller passes in. Which star a value names and how a percentage reads are
 * decided by the rules header, and the code here carries the answers out. Missing labels, stars
 * and brushes are skipped one by one, so a partly wired scene still gets the remaining effects.
 */
#include "prototypes/PrototypeSteps.h"

#include "core/Stars.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintSphere.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "prototypes/PrototypeRules.h"

using namespace engine;

namespace prototypes {

GameObject* SpawnItem(const Items& item, int levelCount, Vec3 position, const ShoeLabels& labels) {
    if (labels.levelCountText) labels.levelCountText->SetText("Level " + std::to_string(levelCount));
    GameObject* copy = Instantiate(item.item, position, Quat(1, 0, 0, 0));
    // The raw image takes a texture while the panel's image takes the sprite itself; an item
    // without a picture clears the texture left from before.
    if (labels.matchImage)
        labels.matchImage->SetTexture(item.matchImage ? item.matchImage->texture : nullptr);
    if (labels.matchPanelMatchImage) labels.matchPanelMatchImage->SetSprite(item.matchImage);
    if (labels.sneakerNameText) labels.sneakerNameText->SetText(item.sneakerName);
    return copy;
}

void LightStar(const Ref<GameObject>& star, bool grow) {
    if (!star) return;
    if (auto* image = star->GetComponent<Image>()) image->SetColor(Stars::kLitColor);
    // The scale is set, not multiplied, so lighting the same star on many frames keeps it at 1.3.
    if (grow) star->transform()->SetLocalScale(Vec3(1.3f));
}

void StepMatchBar(Slider& bar, float maxprogressBarValue, const std::vector<Ref<GameObject>>& matchPanelStar,
                  RichText* label, float frameTime) {
    // The limit is tested before the step, so the last step may pass it by less than one frame
    // time: from 0.69 with a limit of 0.7, a frame of 0.02 gives 0.71.
    if (bar.value() >= maxprogressBarValue) return;
    bar.SetValue(bar.value() + frameTime);
    const float v = bar.value();
    const int s = MatchPanelStar(v);
    if (s >= 0 && static_cast<std::size_t>(s) < matchPanelStar.size())
        LightStar(matchPanelStar[static_cast<std::size_t>(s)], true);
    if (label) label->SetText(MatchText(v));
}

bool PointerHit(int layerMask, Vec3& point, float maxDistance) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, maxDistance, layerMask))
        return false;
    // Written only on a hit; when the result is false the caller's point is unchanged.
    point = hit.point;
    return true;
}

void ChooseBrush(const engine::Ref<engine::GameObject>& chosen, const engine::Ref<engine::GameObject>& other,
                 const engine::Ref<engine::PaintSphere>& sphere, float radius) {
    if (chosen) chosen->SetActive(true);
    if (other) other->SetActive(false);
    if (sphere) sphere->SetRadius(radius);
}

} // namespace prototypes
