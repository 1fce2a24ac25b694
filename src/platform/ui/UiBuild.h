// Small builders for UI trees made in code (the scenes, the ad sandbox's overlay): a rect under
// a parent, an image or a text label on it.
//
// They live in a namespace of their own so that argument-dependent lookup never offers them
// beside a caller's own helper of the same name.
#pragma once
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::uibuild {

// A new object with a rect anchored at one point of its parent.
RectTransform* NewRect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 size,
                       Vec2 pos);
// A new object with a rect filling its parent, inset by the given margins.
RectTransform* NewStretched(const std::string& name, Transform* parent, float left = 0, float bottom = 0,
                            float right = 0, float top = 0);

Image* AddImage(RectTransform* rt, SpritePtr sprite, Color color, bool sliced = false);

// Labels are decoration: they never take a press meant for the control under them.
template <typename T = Text>
T* AddText(RectTransform* rt, const std::string& text, float size, Color color,
           TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = rt->gameObject()->template AddComponent<T>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
}

} // namespace engine::uibuild
