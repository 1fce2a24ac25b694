/*
 * Builds the game's interface pieces by stacking small rects under one parent rect. Box, Fill and
 * Band place a rect, Decor puts an image on it, and the cards, buttons, badges and coins are
 * composed from these. Creation order matters: later siblings draw over earlier ones, so shadows
 * are made first and icons or labels last. Each builder returns its root rect or button, to which
 * callers add their own content.
 */
#include "scenes/UiKit.h"

#include <algorithm>
#include <utility>

#include "platform/base/Check.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/ShapeSprites.h"

using namespace engine;

namespace scenes {

RectTransform* Box(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot) {
    // The pivot goes before the size here, unlike in Box's own parameters; both are Vec2, so
    // swapping them would still compile.
    return NewRect(name, parent, anchor, pivot, size, pos);
}

RectTransform* Fill(const std::string& name, Transform* parent, float left, float bottom, float right,
                    float top) {
    return NewStretched(name, parent, left, bottom, right, top);
}

RectTransform* Band(const std::string& name, Transform* parent, float edge, float height, float offset) {
    RectTransform* rt = Fill(name, parent);
    // The edge serves as both anchor and pivot, so the band grows inwards from it, and zero width
    // relative to the anchors means full width. Y points up, hence the negated offset at the top:
    // edge 1, height 560 and offset 250 cover 250 to 810 units below the parent's top.
    rt->Set({0, edge}, {1, edge}, {0.5f, edge}, {0, height}, {0, edge > 0.5f ? -offset : offset});
    return rt;
}

Image* Decor(RectTransform* rt, SpritePtr sprite, Color color, bool sliced) {
    Image* img = AddImage(rt, std::move(sprite), color, sliced);
    img->SetRaycastTarget(false);
    return img;
}

RectTransform* Card(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos, int radius,
                    Color face) {
    RectTransform* card = Box(name, parent, anchor, size, pos);
    // The extra 48 units spill 24 past each side, matching the shadow's softness; shifted down 12,
    // it shows 36 below the card and 12 above.
    Decor(Box("Shadow", card, {0.5f, 0.5f}, size + Vec2(48), {0, -12}), ShapeSprites::SoftShadow(radius, 24),
          WithAlpha(kShade, 0.22f), true);
    Decor(Fill("Face", card), ShapeSprites::RoundedRect(radius), face, true);
    return card;
}

Button* RoundButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size,
                    Color color, char32_t icon, Color iconColor) {
    RectTransform* rt = Box(name, parent, anchor, {size, size}, pos);
    Decor(Box("Shadow", rt, {0.5f, 0.5f}, {size, size}, {0, -8}), ShapeSprites::Circle(128),
          Color(0, 0, 0, 0.18f));
    Image* face = Decor(Fill("Face", rt), ShapeSprites::Circle(128), color);
    // The press lands on the whole disc, face and icon alike; the button's own rect stays clear
    // because children draw over their parent.
    AddImage(rt, ShapeSprites::Circle(128), Color(1, 1, 1, 0));
    auto* b = rt->gameObject()->AddComponent<Button>();
    // The image on the button's own rect has zero alpha, so the visible face is the target
    // graphic.
    b->SetTargetGraphic(face);
    b->SetPressScale(0.9f);
    Label(rt, "Icon", Utf8(icon), size * 0.46f, iconColor);
    return b;
}

RectTransform* AidBadge(const std::string& name, Transform* parent, Vec2 anchor, float size, Vec2 pos) {
    RectTransform* rt = Box(name, parent, anchor, {size, size}, pos);
    Decor(Box("Shadow", rt, {0.5f, 0.5f}, Vec2(size + 8), {0, -3}), ShapeSprites::Circle(128),
          Color(0, 0, 0, 0.28f));
    // The rim parts the badge from a part of its own colour under it in the picture.
    Decor(Fill("Rim", rt), ShapeSprites::Circle(128), kPanel);
    // The rim is 9% of the size but at least 3 units: 9 at size 100, and 3 rather than 1.8 at size
    // 20.
    const float inset = std::max(3.f, size * 0.09f);
    Decor(Fill("Face", rt, inset, inset, inset, inset), ShapeSprites::Circle(128), kPanel);
    Label(rt, "Symbol", "", size * 0.56f, kInk);
    // Decor's images already let presses through; the group covers the symbol as well.
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    rt->gameObject()->SetActive(false);
    return rt;
}

Button* PillButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos, Color color,
                   const std::string& text, Text** label) {
    RectTransform* rt = Box(name, parent, anchor, size, pos);
    // Half the height rounds the ends fully: a height of 176 gives 88. The cast drops any
    // fraction.
    const int radius = static_cast<int>(size.y * 0.5f);
    Decor(Box("Shadow", rt, {0.5f, 0.5f}, size + Vec2(24), {0, -16}), ShapeSprites::SoftShadow(radius, 16),
          Color(0, 0, 0, 0.22f), true);
    // Same size as the face but 10 units lower, so only a darker lip shows beneath it.
    Decor(Box("Base", rt, {0.5f, 0.5f}, size, {0, -10}), ShapeSprites::RoundedRect(radius), Darker(color),
          true);
    // Children draw over their parent: the face is a child after the shadow and the base, and
    // the press lands on the button's own clear rect.
    Image* face = Decor(Fill("Face", rt), ShapeSprites::RoundedRect(radius), color, true);
    AddImage(rt, ShapeSprites::RoundedRect(radius), Color(1, 1, 1, 0), true);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    b->SetPressScale(0.94f);
    auto* t = Label(rt, "Label", text, size.y * 0.42f, Color::White());
    t->SetShadow(Color(0, 0, 0, 0.25f), {0, -4});
    // A face too light for white text (the greens, the golds) rims the text in its own dark.
    if (ContrastRatio(Color::White(), color) < 4.5f) t->SetOutline(Darker(color, 0.45f), size.y * 0.035f);
    // Lets a caller restyle or move the label afterwards, as the reward buttons do to fit a coin
    // beside it.
    if (label) *label = t;
    return b;
}

RectTransform* Coin(const std::string& name, Transform* parent, Vec2 anchor, float size, Vec2 pos) {
    RectTransform* coin = Box(name, parent, anchor, {size, size}, pos);
    // The disc sits on the coin's own rect, so the ring, a child, draws over it.
    Decor(coin, ShapeSprites::Circle(128), kGold);
    Decor(Box("Rim", coin, {0.5f, 0.5f}, Vec2(size * 0.7f), {0, 0}), ShapeSprites::Ring(128, 14),
          Darker(kGold, 0.88f));
    return coin;
}

void LoadFontsOnce() {
    // The default font itself marks the load as done, so every scene can call this.
    if (Font::Default()) return;
    std::string error;
    SM_CHECK_SAY(Font::LoadDefaults(error), "GameScene: " + error + "; labels are not drawn");
}

} // namespace scenes
