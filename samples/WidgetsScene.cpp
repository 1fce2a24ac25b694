#include "samples/WidgetsScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/assembly/ShoeObjects.h"
#include "content/shoes/ShoeGenerator.h"
#include "content/shoes/ShoeKinds.h"
#include "content/tables/UiColors.h"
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
#include "platform/ui/Scrollbar.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"

using namespace engine;
using namespace engine::icons;
using namespace content::ui_colors;

namespace {

constexpr int kModelLayer = 13;

RectTransform* Box(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos) {
    return engine::uibuild::NewRect(name, parent, anchor, pivot, size, pos);
}
RectTransform* Centered(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {0, 0}) {
    return Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
}
RectTransform* Fill(const std::string& name, Transform* parent, float l = 0, float b = 0, float r = 0,
                    float t = 0) {
    return engine::uibuild::NewStretched(name, parent, l, b, r, t);
}

// Most images here are decoration over a control; the one a control presses on says so.
Image* Img(RectTransform* rt, SpritePtr sprite, Color color, bool sliced = false, bool raycast = false) {
    Image* img = engine::uibuild::AddImage(rt, std::move(sprite), color, sliced);
    img->SetRaycastTarget(raycast);
    return img;
}

template <typename T = Text>
T* Label(RectTransform* rt, const std::string& text, float size, Color color,
         TextAnchor align = TextAnchor::MiddleCenter) {
    return engine::uibuild::AddText<T>(rt, text, size, color, align);
}

// A white card with a soft shadow and a small title; returns the card.
RectTransform* Panel(const std::string& name, Transform* parent, Vec2 size, Vec2 pos,
                     const std::string& title) {
    RectTransform* shadow =
        Box(name + " Shadow", parent, {0.5f, 1}, {0.5f, 1}, size + Vec2{40, 40}, pos + Vec2{0, 6});
    Img(shadow, ShapeSprites::SoftShadow(36, 18), Color(0.18f, 0.05f, 0.35f, 0.28f), true);
    RectTransform* card = Box(name, parent, {0.5f, 1}, {0.5f, 1}, size, pos);
    Img(card, ShapeSprites::RoundedRect(36), kPanel, true);
    RectTransform* head = Box("Title", card, {0, 1}, {0, 1}, {size.x - 60, 56}, {30, -14});
    Label(head, title, 30, kMuted, TextAnchor::MiddleLeft);
    return card;
}

// The game's chunky button: a darker base under the face, a gloss on its upper half, a white
// label with a soft outline. The face dips when pressed.
Button* ChunkyButton(const std::string& name, Transform* parent, Vec2 size, Vec2 pos, Color color,
                     const std::string& text, char32_t icon) {
    RectTransform* rt = Centered(name, parent, size, pos);
    Img(Box("Base", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, -10}), ShapeSprites::RoundedRect(40),
        Darker(color), true);
    Image* face = Img(rt, ShapeSprites::RoundedRect(40), color, true, true);
    RectTransform* gloss = Box("Gloss", rt, {0.5f, 1}, {0.5f, 1}, {size.x - 24, size.y * 0.42f}, {0, -8});
    Img(gloss, ShapeSprites::RoundedRect(28), Color(1, 1, 1, 0.16f), true);
    auto* label =
        Label(Fill("Label", rt, 10, 6, 10, 0), Utf8(icon) + "  " + text, size.y * 0.36f, Color::White());
    label->SetOutline(Darker(color, 0.6f), 2.5f);
    label->SetShadow(Color(0, 0, 0, 0.25f), {0, -4}, 0.3f);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    b->SetPressScale(0.92f);
    return b;
}

Toggle* CheckToggle(const std::string& name, Transform* parent, Vec2 pos, const std::string& text,
                    char32_t icon, bool on) {
    RectTransform* rt = Box(name, parent, {0, 1}, {0, 0.5f}, {400, 76}, pos);
    Img(rt, nullptr, Color(1, 1, 1, 0), false, true); // the whole row takes the press
    RectTransform* box = Box("Box", rt, {0, 0.5f}, {0, 0.5f}, {68, 68}, {0, 0});
    Image* boxImg = Img(box, ShapeSprites::RoundedRect(18), kTrack, true);
    Img(Fill("Outline", box), ShapeSprites::RoundedRect(18, 4), Darker(kTrack, 0.85f), true);
    auto* mark = Label(Fill("Checkmark", box), Utf8(kCheck), 44, kGreen);
    Label(Box("Label", rt, {0, 0.5f}, {0, 0.5f}, {320, 76}, {92, 0}), Utf8(icon) + "  " + text, 36, kInk,
          TextAnchor::MiddleLeft);
    auto* t = rt->gameObject()->AddComponent<Toggle>();
    t->SetTargetGraphic(boxImg);
    t->SetGraphic(mark);
    t->SetIsOnWithoutNotify(on);
    return t;
}

