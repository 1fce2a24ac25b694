/*
 * Builds a one-screen sample of the UI widgets in code: a column of cards under a title bar, then
 * the listeners that tie the controls together. Small helpers make rectangles, images and labels,
 * larger ones make a button, toggle, slider or dropdown from them, and BuildWidgetsScene places
 * the results on cards. Graphics that follow the palette are tagged with a role name and start in
 * the first palette's colour. The fonts and the colour holder are set up before the widgets, and
 * the listeners come last because they capture finished objects. A press on a palette card then
 * recolours the scene through that card's applier.
 */
#include "samples/WidgetsScene.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "content/assembly/ShoeObjects.h"
#include "content/shoes/ShoeGenerator.h"
#include "content/shoes/ShoeKinds.h"
#include "content/tables/UiColors.h"
#include "content/tables/UiPalettes.h"
#include "platform/base/Utf8.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasModelCamera.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"
#include "ui_theme/ColorManager.h"
#include "ui_theme/ColorSelection.h"
#include "ui_theme/DropdownContentsCount.h"
#include "ui_theme/PaletteApply.h"
#include "ui_theme/ScrollContanetsCount.h"
#include "ui_theme/SliderValueReciver.h"
#include "ui_theme/SliderValueSender.h"
#include "ui_theme/ToggleSender.h"
#include "ui_theme/ToggleValue.h"

using namespace engine;
using namespace engine::icons;
using namespace content::ui_colors;

namespace {

// A layer index, not a mask: the shoe's objects are put on it, and the model camera shifts 1 by it
// to see that layer alone. The model card's caption spells the number out as text, so it has to be
// changed along with this.
constexpr int kModelLayer = 13;

// The colour roles in the applier's order, with the palette table's field for each. The scene
// is built in the first palette's colours.
constexpr const char* kRoles[7] = {"BG_001",   "BG_002",   "Spot_001", "Spot_002",
                                   "Icon_001", "Text_001", "Text_002"};
// Runs parallel to kRoles, index for index. Other code counts on the order too: the picker's dots
// read entries 2 to 4, and the role list treats entries 0 to 4 as fills and 5 and 6 as text
// colours.
constexpr Color content::UiPalette::*kRoleFields[7] = {
    &content::UiPalette::BG_001,   &content::UiPalette::BG_002,   &content::UiPalette::Spot_001,
    &content::UiPalette::Spot_002, &content::UiPalette::Icon_001, &content::UiPalette::Text_001,
    &content::UiPalette::Text_002};

// Returns a reference into the table, not a copy, because the picker compares addresses with it to
// find the starting card. The table must hold at least one palette; the assert checks that in
// builds that keep asserts.
const content::UiPalette& StartPalette() {
    assert(!content::UiPalettes().empty() && "the content check asks for palettes");
    return content::UiPalettes().front();
}

// The palette's name without the table's "Palette_" prefix, as a player reads it.
std::string ShownName(const std::string& name) {
    const std::string prefix = "Palette_";
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test. "Palette_Candy" becomes "Candy", while a name with the prefix further in, or
    // without it, comes back unchanged.
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}

// Neutral marks that read on light and dark cards alike, so no palette needs its own.
constexpr Color kWell{0.5f, 0.5f, 0.62f, 0.22f};
constexpr Color kDim{0, 0, 0, 0.22f};

Color StartColor(const char* role) {
    // The names are compared as strings, since comparing the char pointers would compare
    // addresses. A role that is not in the list falls through to white.
    for (int i = 0; i < 7; ++i)
        if (std::string(kRoles[i]) == role) return StartPalette().*kRoleFields[i];
    return Color::White();
}

// Tags a graphic with a colour role and gives it the starting palette's colour for it.
template <typename G>
G* Themed(G* g, const char* role) {
    // The tag and the colour are set together so that what shows at the start agrees with the
    // role. This replaces the colour the graphic was built with, so a colour passed to Img or
    // Label inside a Themed call is just a placeholder.
    g->gameObject()->SetTag(role);
    g->SetColor(StartColor(role));
    // The same pointer comes back with its own type, so calls can be nested and a RichText stays a
    // RichText.
    return g;
}

// The offset runs from the anchor point to the pivot, with y pointing up. Callers that hang things
// from a card's top edge therefore pass negative y values.
RectTransform* Box(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos) {
    return engine::uibuild::NewRect(name, parent, anchor, pivot, size, pos);
}
RectTransform* Centered(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {0, 0}) {
    return Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
}
// The insets go left, bottom, right, top, which is easy to mix up. Negative insets let a child
// stick out past its parent, as the picker's selection ring does with -6 on all sides.
RectTransform* Fill(const std::string& name, Transform* parent, float l = 0, float b = 0, float r = 0,
                    float t = 0) {
    return engine::uibuild::NewStretched(name, parent, l, b, r, t);
}

// Most images here are decoration over a control; the one a control presses on says so.
Image* Img(RectTransform* rt, SpritePtr sprite, Color color, bool sliced = false, bool raycast = false) {
    Image* img = engine::uibuild::AddImage(rt, std::move(sprite), color, sliced);
    // Set in both cases, so the outcome doesn't depend on the image's own default. Controls pass a
    // null sprite with a fully transparent colour to get an unseen area that still takes presses.
    img->SetRaycastTarget(raycast);
    return img;
}

template <typename T = Text>
T* Label(RectTransform* rt, const std::string& text, float size, Color color,
         TextAnchor align = TextAnchor::MiddleLeft) {
    return engine::uibuild::AddText<T>(rt, text, size, color, align);
}

// The column's height on the reference canvas, inside the safe margins: the status bar above,
// the rounded corners and the gesture bar below.
constexpr float kSafeTop = 60, kSafeBottom = 56;
// Comes to 1920 - 60 - 56 = 1804, which is also the bottom edge of the last card. Moving that
// card's bottom or a margin means keeping the two equal.
constexpr float kColumnHeight = 1920 - kSafeTop - kSafeBottom;
// A taller screen's extra height is shared out in tenths: one to each gap between cards, four
// to the middle row, so nothing crowds a short screen and no band stays empty on a long one.
constexpr float kShares = 10;

// Where a card sits in the column: its top and bottom edges as distances from the column's top
// on the reference canvas, each with the shares of extra height above it.
struct Slot {
    // Slots are filled by position, so the order of these fields matters. A card with equal
    // topShares and bottomShares keeps its height and just moves down on a taller screen; one with
    // a larger bottomShares grows by the difference, in tenths of the extra height.
    float width, x, top, topShares, bottom, bottomShares;
};

void Place(RectTransform* rt, const Slot& s) {
    // One tenth of the reference column, 180.4. The anchors already move an edge down by its
    // shares of the real column, so this much per share is taken back out of the offsets, leaving
    // the plain distance at reference height.
    const float perShare = kColumnHeight / kShares;
    // The anchors go in before the offsets because the offsets are measured from them. The height
    // and y given here are replaced by the two calls below.
    rt->Set({0.5f, 1 - s.bottomShares / kShares}, {0.5f, 1 - s.topShares / kShares}, {0.5f, 0.5f},
            {s.width, 0}, {s.x, 0});
    rt->SetOffsetMin({s.x - 0.5f * s.width, -(s.bottom - s.bottomShares * perShare)});
    // Example with a column 200 taller, 2004: a top of 1030 with 4 shares has its anchor 801.6
    // down and an offset of 1030 - 721.6 = 308.4, so the edge lands at 1110, which is 1030 plus
    // four tenths of 200.
    rt->SetOffsetMax({s.x + 0.5f * s.width, -(s.top - s.topShares * perShare)});
}

// A card in the palette's second background colour with a soft shadow and a small title.
RectTransform* Panel(const std::string& name, Transform* parent, const Slot& s, const std::string& title) {
    // The shadow is a sibling created ahead of the card, not a child of it, so that the card
    // covers its middle and the soft rim is what shows.
    auto* shadow = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>(name + " Shadow", parent)->transform());
    // The shadow reaches 20 past the card's sides, 6 above it and 34 below it.
    Place(shadow, {s.width + 40, s.x, s.top - 6, s.topShares, s.bottom + 34, s.bottomShares});
    Img(shadow, ShapeSprites::SoftShadow(36, 18), Color(0.10f, 0.05f, 0.25f, 0.28f), true);
    auto* card =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    // The shadow was given the same shares as the card, so the two stretch and move together on a
    // tall screen.
    Place(card, s);
    Themed(Img(card, ShapeSprites::RoundedRect(36), kPanel, true), "BG_002");
    Themed(Label(Box("Title", card, {0, 1}, {0, 1}, {s.width - 60, 56}, {30, -14}), title, 30, kMuted),
           "Text_001");
    return card;
}

