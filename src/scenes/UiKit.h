// The game's UI kit: the shapes every screen of the game is made of (rects, decoration, labels,
// round and pill buttons, cards with a soft shadow) over the engine's UI builders, with the
// game's interface colours, so every screen looks like the same game.
//
// Sizes and positions are canvas units of the 1080x1920 reference canvas.
#pragma once
#include <string>

#include "content/tables/UiColors.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/UiBuild.h"

namespace scenes {

using namespace content::ui_colors;
using engine::uibuild::AddImage;
using engine::uibuild::AddText;
using engine::uibuild::NewRect;
using engine::uibuild::NewStretched;

// The strip along the bottom of the screen that the ad banner (320x50 device units) covers:
// nothing of the game's UI may sit there. A phone 360 units wide gives the banner about 150 of
// the reference canvas's 1080 units (engine::AdsSdk::BannerHeightPixels); the rest is breathing
// room above it.
inline constexpr float kBannerReserve = 170;

// A rect anchored at one point of its parent, placed by its pivot (the centre by default).
engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                           engine::Vec2 size, engine::Vec2 pos, engine::Vec2 pivot = {0.5f, 0.5f});
// A rect filling its parent, inset by the given margins.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent, float left = 0,
                            float bottom = 0, float right = 0, float top = 0);

// A band across the whole width of its parent, `height` high, along its top (edge 1) or bottom
// (edge 0) edge and `offset` in from it: full-width backdrops that follow any screen width.
engine::RectTransform* Band(const std::string& name, engine::Transform* parent, float edge, float height,
                            float offset = 0);

// An image that only decorates: it never takes a press meant for what is under it.
engine::Image* Decor(engine::RectTransform* rt, engine::SpritePtr sprite, engine::Color color,
                     bool sliced = false);

// The game's labels are single lines that may run past their box rather than wrap.
template <typename T = engine::Text>
T* AddLineText(engine::RectTransform* rt, const std::string& text, float size, engine::Color color,
               engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    T* t = engine::uibuild::AddText<T>(rt, text, size, color, align);
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return t;
}

// A single-line label filling its parent.
template <typename T = engine::Text>
T* Label(engine::Transform* parent, const std::string& name, const std::string& text, float size,
         engine::Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    return AddLineText<T>(Fill(name, parent), text, size, color, align);
}

// A white card with a soft shadow under it; returns the card.
engine::RectTransform* Card(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                            engine::Vec2 size, engine::Vec2 pos, int radius, engine::Color face = kPanel);

// A round button with a drop shadow and an icon of the icon font.
engine::Button* RoundButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                            engine::Vec2 pos, float size, engine::Color color, char32_t icon,
                            engine::Color iconColor);

// A pill-shaped button: a darker base under the face, a gloss on its upper half and a white
// label. The face dips when pressed. `label`, when given, receives the label.
engine::Button* PillButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                           engine::Vec2 size, engine::Vec2 pos, engine::Color color, const std::string& text,
                           engine::Text** label = nullptr);

// A coin: gold disc with a darker ring, the game's currency mark.
engine::RectTransform* Coin(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                            float size, engine::Vec2 pos);

// The colour aid's badge: a round face (its "Face", tinted with a paint colour) in a white rim
// over a soft shadow, and the colour's mark on it (its "Symbol"); hidden, and never in the way of
// a press. The aid fills in the colour and the mark.
engine::RectTransform* AidBadge(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                float size, engine::Vec2 pos);

// Loads the text and icon fonts the first time a scene needs them.
void LoadFontsOnce();

} // namespace scenes