Slider* VolumeSlider(Transform* parent, Vec2 pos, Text** valueLabel) {
    RectTransform* rt = Box("Volume", parent, {0, 1}, {0, 0.5f}, {420, 60}, pos);
    Img(rt, nullptr, Color(1, 1, 1, 0), false, true);
    Img(Box("Track", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 26}, {0, 0}), ShapeSprites::RoundedRect(13),
        kTrack, true);
    RectTransform* area = Box("Fill Area", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 26}, {0, 0});
    auto* fill =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Fill", area)->transform());
    fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Img(fill, ShapeSprites::RoundedRect(13), kBlue, true);
    RectTransform* handleArea = Fill("Handle Slide Area", rt, 20, 0, 20, 0);
    auto* handle =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Handle", handleArea)->transform());
    handle->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {60, 0}, {0, 0});
    Img(Box("Shadow", handle, {0.5f, 0.5f}, {0.5f, 0.5f}, {62, 62}, {0, -4}), ShapeSprites::Circle(128),
        Color(0, 0, 0, 0.2f));
    Img(handle, ShapeSprites::Circle(128), Color::White());
    Img(Centered("Dot", handle, {26, 26}), ShapeSprites::Circle(64), kBlue);
    auto* s = rt->gameObject()->AddComponent<Slider>();
    s->SetFillRect(fill);
    s->SetHandleRect(handle);
    s->SetMaxValue(100);
    s->SetWholeNumbers(true);
    s->SetValueWithoutNotify(65);
    auto* label = Label(Box("Value", parent, {1, 1}, {1, 0.5f}, {120, 60}, {-24, pos.y}), "65", 36, kBlue,
                        TextAnchor::MiddleRight);
    s->onValueChanged.AddListener([label](float v) { label->SetText(std::to_string(static_cast<int>(v))); });
    if (valueLabel) *valueLabel = label;
    return s;
}

Dropdown* DifficultyDropdown(Transform* parent, Vec2 pos) {
    RectTransform* rt = Box("Difficulty", parent, {0.5f, 1}, {0.5f, 0.5f}, {420, 84}, pos);
    Image* bg = Img(rt, ShapeSprites::RoundedRect(24), kTrack, true, true);
    auto* caption = Label(Fill("Label", rt, 28, 0, 80, 0), "", 36, kInk, TextAnchor::MiddleLeft);
    Label(Box("Arrow", rt, {1, 0.5f}, {1, 0.5f}, {80, 84}, {-6, 0}), Utf8(kChevronDown), 30, kMuted);
    auto* dd = rt->gameObject()->AddComponent<Dropdown>();
    dd->SetTargetGraphic(bg);
    dd->listSprite = ShapeSprites::RoundedRect(24);
    dd->itemFontSize = 36;
    dd->itemTextColor = kInk;
    dd->selectedItemColor = Color(0.88f, 0.92f, 1.f, 1.f);
    dd->SetCaptionText(caption);
    dd->AddOptions({"Easy", "Medium", "Hard", "Expert"});
    dd->SetValueWithoutNotify(1);
    return dd;
}