// The game's chunky button in a spot colour: a shaded base under the face, a gloss on its upper
// half, a white label. The face dips when pressed.
Button* ChunkyButton(const std::string& name, Transform* parent, Vec2 size, Vec2 pos, const char* role,
                     const std::string& text, char32_t icon) {
    RectTransform* rt = Centered(name, parent, size, pos);
    RectTransform* base = Box("Base", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, -10});
    // This grey is what a button without a role keeps. The face copies it from here below, so both
    // parts match whichever branch is taken.
    Image* baseImg = Img(base, ShapeSprites::RoundedRect(40), Color(0.66f, 0.66f, 0.74f, 1), true);
    Img(Fill("Shade", base), ShapeSprites::RoundedRect(40), kDim, true);
    // The face sits on the button's own rectangle and is the one image here that takes presses;
    // the base, shade and gloss are decoration.
    Image* face = Img(rt, ShapeSprites::RoundedRect(40), baseImg->color(), true, true);
    if (role) {
        Themed(baseImg, role);
        Themed(face, role);
    }
    // Sized from the button so it suits any size: a 290 by 112 button gets a gloss 266 wide and
    // about 47 high, hung 8 below the top edge.
    RectTransform* gloss = Box("Gloss", rt, {0.5f, 1}, {0.5f, 1}, {size.x - 24, size.y * 0.42f}, {0, -8});
    Img(gloss, ShapeSprites::RoundedRect(28), Color(1, 1, 1, 0.16f), true);
    auto* label = Label(Fill("Label", rt, 10, 6, 10, 0), Utf8(icon) + "  " + text, size.y * 0.36f,
                        Color::White(), TextAnchor::MiddleCenter);
    label->SetOutline(Color(0, 0, 0, 0.22f), 2.5f);
    label->SetShadow(Color(0, 0, 0, 0.25f), {0, -4}, 0.3f);
    // Without a role the label stays white and untagged, like the two images, so a grey button has
    // no part tied to the palette.
    if (role) Themed(label, "Text_002"); // the palette's colour for text on a spot colour
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    b->SetPressScale(0.92f);
    return b;
}

