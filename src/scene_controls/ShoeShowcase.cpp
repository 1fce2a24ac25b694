/*
 * Makes, turns and removes a display copy of a model. Nothing is kept here between calls: the
 * caller holds the pointer from PopIn, passes it to Spin each frame and to PopOut at the end.
 * Tweens carry the growing and shrinking on after the calls return.
 */
#include "scene_controls/ShoeShowcase.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace ShoeShowcase {

using namespace engine;

GameObject* PopIn(const PrefabPtr& model, Transform* spawnPoint, float growSeconds) {
    if (!model || !spawnPoint) return nullptr;
    GameObject* shoe = Instantiate(model);
    if (!shoe) return nullptr;
    Transform* t = shoe->transform();
    t->SetLocalScale(Vec3(0));
    // Keeping the world pose rewrites the local position, so that is zeroed only afterwards.
    t->SetParent(spawnPoint, true);
    t->SetLocalPosition(Vec3(0));
    Tween::Scale(t, 1, growSeconds).SetEase(Ease::OutBack);
    return shoe;
}

void Spin(GameObject* shoe, float degreesPerSecond) {
    if (shoe) shoe->transform()->Rotate(kUp, degreesPerSecond * Time::deltaTime());
}

void SpinRays(Transform* rays, float degreesPerSecond) {
    if (rays) rays->Rotate(Vec3(0, 0, -1), degreesPerSecond * Time::deltaTime());
}

void PopOut(GameObject* shoe, float seconds) {
    if (!shoe) return;
    Tween::Scale(shoe->transform(), 0, seconds).SetEase(Ease::InBack);
    // The margin lets the tween finish before its object goes: 0.3 seconds of shrinking means
    // destruction at 0.4.
    Destroy(shoe, seconds + 0.1f);
}

void ChangeMaterial(GameObject* obj, const MaterialPtr& material) {
    if (!obj) return;
    const auto give = [&material](Transform* t) {
        if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) r->SetMaterial(material);
    };
    give(obj->transform());
    for (Transform* child : obj->transform()->Children()) {
        give(child);
        for (Transform* grandchild : child->Children())
            give(grandchild);
    }
}

} // namespace ShoeShowcase