void Fills(Transform* card) {
    // A bar filled from the left.
    RectTransform* bar = Box("Progress", card, {0.5f, 1}, {0.5f, 0.5f}, {420, 44}, {0, -205});
    Img(bar, ShapeSprites::RoundedRect(22), kTrack, true);
    auto* fill =
        Img(Fill("Fill", bar, 6, 6, 6, 6), ShapeSprites::HorizontalGradient(kPink, kOrange), Color::White());
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.68f);
    auto* pct = Label(Fill("Percent", bar), "68%", 28, Color::White());
    pct->SetOutline(Darker(kPink, 0.6f), 2.f);
    // A radial timer and a star filled from the bottom.
    RectTransform* timer = Box("Timer", card, {0.5f, 1}, {0.5f, 0.5f}, {110, 110}, {-110, -300});
    Img(timer, ShapeSprites::Circle(128), kTrack);
    auto* arc = Img(Fill("Arc", timer), ShapeSprites::Circle(128), kGreen);
    arc->SetType(Image::Type::Filled);
    arc->SetFillMethod(Image::FillMethod::Radial360);
    arc->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    arc->SetFillAmount(0.7f);
    Img(Fill("Hole", timer, 16, 16, 16, 16), ShapeSprites::Circle(128), Color::White());
    Label(Fill("Seconds", timer), "7s", 34, kInk);
    RectTransform* star = Box("Star", card, {0.5f, 1}, {0.5f, 0.5f}, {110, 110}, {30, -300});
    Img(star, ShapeSprites::Star(128), kTrack);
    auto* starFill = Img(Fill("Fill", star), ShapeSprites::Star(128), kGold);
    starFill->SetType(Image::Type::Filled);
    starFill->SetFillMethod(Image::FillMethod::Vertical);
    starFill->SetFillAmount(0.55f);
    RectTransform* heart = Box("Heart", card, {0.5f, 1}, {0.5f, 0.5f}, {110, 110}, {150, -300});
    Label(heart, Utf8(kHeart), 84, kPink)->SetShadow(Color(0.5f, 0, 0.2f, 0.3f), {0, -5}, 0.5f);
}

void ScrollList(Transform* card, Vec2 size) {
    RectTransform* view =
        Box("Viewport", card, {0.5f, 1}, {0.5f, 1}, {size.x - 90, size.y - 100}, {-18, -80});
    Img(view, ShapeSprites::RoundedRect(24), kTrack, true, true);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    auto* content =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Content", view)->transform());
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({112, 112});
    grid->SetSpacing({14, 14});
    grid->SetPadding({16, 16, 16, 16});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    const Color colors[] = {kPink, kOrange, kGold, kGreen, kBlue, Color(0.62f, 0.42f, 1.f, 1.f)};
    const char32_t icons[] = {kStar, kHeart, kBolt, kGift, kTrophy, kDiamond, kMusic, kBrush};
    for (int i = 0; i < 15; ++i) {
        auto* tile = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("Tile " + std::to_string(i + 1), content)->transform());
        const Color c = colors[i % 6];
        Img(Box("Base", tile, {0.5f, 0.5f}, {0.5f, 0.5f}, {112, 112}, {0, -6}), ShapeSprites::RoundedRect(26),
            Darker(c), true);
        Image* face = Img(tile, ShapeSprites::RoundedRect(26), c, true, true);
        Label(Fill("Icon", tile, 0, 26, 0, 0), Utf8(icons[i % 8]), 44, Color::White());
        Label(Box("Number", tile, {0.5f, 0}, {0.5f, 0}, {100, 34}, {0, 8}), std::to_string(i + 1), 24,
              Color(1, 1, 1, 0.9f));
        auto* b = tile->gameObject()->AddComponent<Button>();
        b->SetTargetGraphic(face);
        b->SetPressScale(0.9f);
    }
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, grid->PreferredSize().y}, {0, 0});
    scroll->SetContent(content);

    RectTransform* barRt = Box("Scrollbar", card, {1, 1}, {1, 1}, {22, size.y - 100}, {-24, -80});
    Img(barRt, ShapeSprites::RoundedRect(11), kTrack, true, true);
    RectTransform* area = Fill("Sliding Area", barRt);
    auto* handle =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Handle", area)->transform());
    handle->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Img(handle, ShapeSprites::RoundedRect(11), kMuted, true);
    auto* bar = barRt->gameObject()->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetHandleRect(handle);
    bar->SetValue(1);
    scroll->SetVerticalScrollbar(bar);
}