// A check box row; the label at the card's right edge says ON or OFF after the toggle.
Toggle* CheckToggle(const std::string& name, Transform* parent, Vec2 pos, const std::string& text,
                    char32_t icon, bool on) {
    // The pivot is at the middle of the left edge, so pos.y is the row's centre line. The state
    // label reuses that y to line up with the row.
    RectTransform* rt = Box(name, parent, {0, 1}, {0, 0.5f}, {300, 70}, pos);
    Img(rt, nullptr, Color(1, 1, 1, 0), false, true); // the whole row takes the press
    RectTransform* box = Box("Box", rt, {0, 0.5f}, {0, 0.5f}, {64, 64}, {0, 0});
    Image* boxImg = Img(box, ShapeSprites::RoundedRect(18), kWell, true);
    auto* mark = Label(Fill("Checkmark", box), Utf8(kCheck), 42, kGreen, TextAnchor::MiddleCenter);
    Themed(
        Label(Box("Label", rt, {0, 0.5f}, {0, 0.5f}, {220, 70}, {86, 0}), Utf8(icon) + "  " + text, 34, kInk),
        "Text_001");
    auto* t = rt->gameObject()->AddComponent<Toggle>();
    t->SetTargetGraphic(boxImg);
    t->SetGraphic(mark);
    // The starting state is set without raising a change event, so building the scene doesn't look
    // like a press.
    t->SetIsOnWithoutNotify(on);
    // Parented to the card and not to the row, because the row is 300 wide and the text has to
    // reach the card's right edge. It starts empty, as the words come from the sender set up
    // below.
    auto* state = Label(Box(name + " State", parent, {1, 1}, {1, 0.5f}, {120, 60}, {-28, pos.y}), "", 28,
                        kMuted, TextAnchor::MiddleRight);
    Themed(state, "Text_001");
    auto* sender = rt->gameObject()->AddComponent<ToggleSender>();
    sender->ToggleText = state;
    sender->ToggleOn = "ON";
    sender->ToggleOff = "OFF";
    return t;
}

Slider* MakeSlider(const std::string& name, Transform* parent, Vec2 pos, float width, float height,
                   const char* fillRole) {
    RectTransform* rt = Box(name, parent, {0, 1}, {0, 0.5f}, {width, 60}, pos);
    // The whole 60-high row takes presses, since the visible track is as thin as 14 and would be
    // hard to hit.
    Img(rt, nullptr, Color(1, 1, 1, 0), false, true);
    Img(Centered("Track", rt, {width, height}), ShapeSprites::RoundedRect(13), kWell, true);
    RectTransform* area = Centered("Fill Area", rt, {width, height});
    auto* fill =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Fill", area)->transform());
    fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Themed(Img(fill, ShapeSprites::RoundedRect(13), kBlue, true), fillRole);
    // Inset by 20 at both ends to hold the knob's centre back from the ends of the track. A
    // 330-wide slider leaves it 290 of travel.
    RectTransform* handleArea = Fill("Handle Slide Area", rt, 20, 0, 20, 0);
    auto* handle =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Handle", handleArea)->transform());
    const float knob = height + 30;
    // The handle is stretched vertically over the row, so its height is 60 plus the second size
    // value. For a 26-high track the knob is 56 and the value -4, giving 60 - 4 = 56 and a true
    // circle. A change to the row height must be made here too.
    handle->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {knob, knob - 60}, {0, 0}); // the row is 60 high
    Img(Box("Shadow", handle, {0.5f, 0.5f}, {0.5f, 0.5f}, {knob + 2, knob + 2}, {0, -4}),
        ShapeSprites::Circle(128), Color(0, 0, 0, 0.2f));
    Themed(Img(handle, ShapeSprites::Circle(128), Color::White()), "Icon_001");
    Themed(Img(Centered("Dot", handle, {knob * 0.42f, knob * 0.42f}), ShapeSprites::Circle(64), kBlue),
           fillRole);
    auto* s = rt->gameObject()->AddComponent<Slider>();
    s->SetFillRect(fill);
    s->SetHandleRect(handle);
    // Whole steps up to 100 let the value be shown as it is, without rounding or a percent
    // conversion.
    s->SetMaxValue(100);
    s->SetWholeNumbers(true);
    return s;
}

