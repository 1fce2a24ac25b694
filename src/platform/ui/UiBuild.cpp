/*
 * Creates UI objects with their rectangle already placed, and puts images on them.
 */
#include "platform/ui/UiBuild.h"

#include <utility>

namespace engine::uibuild {

RectTransform* NewRect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 size,
                       Vec2 pos) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    // One anchor serves as both minimum and maximum, so the rect keeps its size when the parent is
    // resized.
    rt->Set(anchor, anchor, pivot, size, pos);
    return rt;
}

RectTransform* NewStretched(const std::string& name, Transform* parent, float left, float bottom, float right,
                            float top) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->Stretch(left, bottom, right, top);
    return rt;
}

Image* AddImage(RectTransform* rt, SpritePtr sprite, Color color, bool sliced) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    // Without sliced, the image keeps the type it was created with.
    if (sliced) img->SetType(Image::Type::Sliced);
    return img;
}

} // namespace engine::uibuild