void ModelShowcase(Transform* card, Canvas* canvas) {
    RectTransform* stage = Box("Stage", card, {0.5f, 1}, {0.5f, 0.5f}, {420, 360}, {0, -280});
    RectTransform* rays = Centered("Rays", stage, {520, 520});
    Img(rays, ShapeSprites::Rays(14), Color(1.f, 0.82f, 0.3f, 0.55f));
    Tween::Float(rays, 0.f, -360.f, 12.f,
                 [rt = Ref<RectTransform>(rays)](float deg) {
                     if (rt) rt->SetLocalEulerAngles({0, 0, deg});
                 })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    Img(Centered("Glow", stage, {360, 360}),
        ShapeSprites::RadialGradient(Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)), Color::White());

    // The shoe hangs under a UI element; the overlay camera below draws its layer over the card.
    RectTransform* holder = Centered("ShoeHolder", stage, {10, 10}, {0, -10});
    const auto& kinds = content::ShoeKinds();
    if (!kinds.empty()) {
        const content::GeneratedShoe shoe = content::GenerateShoe(content::ShoeDefFor(kinds.front()));
        const std::vector<Color> partColors = {
            kPink, kBlue, Color::White(), kGold, kOrange, kGreen, Color(0.62f, 0.42f, 1.f, 1.f), kInk};
        std::vector<Color> colors;
        for (std::size_t i = 0; i < shoe.parts.size(); ++i)
            colors.push_back(partColors[i % partColors.size()]);
        GameObject* pivot = GameObject::Create("ShoePivot", holder);
        content::ShoeObjects objs =
            content::BuildShoeObjects(pivot->transform(), shoe, colors, false, "Shoe");
        const Vec3 size = shoe.bounds.Size();
        const float scale = 380.f / std::max({size.x, size.y, size.z, 0.01f});
        pivot->transform()->SetLocalScale(Vec3(scale));
        objs.root->transform()->SetLocalPosition(-shoe.bounds.Center());
        pivot->SetLayerRecursively(kModelLayer);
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
    cam->SetClearFlags(CameraClearFlags::Depth);
    camGo->AddComponent<CanvasModelCamera>()->SetCanvas(canvas);
    GameObject* light = GameObject::Create("Key Light");
    light->transform()->SetRotation(EulerDegrees({35, 25, 0})); // from the upper left, towards the model
    light->AddComponent<Light>();
}

} // namespace