// The volume slider shows its value through a sender; the echo below follows it through a
// receiver and cannot be dragged itself.
void Sliders(Transform* card) {
    Slider* volume = MakeSlider("Volume", card, {32, -248}, 330, 26, "Spot_001");
    // Set silently and before the sender exists, so the label beside the slider is given the
    // matching text "65" by hand. Change both together.
    volume->SetValueWithoutNotify(65);
    auto* value = Themed(Label(Box("Value", card, {1, 1}, {1, 0.5f}, {110, 60}, {-28, -248}), "65", 36, kBlue,
                               TextAnchor::MiddleRight),
                         "Text_001");
    auto* sender = volume->gameObject()->AddComponent<SliderValueSender>();
    sender->SliderValueTarget = value->gameObject();

    Slider* echo = MakeSlider("Echo", card, {32, -318}, 330, 14, "Spot_002");
    // Blocks dragging but not changes from code, which is how the receiver can still move it.
    echo->SetInteractable(false);
    auto* receiver = echo->gameObject()->AddComponent<SliderValueReciver>();
    receiver->SliderController = volume->gameObject();
    Themed(Label(Box("EchoCaption", card, {1, 1}, {1, 0.5f}, {110, 60}, {-28, -318}), "echo", 26, kMuted,
                 TextAnchor::MiddleRight),
           "Text_001");
}

Dropdown* DifficultyDropdown(Transform* parent, Vec2 pos) {
    RectTransform* rt = Box("Difficulty", parent, {0.5f, 1}, {0.5f, 0.5f}, {420, 84}, pos);
    Image* bg = Img(rt, ShapeSprites::RoundedRect(24), kWell, true, true);
    // The right inset of 80 keeps a long option name clear of the arrow.
    auto* caption = Themed(Label(Fill("Label", rt, 28, 0, 80, 0), "", 36, kInk), "Text_001");
    Themed(Label(Box("Arrow", rt, {1, 0.5f}, {1, 0.5f}, {80, 84}, {-6, 0}), Utf8(kChevronDown), 30, kMuted,
                 TextAnchor::MiddleCenter),
           "Text_001");
    auto* dd = rt->gameObject()->AddComponent<Dropdown>();
    dd->SetTargetGraphic(bg);
    dd->listSprite = ShapeSprites::RoundedRect(24);
    dd->itemFontSize = 36;
    dd->itemTextColor = kInk;
    dd->selectedItemColor = Color(0.88f, 0.92f, 1.f, 1.f);
    // The caption is connected before the options and the value are set, as it starts empty and is
    // meant to show the chosen option.
    dd->SetCaptionText(caption);
    dd->AddOptions({"Easy", "Medium", "Hard", "Expert"});
    // Options count from zero, so 1 is "Medium". No change event is raised for it.
    dd->SetValueWithoutNotify(1);
    return dd;
}

void Fills(Transform* card) {
    // A bar filled from the left.
    RectTransform* bar = Box("Progress", card, {0.5f, 1}, {0.5f, 0.5f}, {420, 44}, {0, -205});
    Img(bar, ShapeSprites::RoundedRect(22), kWell, true);
    // With 6 of inset on both sides the fill has 408 of the bar's 420 to work with, so an amount
    // of 0.68 covers about 277. The "68%" label is separate text and has to be kept in step by
    // hand.
    auto* fill =
        Themed(Img(Fill("Fill", bar, 6, 6, 6, 6), ShapeSprites::RoundedRect(16), kPink, true), "Spot_002");
    // Replaces the sliced type the image was built with; the method and amount below apply to a
    // filled image.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.68f);
    auto* pct =
        Themed(Label(Fill("Percent", bar), "68%", 28, Color::White(), TextAnchor::MiddleCenter), "Text_002");
    pct->SetOutline(Color(0, 0, 0, 0.3f), 2.f);
    // A radial timer and a star filled from the bottom.
    RectTransform* timer = Box("Timer", card, {0.5f, 1}, {0.5f, 0.5f}, {110, 110}, {-110, -300});
    Img(timer, ShapeSprites::Circle(128), kWell);
    auto* arc = Themed(Img(Fill("Arc", timer), ShapeSprites::Circle(128), kGreen), "Spot_001");
    arc->SetType(Image::Type::Filled);
    arc->SetFillMethod(Image::FillMethod::Radial360);
    arc->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    // 0.7 of a full turn is 252 degrees, starting from the top. Nothing counts down: the "7s" in
    // the middle is fixed text.
    arc->SetFillAmount(0.7f);
    // Turns the disc into a ring 16 thick by covering its centre. It takes the card's own role,
    // BG_002, so the centre keeps looking like a hole when the palette changes.
    Themed(Img(Fill("Hole", timer, 16, 16, 16, 16), ShapeSprites::Circle(128), Color::White()), "BG_002");
    Themed(Label(Fill("Seconds", timer), "7s", 34, kInk, TextAnchor::MiddleCenter), "Text_001");
    RectTransform* star = Box("Star", card, {0.5f, 1}, {0.5f, 0.5f}, {110, 110}, {30, -300});
    Img(star, ShapeSprites::Star(128), kWell);
    // The gold is left untagged, as are the heart's pink and the star's backdrop, so these keep
    // their colours under any palette.
    auto* starFill = Img(Fill("Fill", star), ShapeSprites::Star(128), kGold);
    starFill->SetType(Image::Type::Filled);
    starFill->SetFillMethod(Image::FillMethod::Vertical);
    starFill->SetFillAmount(0.55f);
    RectTransform* heart = Box("Heart", card, {0.5f, 1}, {0.5f, 0.5f}, {110, 110}, {150, -300});
    Label(heart, Utf8(kHeart), 84, kPink, TextAnchor::MiddleCenter)
        ->SetShadow(Color(0.5f, 0, 0.2f, 0.3f), {0, -5}, 0.5f);
}

