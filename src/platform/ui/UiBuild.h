// Small builders for the scenes' UI trees: a rect under a parent, an image or text on it.
#pragma once
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

// A new object with a rect anchored at one point of its parent.
engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                               engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 pos);
// A new object with a rect filling its parent, inset by the given margins.
engine::RectTransform* NewStretched(const std::string& name, engine::Transform* parent, float left = 0,
                                    float bottom = 0, float right = 0, float top = 0);

engine::Image* AddImage(engine::RectTransform* rt, engine::SpritePtr sprite, engine::Color color,
                        bool sliced = false);

// Labels are decoration: they never take a press meant for the control under them.
template <typename T = engine::Text>
T* AddText(engine::RectTransform* rt, const std::string& text, float size, engine::Color color,
           engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* t = rt->gameObject()->template AddComponent<T>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
}

} // namespace engine