void BuildWidgetsScene() {
    if (!Font::Default()) {
        std::string error;
        if (!Font::LoadDefaults(error)) Log::Line("WidgetsScene: " + error + "; labels are not drawn");
    }
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    Transform* root = canvasGo->transform();

    Img(Fill("Background", root),
        ShapeSprites::VerticalGradient({0.42f, 0.30f, 0.86f, 1}, {0.98f, 0.56f, 0.70f, 1}), Color::White(),
        false, true);
    Img(Box("Glow", root, {0.5f, 1}, {0.5f, 0.5f}, {1400, 1000}, {0, -300}),
        ShapeSprites::RadialGradient(Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0)), Color::White());

    // ---- title bar: title, and a coin counter with rich text ----
    auto* title = Label(Box("Title", root, {0, 1}, {0, 1}, {600, 120}, {50, -50}), "Widgets", 84,
                        Color::White(), TextAnchor::MiddleLeft);
    title->SetOutline({0.30f, 0.14f, 0.55f, 1}, 5);
    title->SetShadow({0.20f, 0.05f, 0.40f, 0.45f}, {0, -8}, 0.4f);
    RectTransform* coins = Box("Coins", root, {1, 1}, {1, 0.5f}, {300, 90}, {-40, -110});
    Img(coins, ShapeSprites::RoundedRect(45), Color(0.16f, 0.08f, 0.34f, 0.45f), true);
    Img(Box("Coin", coins, {0, 0.5f}, {0, 0.5f}, {70, 70}, {12, 0}), ShapeSprites::Circle(128), kGold);
    Img(Box("CoinRing", coins, {0, 0.5f}, {0, 0.5f}, {46, 46}, {24, 0}), ShapeSprites::Ring(96, 8),
        Darker(kGold, 0.8f));
    Label<RichText>(Fill("Amount", coins, 96, 0, 20, 0),
                    "<b>1,250</b> <color=#FFE08A>" + Utf8(kStar) + "</color>", 40, Color::White(),
                    TextAnchor::MiddleLeft);

    // ---- buttons ----
    RectTransform* buttons = Panel("ButtonsPanel", root, {1000, 250}, {0, -210}, "BUTTONS");
    auto play = ChunkyButton("Play", buttons, {290, 120}, {-320, -22}, kGreen, "PLAY", kPlay);
    auto shop = ChunkyButton("Shop", buttons, {290, 120}, {0, -22}, kOrange, "SHOP", kCart);
    auto locked = ChunkyButton("Locked", buttons, {290, 120}, {320, -22}, Color(0.66f, 0.66f, 0.74f, 1),
                               "LOCKED", kLock);
    locked->SetInteractable(false);

    // ---- toggles and slider ----
    RectTransform* toggles = Panel("TogglePanel", root, {485, 360}, {-257.5f, -490}, "TOGGLES & SLIDER");
    CheckToggle("Sound", toggles, {30, -120}, "Sound", kVolume, true);
    CheckToggle("Music", toggles, {30, -205}, "Music", kMusic, false);
    VolumeSlider(toggles, {32, -295}, nullptr);

    // ---- dropdown and fills ----
    RectTransform* fills = Panel("FillPanel", root, {485, 360}, {257.5f, -490}, "DROPDOWN & FILLS");
    Fills(fills);

    // ---- scroll view with a grid, and the 3D model ----
    RectTransform* list = Panel("ListPanel", root, {485, 520}, {-257.5f, -880}, "SCROLL VIEW");
    ScrollList(list, {485, 520});
    RectTransform* model = Panel("ModelPanel", root, {485, 520}, {257.5f, -880}, "3D MODEL");
    ModelShowcase(model, canvas);
    Label(Box("Caption", model, {0.5f, 0}, {0.5f, 0}, {420, 50}, {0, 20}), "layer 13, overlay camera", 26,
          kMuted);

    // ---- raw image, rich text ----
    RectTransform* images = Panel("ImagePanel", root, {1000, 250}, {0, -1430}, "RAW IMAGE & RICH TEXT");
    auto checker = std::make_shared<Texture2D>(8, 8);
    checker->filterMode = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker->SetPixel(x, y, ((x + y) % 2) ? Color32{255, 214, 102, 255} : Color32{122, 92, 230, 255});
    RectTransform* rawRt = Box("Checker", images, {0, 1}, {0, 1}, {150, 150}, {40, -80});
    rawRt->gameObject()->AddComponent<RawImage>()->SetTexture(checker);
    Label<RichText>(Box("Rich", images, {0, 1}, {0, 1}, {760, 150}, {220, -80}),
                    "<b>Level 12</b> complete!<br><color=#FF6A9E>" + Utf8(kHeart) +
                        " 3 lives</color>   <color=#3FB66B>" + Utf8(kStar) + Utf8(kStar) + Utf8(kStar) +
                        "</color>",
                    40, kInk, TextAnchor::MiddleLeft)
        ->SetLineSpacing(1.15f);

    // ---- canvas group and the selected element ----
    RectTransform* group = Panel("GroupPanel", root, {1000, 190}, {0, -1710}, "CANVAS GROUP & SELECTION");
    RectTransform* faded = Box("Faded", group, {0, 1}, {0, 1}, {420, 96}, {30, -70});
    auto* cg = faded->gameObject()->AddComponent<CanvasGroup>();
    cg->SetAlpha(0.4f);
    cg->SetInteractable(false);
    ChunkyButton("FadedButton", faded, {420, 86}, {0, 4}, kBlue, "ALPHA 0.4", kCircle);
    Text* selected = Label(Box("Selected", group, {1, 1}, {1, 1}, {500, 96}, {-30, -70}), "Selected: none",
                           34, kInk, TextAnchor::MiddleRight);

    // Every press shows the event system's selected element.
    auto showSelected = [sel = Ref<Text>(selected)] {
        EventSystem* es = EventSystem::current();
        GameObject* go = es ? es->currentSelectedGameObject() : nullptr;
        if (sel) sel->SetText("Selected: " + (go ? go->name() : std::string("none")));
    };
    play->onClick.AddListener(showSelected);
    shop->onClick.AddListener(showSelected);
    for (auto* b : list->gameObject()->GetComponentsInChildren<Button>())
        b->onClick.AddListener(showSelected);
    for (auto* t : toggles->gameObject()->GetComponentsInChildren<Toggle>())
        t->onValueChanged.AddListener([showSelected](bool) { showSelected(); });
    Dropdown* dd = DifficultyDropdown(fills, {0, -120});
    dd->onValueChanged.AddListener([showSelected](int) { showSelected(); });
}