// The palette picker: a horizontal scroll of palette cards, each the palette object itself
// (named after the palette, its sample children showing the seven colours) with the applier on
// its "Apply" child. The scroll's contents are sized by a relay for the number of palettes.
struct Picker {
    // The three lists are parallel: entry i of each belongs to palette i. They must be filled
    // together, one entry per card, because the click listeners pair them by index.
    std::vector<Ref<PaletteApply>> appliers;
    std::vector<Ref<GameObject>> rings;
    std::vector<Ref<Button>> buttons;
};

Picker PalettePicker(Transform* card) {
    Picker picker;
    RectTransform* view = Box("PalettePicker", card, {0.5f, 1}, {0.5f, 1}, {940, 172}, {0, -72});
    Img(view, nullptr, Color(1, 1, 1, 0), false, true);
    // Clips the row of cards to the view, so cards scrolled past its edges don't spill over the
    // panel.
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<ColorSelection>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    auto* contents =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Palettes", view)->transform());
    // Pinned to the view's top left corner so the first palette is in sight at the start. The
    // width is a first value, as the relay below is told how many cards there are.
    contents->Set({0, 1}, {0, 1}, {0, 1}, {940, 160}, {0, 0});
    auto* grid = contents->gameObject()->AddComponent<GridLayoutGroup>();
    constexpr float kSpacing = 18;
    grid->SetCellSize({210, 150});
    grid->SetSpacing({kSpacing, kSpacing});
    // The ring reaches 6 outside its cell, so cells placed flush against the view's edge would
    // have it cut by the mask.
    grid->SetPadding({static_cast<int>(kSpacing), 0, 11, 0}); // room for the selection ring
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    // A single row makes the cards run sideways. With the gap in front, n cards take 228n: four
    // need 912 and fit the 940 view, five need 1140 and have to scroll.
    grid->SetConstraintCount(1);
    auto* sizer = contents->gameObject()->AddComponent<ScrollContanetsCount>();
    sizer->ScrollView = view->gameObject();
    sizer->contentsCount = static_cast<int>(content::UiPalettes().size());
    scroll->SetContent(contents);

    for (const content::UiPalette& p : content::UiPalettes()) {
        auto* cell =
            static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(p.name, contents)->transform());
        // The images laid over the cell don't take presses, so this unseen one gives the button
        // its full area to be pressed on.
        Image* hit = Img(cell, nullptr, Color(1, 1, 1, 0), false, true);
        // The samples are the palette's own children, where its applier looks them up by name.
        Img(Fill("Image_BG_001", cell), ShapeSprites::RoundedRect(26), p.BG_001, true);
        // The samples are painted straight from p and carry no tag, so each card goes on showing
        // its own palette after another one is applied.
        Img(Fill("Image_BG_002", cell, 12, 12, 12, 12), ShapeSprites::RoundedRect(18), p.BG_002, true);
        Label(Box("Text_001", cell, {0, 1}, {0, 1}, {170, 50}, {28, -18}), ShownName(p.name), 32, p.Text_001);
        // The order must match entries 2 to 4 of kRoleFields, which the loop reads with 2 + i. The
        // dots stand 40 apart, at x 28, 68 and 108.
        const char* dots[] = {"Image_Spot_001", "Image_Spot_002", "Image_Icon_001"};
        for (int i = 0; i < 3; ++i)
            Img(Box(dots[i], cell, {0, 0}, {0, 0}, {30, 30}, {28 + 40.f * static_cast<float>(i), 28}),
                ShapeSprites::Circle(64), p.*kRoleFields[2 + i]);
        Label(Box("Text_002", cell, {1, 0}, {1, 0}, {60, 44}, {-24, 22}), "Aa", 28, p.Text_002,
              TextAnchor::MiddleRight);
        GameObject* ring = Themed(Img(Fill("Selected", cell, -6, -6, -6, -6),
                                      ShapeSprites::RoundedRect(32, 6), Color::White(), true),
                                  "Spot_001")
                               ->gameObject();
        // Compares addresses, not names, so exactly one ring is on at the start even if two
        // palettes share a name. This relies on UiPalettes() giving the same table on both calls.
        ring->SetActive(&p == &StartPalette());
        auto* b = cell->gameObject()->AddComponent<Button>();
        b->SetTargetGraphic(hit);
        b->SetPressScale(0.94f);
        picker.appliers.emplace_back(GameObject::Create("Apply", cell)->AddComponent<PaletteApply>());
        picker.rings.emplace_back(ring);
        picker.buttons.emplace_back(b);
    }
    return picker;
}

