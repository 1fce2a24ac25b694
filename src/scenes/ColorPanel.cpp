// The colour panel along the bottom of the game view, above the banner's strip: one round
// button per paint colour of the palette, hidden until a level shows the colours it uses.
#include <string>

#include "content/tables/ColourSymbols.h"
#include "content/tables/PaintPalette.h"
#include "core/ColorButton.h"
#include "core/GameManager.h"
#include "game_controls/ColourAid.h"
#include "platform/animation/Animator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kButtonSize = 118;

// The "selected" look: the button swells a little, its ring shows, and an untinted copy of the
// swatch covers the face. A part whose colour another, finished part shares is painted with a
// button the finish has made unpressable: the current colour must still show at full strength,
// not faded like a finished one.
AnimatorControllerDef ColorButtonAnimator() {
    AnimationClip normal{"Normal", false, 0.f, {}};
    normal.tracks.push_back(AnimationTrack::LocalScale(AnimationCurve::Vectors({{0.f, Vec3(0)}}), "Ring"));
    normal.tracks.push_back(
        AnimationTrack::LocalScale(AnimationCurve::Vectors({{0.f, Vec3(0)}}), "CurrentSwatch"));
    normal.tracks.push_back(AnimationTrack::LocalScale(AnimationCurve::Vectors({{0.f, Vec3(1)}})));
    AnimationClip selected{"Selected", false, 0.f, {}};
    selected.tracks.push_back(
        AnimationTrack::LocalScale(AnimationCurve::Vectors({{0.f, Vec3(1)}}), "CurrentSwatch"));
    selected.tracks.push_back(AnimationTrack::LocalScale(
        AnimationCurve::Vectors({{0.f, Vec3(0.8f)}, {0.12f, Vec3(1.08f)}, {0.2f, Vec3(1.f)}},
                                CurveInterpolation::Smooth),
        "Ring"));
    selected.tracks.push_back(AnimationTrack::LocalScale(AnimationCurve::Vectors(
        {{0.f, Vec3(1)}, {0.12f, Vec3(1.16f)}, {0.2f, Vec3(1.1f)}}, CurveInterpolation::Smooth)));
    AnimatorControllerDef def;
    def.parameters.push_back({"selected", false});
    def.states.push_back({"Normal", normal, 1.f, {{"Selected", "selected", true, false}}});
    def.states.push_back({"Selected", selected, 1.f, {{"Normal", "selected", false, false}}});
    def.defaultState = "Normal";
    return def;
}

ColorButton* PaintButton(RectTransform* row, selectColors c) {
    const std::string name = "ColorButton_" + std::string(content::PaintColorName(c));
    const Vec2 size(kButtonSize), swatch(90);
    RectTransform* rt = Box(name, row, {0.5f, 0.5f}, size, {0, 0});
    // The current colour's ring is the game's accent, never a grey that could read as "off".
    Decor(Box("Ring", rt, {0.5f, 0.5f}, size, {0, 0}), ShapeSprites::Ring(128, 14), kAccent);
    // A tinted well behind the swatch: white and the light greys read as colours on the white
    // card, not as empty or greyed-out slots.
    Decor(Box("Well", rt, {0.5f, 0.5f}, swatch + Vec2(14), {0, 0}), ShapeSprites::Circle(128), kTrack);
    Decor(Box("Shadow", rt, {0.5f, 0.5f}, swatch, {0, -5}), ShapeSprites::Circle(128), Color(0, 0, 0, 0.2f));
    auto* face = Decor(Box("Swatch", rt, {0.5f, 0.5f}, swatch, {0, 0}), ShapeSprites::Circle(128),
                       content::PaintColorValue(c));
    Decor(Box("CurrentSwatch", rt, {0.5f, 0.5f}, swatch, {0, 0}), ShapeSprites::Circle(128),
          content::PaintColorValue(c))
        ->transform()
        ->SetLocalScale(Vec3(0));
    Decor(Box("Rim", rt, {0.5f, 0.5f}, swatch, {0, 0}), ShapeSprites::Ring(128, 6), Color(0, 0, 0, 0.18f));
    // The colour's mark, shown while the colour aid is on, over the current colour's swatch too.
    const Color colour = content::PaintColorValue(c);
    Label(rt, ColourAid::kSwatchMarkName, Utf8(content::ColourSymbol(c)), 50, content::SymbolInk(colour))
        ->gameObject()
        ->SetActive(false);
    // The press lands on the whole button, ring included.
    AddImage(rt, ShapeSprites::Circle(128), Color(1, 1, 1, 0));
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    button->SetPressScale(0.9f);
    // Tints that keep the swatch's own colour: a grey tint turns white into grey, which reads
    // as another paint or as switched off. A finished part's button fades instead.
    ColorBlock tints;
    tints.pressedColor = Color(0.92f, 0.92f, 0.92f, 1.f);
    tints.selectedColor = Color::White();
    tints.disabledColor = Color(1.f, 1.f, 1.f, 0.4f);
    button->SetColors(tints);
    rt->gameObject()->AddComponent<Animator>(ColorButtonAnimator());
    auto* cb = rt->gameObject()->AddComponent<ColorButton>();
    cb->ColorInformation = ColorAsset(c);
    cb->Reset();
    rt->gameObject()->SetActive(false);
    return cb;
}

} // namespace

void BuildColorPanel(GameManager& gm, const GameCanvas& ui) {
    const Vec2 size(1000, 220);
    RectTransform* panel =
        Card("ColorPanel", ui.gameView, {0.5f, 0}, size, {0, kBannerReserve + 40 + size.y / 2}, 60);
    RectTransform* row = Fill("Buttons", panel, 20, 10, 20, 10);
    auto* grid = row->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(Vec2(kButtonSize));
    grid->SetSpacing({4, 0});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    for (selectColors c : content::ColorPanel())
        gm.colorButtons.emplace_back(PaintButton(row, c));
    panel->gameObject()->SetActive(false);
    gm.colorPanel = panel->gameObject();
}

} // namespace scenes