// The holder's colours as a list of the seven roles, each row tagged with its role; the list's
// backdrop is sized for its rows by a relay.
void RoleList(Transform* card) {
    constexpr float kRow = 38;
    // Made one row high; the relay at the end is given a row and the count to size it by. Rows
    // hang from the top edge, so they stay in order under it when the height changes.
    RectTransform* list = Centered("Roles", card, {420, kRow}, {0, -26});
    Img(list, ShapeSprites::RoundedRect(20), kWell, true);
    RectTransform* first = nullptr;
    for (int i = 0; i < 7; ++i) {
        RectTransform* row = Box(std::string("Role ") + kRoles[i], list, {0.5f, 1}, {0.5f, 1}, {420, kRow},
                                 {0, -kRow * static_cast<float>(i)});
        if (!first) first = row;
        RectTransform* mark = Box("Sample", row, {0, 0.5f}, {0, 0.5f}, {70, 26}, {18, 0});
        // The first five roles colour shapes and get a swatch. The last two colour text, so they
        // are shown on letters instead.
        if (i < 5) {
            Themed(Img(mark, ShapeSprites::RoundedRect(13), Color::White(), true), kRoles[i]);
            // The outline keeps a swatch visible when its colour equals what is behind it, as
            // BG_002 does on a card of that very colour.
            Img(Fill("Edge", mark), ShapeSprites::RoundedRect(13, 2), kDim, true);
        } else {
            Themed(Label(mark, "Aa", 30, kInk, TextAnchor::MiddleCenter), kRoles[i]);
        }
        Themed(Label(Box("Name", row, {0, 0.5f}, {0, 0.5f}, {300, kRow}, {110, 0}), kRoles[i], 26, kInk),
               "Text_001");
    }
    auto* sizer = list->gameObject()->AddComponent<DropdownContentsCount>();
    sizer->item = first->gameObject();
    // Must equal the number of rows made above; seven rows of 38 come to 266.
    sizer->itemCount = 7;
}

void ModelShowcase(Transform* card, Canvas* canvas) {
    RectTransform* stage = Centered("Stage", card, {420, 300}, {0, -14});
    RectTransform* rays = Centered("Rays", stage, {400, 400});
    Themed(Img(rays, ShapeSprites::Rays(14), Color::White()), "Icon_001");
    // One turn in 12 seconds, without end. Linear easing keeps the speed even, and -360 looks the
    // same as 0, so the restart can't be seen. The callback tests its reference because the tween
    // may outlive the rays.
    Tween::Float(rays, 0.f, -360.f, 12.f,
                 [rt = Ref<RectTransform>(rays)](float deg) {
                     if (rt) rt->SetLocalEulerAngles({0, 0, deg});
                 })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    Img(Centered("Glow", stage, {340, 340}),
        ShapeSprites::RadialGradient(Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)), Color::White());

    // The shoe hangs under a UI element; the overlay camera below draws its layer over the card.
    RectTransform* holder = Centered("ShoeHolder", stage, {10, 10}, {0, -10});
    const auto& kinds = content::ShoeKinds();
    // With no shoe kinds the stage keeps its rays and glow, and the camera and light are still
    // made.
    if (!kinds.empty()) {
        const content::GeneratedShoe shoe = content::GenerateShoe(content::ShoeDefFor(kinds.front()));
        const std::vector<Color> partColors = {
            kPink, kBlue, Color::White(), kGold, kOrange, kGreen, Color(0.62f, 0.42f, 1.f, 1.f), kInk};
        // One colour per part, as the builder takes the two lists together. The eight colours
        // repeat, so a ninth part is pink again.
        std::vector<Color> colors;
        for (std::size_t i = 0; i < shoe.parts.size(); ++i)
            colors.push_back(partColors[i % partColors.size()]);
        GameObject* pivot = GameObject::Create("ShoePivot", holder);
        content::ShoeObjects objs =
            content::BuildShoeObjects(pivot->transform(), shoe, colors, false, "Shoe");
        const Vec3 size = shoe.bounds.Size();
        // Makes the longest side 360 units whatever the shoe's own size: a shoe 3 long is scaled
        // by 120. The 0.01 floor prevents a division by zero when the bounds are empty.
        const float scale = 360.f / std::max({size.x, size.y, size.z, 0.01f});
        pivot->transform()->SetLocalScale(Vec3(scale));
        // Moves the middle of the shoe onto the pivot, so it spins in place instead of circling.
        // The offset is in the shoe's own units because the scale sits on the pivot above it.
        objs.root->transform()->SetLocalPosition(-shoe.bounds.Center());
        // Has to come after the shoe is built, since it marks the objects that exist at this
        // moment. A part added later would stay off this layer and the model camera would not draw
        // it.
        pivot->SetLayerRecursively(kModelLayer);
        // The tilt before the first tween step; the tween writes all three angles, so its -18 must
        // match this one.
        pivot->transform()->SetLocalEulerAngles({-18, 0, 0});
        Tween::Float(pivot, 0.f, 360.f, 8.f,
                     [p = Ref<GameObject>(pivot)](float deg) {
                         if (p) p->transform()->SetLocalEulerAngles({-18, deg, 0});
                     })
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    }
    GameObject* camGo = GameObject::Create("ModelCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetCullingMask(1u << kModelLayer);
    cam->SetDepth(60);
    // Clears depth but not colour: the card already drawn stays visible behind the shoe, and old
    // depth values can't hide the model.
    cam->SetClearFlags(CameraClearFlags::Depth);
    camGo->AddComponent<CanvasModelCamera>()->SetCanvas(canvas);
    GameObject* light = GameObject::Create("Key Light");
    light->transform()->SetRotation(EulerDegrees({35, 25, 0})); // from the upper left, towards the model
    light->AddComponent<Light>();
}

} // namespace

void BuildWidgetsScene() {
    // Fonts come first because the labels below need them, and are loaded just when no default
    // font is set yet. A failure is logged and the build carries on, so the rest of the scene
    // still appears.
    if (!Font::Default()) {
        std::string error;
        if (!Font::LoadDefaults(error)) Log::Line("WidgetsScene: " + error + "; labels are not drawn");
    }
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    ColorManager* holder = GameObject::Create("UI_ColorManager")->AddComponent<ColorManager>();
    // The holder gets the same palette that Themed paints with, so its stored colours agree with
    // the screen before any palette is picked.
    holder->BG_001 = StartPalette().BG_001;
    holder->BG_002 = StartPalette().BG_002;
    holder->Spot_001 = StartPalette().Spot_001;
    holder->Spot_002 = StartPalette().Spot_002;
    holder->Icon_001 = StartPalette().Icon_001;
    holder->Text_001 = StartPalette().Text_001;
    holder->Text_002 = StartPalette().Text_002;

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    Transform* root = canvasGo->transform();

    // The one full-screen image that takes presses; the gradient and glow over it don't. Those two
    // are translucent and untagged, so they shade whatever background colour the palette brings.
    Themed(Img(Fill("Background", root), nullptr, Color::White(), false, true), "BG_001");
    Img(Fill("Depth", root), ShapeSprites::VerticalGradient(Color(1, 1, 1, 0.16f), Color(0, 0, 0, 0.14f)),
        Color::White());
    Img(Box("Glow", root, {0.5f, 1}, {0.5f, 0.5f}, {1400, 1000}, {0, -300}),
        ShapeSprites::RadialGradient(Color(1, 1, 1, 0.30f), Color(1, 1, 1, 0)), Color::White());

    // One column of the reference width inside the safe margins; wider screens centre it.
    auto* column =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Column", root)->transform());
    // The height is the screen's less both margins, 116. The centre shifts by half their
    // difference, -2, because the top margin is larger: on a 1920 screen the column runs from 56
    // to 1860.
    column->Set({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {1080, -(kSafeTop + kSafeBottom)},
                {0, 0.5f * (kSafeBottom - kSafeTop)});

    // ---- title bar: title, and a coin counter with rich text ----
    auto* title = Themed(Label(Box("Title", column, {0, 1}, {0, 1}, {600, 120}, {50, 0}), "Themes", 84, kInk),
                         "Text_001");
    title->SetShadow(Color(0, 0, 0, 0.18f), {0, -6}, 0.4f);
    // Centred 60 below the top, the middle of the 120-high title, so the two line up.
    RectTransform* coins = Box("Coins", column, {1, 1}, {1, 0.5f}, {300, 90}, {-40, -60});
    Img(coins, ShapeSprites::RoundedRect(45), Color(0, 0, 0, 0.25f), true);
    Img(Box("Coin", coins, {0, 0.5f}, {0, 0.5f}, {70, 70}, {12, 0}), ShapeSprites::Circle(128), kGold);
    Img(Box("CoinRing", coins, {0, 0.5f}, {0, 0.5f}, {46, 46}, {24, 0}), ShapeSprites::Ring(96, 8), kDim);
    Label<RichText>(Fill("Amount", coins, 96, 0, 20, 0),
                    "<b>1,250</b> <color=#FFE08A>" + Utf8(kStar) + "</color>", 40, Color::White());

    // ---- buttons ----
    RectTransform* buttons = Panel("ButtonsPanel", column, {1000, 0, 140, 1, 350, 1}, "BUTTONS");
    auto play = ChunkyButton("Play", buttons, {290, 112}, {-320, -26}, "Spot_001", "PLAY", kPlay);
    auto shop = ChunkyButton("Shop", buttons, {290, 112}, {0, -26}, "Spot_002", "SHOP", kCart);
    // The null role leaves it grey and outside the palette.
    auto locked = ChunkyButton("Locked", buttons, {290, 112}, {320, -26}, nullptr, "LOCKED", kLock);
    locked->SetInteractable(false);

    // ---- palettes ----
    RectTransform* palettes = Panel("PalettePanel", column, {1000, 0, 370, 2, 630, 2}, "PALETTES");
    auto* current = Themed(Label(Box("Current", palettes, {1, 1}, {1, 1}, {400, 56}, {-30, -14}),
                                 ShownName(StartPalette().name), 30, kInk, TextAnchor::MiddleRight),
                           "Text_001");
    Picker picker = PalettePicker(palettes);

    // ---- toggles and sliders; dropdown and fills ----
    RectTransform* toggles =
        Panel("TogglePanel", column, {485, -257.5f, 650, 3, 1010, 3}, "TOGGLES & SLIDERS");
    CheckToggle("Sound", toggles, {30, -108}, "Sound", kVolume, true);
    Toggle* music = CheckToggle("Music", toggles, {30, -180}, "Music", kMusic, false);
    music->gameObject()->AddComponent<ToggleValue>()->ToggleBool = true;
    Sliders(toggles);
    RectTransform* fills = Panel("FillPanel", column, {485, 257.5f, 650, 3, 1010, 3}, "DROPDOWN & FILLS");
    Fills(fills);

    // ---- the holder's roles, and the 3D model: the row that grows most on a taller screen ----
    RoleList(Panel("RolePanel", column, {485, -257.5f, 1030, 4, 1384, 8}, "COLOUR ROLES"));
    // Goes from 4 shares to 8, so the row's 354 grows by four tenths of the extra height. The role
    // card beside it has the same numbers and must keep them for the row to stay level.
    RectTransform* model = Panel("ModelPanel", column, {485, 257.5f, 1030, 4, 1384, 8}, "3D MODEL");
    ModelShowcase(model, canvas);
    Themed(Label(Box("Caption", model, {0.5f, 0}, {0.5f, 0}, {420, 44}, {0, 16}), "layer 13, overlay camera",
                 26, kMuted, TextAnchor::MiddleCenter),
           "Text_001");

    // ---- raw image, rich text ----
    RectTransform* images = Panel("ImagePanel", column, {1000, 0, 1404, 9, 1604, 9}, "RAW IMAGE & RICH TEXT");
    // Eight pixels are stretched to 110 units, and point filtering keeps the squares sharp instead
    // of blending them.
    auto checker = std::make_shared<Texture2D>(8, 8);
    checker->filterMode = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker->SetPixel(x, y, ((x + y) % 2) ? Color32{255, 214, 102, 255} : Color32{122, 92, 230, 255});
    RectTransform* rawRt = Box("Checker", images, {0, 1}, {0, 1}, {110, 110}, {40, -70});
    rawRt->gameObject()->AddComponent<RawImage>()->SetTexture(checker);
    // The role sets the base text colour. The hearts and stars have colours written in the markup,
    // so those are not part of the role.
    Themed(Label<RichText>(Box("Rich", images, {0, 1}, {0, 1}, {780, 120}, {180, -66}),
                           "<b>Level 12</b> complete!<br><color=#FF6A9E>" + Utf8(kHeart) +
                               " 3 lives</color>   <color=#3FB66B>" + Utf8(kStar) + Utf8(kStar) +
                               Utf8(kStar) + "</color>",
                           38, kInk),
           "Text_001")
        ->SetLineSpacing(1.1f);

    // ---- canvas group and the selected element ----
    RectTransform* group =
        Panel("GroupPanel", column, {1000, 0, 1624, 10, 1804, 10}, "CANVAS GROUP & SELECTION");
    RectTransform* faded = Box("Faded", group, {0, 1}, {0, 1}, {420, 92}, {30, -70});
    // The group sits on the parent, so the button inside is built like any other and gets its
    // fading and blocking from here.
    auto* cg = faded->gameObject()->AddComponent<CanvasGroup>();
    cg->SetAlpha(0.4f);
    cg->SetInteractable(false);
    ChunkyButton("FadedButton", faded, {420, 82}, {0, 4}, "Spot_001", "ALPHA 0.4", kCircle);
    Text* selected = Themed(Label(Box("Selected", group, {1, 1}, {1, 1}, {500, 92}, {-30, -70}),
                                  "Selected: none", 34, kInk, TextAnchor::MiddleRight),
                            "Text_001");

    // Every press shows the event system's selected element.
    auto showSelected = [sel = Ref<Text>(selected)] {
        // Looked up at each call, not captured, so the label reports the selection as it is when
        // the event arrives. With no event system or nothing selected it says "none".
        EventSystem* es = EventSystem::current();
        GameObject* go = es ? es->currentSelectedGameObject() : nullptr;
        if (sel) sel->SetText("Selected: " + (go ? go->name() : std::string("none")));
    };
    play->onClick.AddListener(showSelected);
    // The locked and faded buttons get no listener, as neither is interactable.
    shop->onClick.AddListener(showSelected);
    for (auto* t : toggles->gameObject()->GetComponentsInChildren<Toggle>())
        t->onValueChanged.AddListener([showSelected](bool) { showSelected(); });
    // Made after the rest of its card because its listener needs showSelected. Like the toggles'
    // listeners, it ignores the new value and just refreshes the label.
    Dropdown* dd = DifficultyDropdown(fills, {0, -120});
    dd->onValueChanged.AddListener([showSelected](int) { showSelected(); });

    // Picking a palette applies it and moves the selection ring to it.
    for (std::size_t i = 0; i < picker.buttons.size(); ++i)
        picker.buttons[i]->onClick.AddListener(
            [apply = picker.appliers[i], rings = picker.rings, i, label = Ref<Text>(current), showSelected] {
                // The ring shows first: the applier recolours only what is showing.
                for (std::size_t r = 0; r < rings.size(); ++r)
                    if (rings[r]) rings[r]->SetActive(r == i);
                // The listener holds its own copies of the references, since picker is gone once
                // this function returns. The whole list of rings is copied because a press must
                // also turn the other ones off.
                if (apply) apply->ApplyColor();
                if (label && apply) label->SetText(ShownName(apply->paletteName));
                // Called from here and not added as a second listener, so the label is refreshed
                // after the palette has been applied.
                showSelected();
            });
}
