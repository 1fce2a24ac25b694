/*
 * Builds the objects the two older painting scenes share and returns them in plain structs; no
 * game rule runs here. BuildStage lays out camera, light and path, BuildItems makes shoe templates
 * that build and prime a copy when asked, and BuildBrushes and BuildPaint make the tools, which
 * AddPotPainter then ties together, so it comes after both. BuildHud and BuildMatchPanel make the
 * interface, whose buttons the header's templates bind to a controller. Much of it starts switched
 * off (tilt animator, hit source, small brush, touch ring, done button, match panel) and stays so
 * until other code turns it on.
 */
#include "scenes/PrototypeStage.h"

#include "content/assembly/BrushMeshes.h"
#include "content/assembly/ContentPictures.h"
#include "content/assembly/LazyPictures.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/PaintSetup.h"
#include "content/shoes/ShoeStage.h"
#include "platform/animation/Animator.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/ColorCounter.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Slider.h"
#include "prototypes/PotPainter.h"
#include "scene_controls/StageFraming.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes::prototype {

namespace {

// The shoe is shown larger than in the game, so the pots' wide brushes leave strokes to follow
// rather than covering a side in two passes.
constexpr float kShoeScale = 1.8f;
// The camera looks down -z at the shoe's outer side (the shoe is placed unturned); the zoom
// brings it from far enough to show the whole stage to where the shoe fills the width. With
// the tilts of the header, the shoe sits mid-screen at both ends of the path.
constexpr Vec3 kShoePosition{0.f, -0.1f, 0.f};
// The markers lie about 7.8 units apart (5.4 - 1.96 = 3.44 down, 7 forward). At 14 degrees from
// the start and 6 from the end the line of sight crosses z = 0 at nearly the same height: 5.4 -
// 18.9 * tan 14 is about 0.69, 1.96 - 11.9 * tan 6 about 0.71. Move a marker and its tilt
// together, or the shoe drifts on screen.
constexpr Vec3 kStartMarker{0.f, 5.4f, 18.9f};
constexpr Vec3 kEndMarker{0.f, 1.96f, 11.9f};
// The unpainted look of a primed shoe: a light, slightly cool grey no pot colour comes near.
constexpr Color kPrimer{0.84f, 0.84f, 0.87f, 1.f};
// The share of a shoe's texels the camera's side of it offers the brush: its outer side and the
// tops of toe, tongue and collar (the inner side and the sole's underside stay out of reach).
constexpr float kShownShare = 0.42f;

// One state with one clip, easing the rig's pitch over 1.4 seconds. The track writes all three
// angles, so both keys repeat the 180 degree yaw that faces the shoe. The first key is
// kTiltBeforeStart whatever tilt BuildStage was given; a rig built with another tilt would jump to
// 14 degrees when the animator starts.
AnimatorControllerDef TiltAnimator() {
    AnimationClip settle{"Settle", false, 0.f, {}};
    settle.tracks.push_back(AnimationTrack::LocalEulerAngles(AnimationCurve::Vectors(
        {{0.f, Vec3(kTiltBeforeStart, 180.f, 0.f)}, {1.4f, Vec3(kTiltAtEnd, 180.f, 0.f)}},
        CurveInterpolation::Smooth)));
    AnimatorControllerDef def;
    def.states.push_back({"Settle", settle, 1.f, {}});
    def.defaultState = "Settle";
    return def;
}

// Both cameras get the same framing and clip planes, so a brush drawn by the second lines up with
// the shoe drawn by the first.
Camera* StageCamera(GameObject* go) {
    auto* cam = go->AddComponent<Camera>();
    go->AddComponent<StageFraming>();
    cam->SetNearClipPlane(0.1f);
    cam->SetFarClipPlane(80.f);
    // Clearing depth alone keeps the colours already drawn: the background stays behind the shoe,
    // and the shoe stays behind the brushes.
    cam->SetClearFlags(CameraClearFlags::Depth);
    return cam;
}

// The negative draw depth puts this canvas behind the stage, while the interface sits at 50. The
// glow is added after the backdrop because later siblings draw on top.
void Background(Color top, Color bottom) {
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("BackgroundCanvas");
    canvasGo->AddComponent<Canvas>()->SetDrawDepth(-10);
    Decor(Fill("Backdrop", canvasGo->transform()), ShapeSprites::VerticalGradient(top, bottom),
          Color::White());
    Decor(Box("FloorGlow", canvasGo->transform(), {0.5f, 0.5f}, {1400, 560}, {0, -260}),
          ShapeSprites::RadialGradient(Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0)), Color::White());
}

// The shoe's paint texture as free paint shows it: every texel of a part in the primer, the
// rest clear; the brush's colour replaces a texel as it stands.
void Prime(const content::ShoeObjects& built) {
    // Converted once to the texture's 8-bit format, outside the loop over all texels.
    const Color32 primer = Color32::From(kPrimer);
    for (auto& p : built.paintTexture->Pixels())
        if (p.a != 0) p = primer;
    // The loop wrote straight into the pixel array, so the texture has to be told that its whole
    // area changed.
    built.paintTexture->MarkAllDirty();
    // The mask goes and the paint texture becomes the main one, so the material shows the painted
    // colours directly. The change is made in the shared material, so whatever else holds that
    // material sees it too.
    for (MeshRenderer* r : built.renderers) {
        const MaterialPtr& m = r->sharedMaterial();
        m->SetMaskTexture(nullptr);
        m->SetMainTexture(built.paintTexture);
    }
    for (PaintableMesh* pm : built.paintables) {
        pm->ClearPaintOverride();
        pm->SetEnabled(true);
    }
    // The game's channel ratios mean nothing on free paint.
    if (built.counter) built.counter->SetEnabled(false);
}

// The track's radius is half the height, which gives round ends. The fill is inset by 6 on each
// side and its radius shrinks by the same 6 to keep the curves parallel: a bar 52 high has radius
// 26, its fill is 40 high with radius 20. Heights must stay above 12.
Slider* Bar(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos, Color fillColor) {
    RectTransform* rt = Box(name, parent, anchor, size, pos);
    const int radius = static_cast<int>(size.y * 0.5f);
    Decor(Fill("Track", rt), ShapeSprites::RoundedRect(radius), kTrack, true);
    RectTransform* area = Fill("Fill Area", rt, 6, 6, 6, 6);
    auto* fill =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Fill", area)->transform());
    fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Decor(fill, ShapeSprites::RoundedRect(radius - 6), fillColor, true);
    auto* s = rt->gameObject()->AddComponent<Slider>();
    s->SetFillRect(fill);
    s->SetTransition(Selectable::Transition::None);
    // Painting moves the bar, never a finger.
    s->SetInteractable(false);
    // Sets the empty bar without calling change listeners.
    s->SetValueWithoutNotify(0);
    return s;
}

// Stars along a bar at the given values, unlit; each object carries the Image that lights.
std::vector<Ref<GameObject>> StarsAlong(RectTransform* bar, const std::vector<float>& at, float size) {
    // Each value is used as the horizontal anchor, a fraction of the bar's width: 0.65 on a bar
    // 680 wide puts the star's centre 442 units from its left end.
    std::vector<Ref<GameObject>> stars;
    for (std::size_t i = 0; i < at.size(); ++i) {
        // The holder keeps the outline and the star together, the outline first so that it lies
        // behind. The inner star is what gets returned, so recolouring or scaling it leaves the
        // outline alone.
        RectTransform* holder = Box("StarHolder" + std::to_string(i), bar, {at[i], 0.5f}, Vec2(size), {0, 0});
        Decor(Box("Outline", holder, {0.5f, 0.5f}, Vec2(size * 1.22f), {0, 0}), ShapeSprites::Star(128),
              Color::White());
        RectTransform* s = Fill("Star" + std::to_string(i), holder);
        Decor(s, ShapeSprites::Star(128), Color(0.74f, 0.74f, 0.82f, 1.f));
        stars.emplace_back(s->gameObject());
    }
    return stars;
}

} // namespace

Stage BuildStage(Color top, Color bottom, float tilt) {
    auto& settings = RenderSettings::Current();
    settings.ambientSkyColor = {0.68f, 0.70f, 0.78f, 1.f};
    settings.ambientGroundColor = {0.38f, 0.35f, 0.38f, 1.f};
    Background(top, bottom);

    Stage s;
    GameObject* rig = GameObject::Create("Main Camera");
    rig->SetTag("MainCamera");
    rig->transform()->SetPosition(kStartMarker);
    rig->transform()->SetEulerAngles({tilt, 180.f, 0.f});
    Camera* main = StageCamera(rig);
    // The two masks are complements: this camera draws every layer but the brushes', the second
    // one draws that layer alone. A brush object left on another layer would be drawn here and
    // could sink into the shoe.
    main->SetCullingMask(~(1u << kBrushLayer));
    s.cameraAnimator = rig->AddComponent<Animator>(TiltAnimator());
    // Held off so that the tilt set above stays until a scene starts the animator.
    s.cameraAnimator->SetEnabled(false);
    s.primaryCamera = rig;
    GameObject* brushCam = GameObject::Create("BrushCamera", rig->transform());
    s.secondCamera = StageCamera(brushCam);
    // A higher depth than the main camera's makes the brushes' camera draw after it.
    s.secondCamera->SetDepth(1);
    s.secondCamera->SetCullingMask(1u << kBrushLayer);

    GameObject* light = GameObject::Create("Key Light");
    // The light points down and towards -z, the way the camera looks, so it falls on the side of
    // the shoe the player sees.
    light->transform()->SetRotation(LookRotation(glm::normalize(Vec3(0.35f, -0.7f, -0.65f))));
    light->AddComponent<Light>()->SetIntensity(0.95f);

    s.startMarker = GameObject::Create("CameraStart")->transform();
    // The same point the rig was placed at, so the move along the path begins without a jump.
    s.startMarker->SetPosition(kStartMarker);
    s.endMarker = GameObject::Create("CameraEnd")->transform();
    s.endMarker->SetPosition(kEndMarker);
    s.spawnPosition = GameObject::Create("SpawnPosition")->transform();
    s.spawnPosition->SetPosition(kShoePosition);
    // About two and a half seconds from the start marker to the end one.
    s.speed = glm::distance(kStartMarker, kEndMarker) / 2.5f;
    return s;
}

// The target picture is described here, but the shoe itself is built inside the prefab's function,
// each time that runs.
std::vector<Items> BuildItems(const std::vector<content::PrototypeItemDef>& defs,
                              const std::vector<std::vector<content::PaintColor>>& targetColors,
                              bool primerCounter) {
    std::vector<Items> items;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const content::PrototypeItemDef& def = defs[i];
        const content::ShoeKind kind = def.kind;
        const content::GeneratedShoe& shoe = content::ShoeOf(kind);
        content::LevelDef target;
        target.kind = def.kind;
        // Wraps round when there are fewer colour lists than items. Neither targetColors nor a
        // list in it may be empty, since both sizes are divisors. Three colours on a shoe of five
        // parts are dealt out as 0, 1, 2, 0, 1.
        const auto& colors = targetColors[i % targetColors.size()];
        for (std::size_t p = 0; p < shoe.parts.size(); ++p)
            target.partColors.push_back(colors[p % colors.size()]);
        // The target is captured by value because the picture may be drawn long after this pass of
        // the loop has ended.
        auto picture = content::MakeLazyPicture(content::kTargetPictureSize,
                                                [target] { return content::TargetPicture(target); });
        Items item;
        item.sneakerName = def.sneakerName;
        item.matchImage = picture->sprite;
        // Scales the whole shoe's count down to the reachable side: 100000 paintable texels would
        // become 42000. Otherwise a fully painted visible side would read as less than half done.
        item.MaxPaintablePixels = kShownShare * content::MaxPaintablePixels(shoe, content::kPaintTextureSize);
        // Captures the kind and looks the shoe up again when it runs, and holds the picture so
        // that it lives as long as the template does.
        item.item = MakePrefab(def.sneakerName, [kind, picture, primerCounter](Transform* parent) {
            const content::GeneratedShoe& shoe = content::ShoeOf(kind);
            const std::vector<Color> white(shoe.parts.size(), Color::White());
            content::ShoeObjects built = content::BuildShoeObjects(parent, shoe, white, true);
            built.root->transform()->SetLocalScale(Vec3(kShoeScale));
            Prime(built);
            if (primerCounter) {
                // Counts the texels still in the primer's colour, so the number falls as paint
                // covers them. It relies on Prime having filled the texture with the same kPrimer.
                auto* counter = built.root->AddComponent<ColorCounter>();
                counter->SetTexture(built.paintTexture);
                counter->SetColor(kPrimer);
            }
            World& w = World::Current();
            // A shoe built under the asset store does not ask for its target picture; one built
            // under another parent does, so pictures are requested for shoes put to use.
            if (parent != w.AssetStore()) w.Service<content::PicturesToDraw>().Want(picture, true);
            return built.root;
        });
        items.push_back(std::move(item));
    }
    return items;
}

Brushes BuildBrushes() {
    Brushes b;
    // One bristle material serves both brushes, so a single colour change shows on either, even
    // the one that is hidden.
    b.bristles.push_back(Material::Create(ShaderKind::Lit, Color::White(), "PrototypeBristles"));
    const MaterialPtr ferrule =
        Material::Create(ShaderKind::Lit, {0.74f, 0.76f, 0.80f, 1.f}, "PrototypeFerrule");
    auto make = [&](const char* name, float scale, Color handle) {
        GameObject* go = GameObject::Create(name);
        // The lean and the scale sit on this child, so the outer object can be moved to the touch
        // point without disturbing them.
        GameObject* model = GameObject::Create("BrushModel", go->transform());
        model->AddComponent<MeshFilter>()->mesh = content::BrushMesh();
        // The order counts: handle, bristles, ferrule, one for each section of the brush mesh.
        model->AddComponent<MeshRenderer>()->SetSharedMaterials(
            {Material::Create(ShaderKind::Lit, handle, std::string(name) + "Handle"), b.bristles[0],
             ferrule});
        // The handle leans up and towards the player, so the bristles show at the touch.
        model->transform()->SetLocalRotation(FromToRotation(kUp, glm::normalize(Vec3(-0.4f, 0.85f, 0.55f))));
        model->transform()->SetLocalScale(Vec3(scale));
        // Comes after the model is attached, so the layer reaches it as well.
        go->SetLayerRecursively(kBrushLayer);
        go->transform()->SetPosition({0, -100, 0}); // out of sight until the pointer first meets the shoe
        return go;
    };
    // The header's layer aside, the two differ in size and handle colour: 1.15 * 1.8 = 2.07
    // against 0.8 * 1.8 = 1.44.
    b.large = make("LargeBrush", 1.15f * kShoeScale, kAccent);
    b.small = make("SmallBrush", 0.8f * kShoeScale, kPink);
    b.small->SetActive(false);
    return b;
}

Paint BuildPaint(float radius, Color color) {
    Paint p;
    p.paintManager = GameObject::Create("PaintManager");
    p.hitSource = p.paintManager->AddComponent<HitBetween>();
    // The brush ray runs between these two objects. They are left unplaced here, and the source is
    // off, so nothing is painted before a scene enables it.
    p.hitSource->pointA = GameObject::Create("PaintRayStart")->transform();
    p.hitSource->pointB = GameObject::Create("PaintRayEnd")->transform();
    p.hitSource->SetEnabled(false);
    p.sphere = p.paintManager->AddComponent<PaintSphere>();
    p.sphere->SetRadius(radius);
    p.sphere->SetColor(color);
    p.sphere->SetBlendMode(PaintBlendMode::Replace);
    p.touchPoint = GameObject::Create("BrushTouchPoint");
    p.touchPoint->AddComponent<MeshFilter>()->mesh = content::TipMesh();
    // Starts in the sphere's colour and is returned in the struct, so that it can be recoloured
    // along with the bristles.
    p.touchPaint = Material::Create(ShaderKind::Unlit, color, "PrototypeTipPaint");
    p.touchPoint->AddComponent<MeshRenderer>()->SetSharedMaterials(
        {Material::Create(ShaderKind::Unlit, Color(1, 1, 1, 0.9f), "PrototypeTipRing"), p.touchPaint});
    p.touchPoint->SetActive(false);
    return p;
}

Hud BuildHud(const std::string& hint, const std::vector<float>& starsAt) {
    // Comes before the first text is made.
    LoadFontsOnce();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("PrototypeCanvas");
    canvasGo->AddComponent<Canvas>()->SetDrawDepth(50);
    Hud h;
    h.root = Fill("View", canvasGo->transform());

    h.restart = RoundButton("ButtonRestart", h.root, {0, 1}, {100, -110}, 120, kPanel, icons::kRetry, kInk);
    RectTransform* level = Box("LevelCountBG", h.root, {0.5f, 1}, {340, 96}, {0, -110});
    Decor(level, ShapeSprites::RoundedRect(48), kInk, true);
    h.levelCountText = Label<RichText>(level, "LevelCountText", "Level 1", 44, Color::White());

    RectTransform* card = Card("TargetCard", h.root, {0.5f, 1}, {960, 260}, {0, -320}, 40);
    // Measured from the card's left edge, the picture frame covers 15 to 235 and the name, hint
    // and bar 250 to 870. A wider frame would run into them.
    RectTransform* frame = Box("TargetFrame", card, {0, 0.5f}, {220, 220}, {125, 0});
    Decor(frame, ShapeSprites::RoundedRect(30), Color(0.93f, 0.94f, 0.98f, 1.f), true);
    h.matchImage = Fill("MatchImage", frame, 6, 6, 6, 6)->gameObject()->AddComponent<RawImage>();
    h.matchImage->SetRaycastTarget(false);
    h.sneakerNameText = AddLineText<RichText>(Box("SneakerName", card, {0, 1}, {620, 70}, {560, -52}), "", 46,
                                              kInk, TextAnchor::MiddleLeft);
    AddLineText(Box("Hint", card, {0, 1}, {620, 50}, {560, -108}), hint, 30, kMuted, TextAnchor::MiddleLeft);
    h.progressBar = Bar("ProgressBar", card, {0, 0}, {620, 52}, {560, 64}, kAccent);
    h.star = StarsAlong(static_cast<RectTransform*>(h.progressBar->transform()), starsAt, 62);

    // Both buttons carry the same icon, so their sizes, 130 and 96, tell the brushes apart.
    h.largeBrush =
        RoundButton("ButtonLargeBrush", h.root, {0, 0}, {100, 420}, 130, kPanel, icons::kBrush, kInk);
    h.smallBrush =
        RoundButton("ButtonSmallBrush", h.root, {0, 0}, {235, 420}, 96, kPanel, icons::kBrush, kInk);
    h.done = PillButton("DoneButton", h.root, {0.5f, 0}, {380, 124}, {90, 420}, kGreen, "DONE");
    h.done->gameObject()->SetActive(false);
    return h;
}

namespace {
void ShowBrushChoice(Button* chosen, Button* other) {
    for (Button* b : {chosen, other}) {
        // The listeners pass on what their references hold, which may be null once a button is
        // gone.
        if (!b) continue;
        const bool on = b == chosen;
        if (auto* face = dynamic_cast<Image*>(b->targetGraphic())) face->SetColor(on ? kAccent : kPanel);
        if (auto* icon = b->gameObject()->GetComponentInChildren<Text>())
            icon->SetColor(on ? Color::White() : kInk);
    }
}
} // namespace

void ShowBrushChoices(const Hud& hud) {
    // The listeners keep references to the buttons, not to the hud, which is a local in
    // BuildHudFor and gone before a press. They change colours only; the controller's own
    // listeners switch the brush.
    const Ref<Button> large = hud.largeBrush, small = hud.smallBrush;
    // Large is shown as chosen first, matching BuildBrushes, which leaves the small brush
    // inactive.
    ShowBrushChoice(hud.largeBrush, hud.smallBrush);
    hud.largeBrush->onClick.AddListener([large, small] { ShowBrushChoice(large.get(), small.get()); });
    hud.smallBrush->onClick.AddListener([large, small] { ShowBrushChoice(small.get(), large.get()); });
}

Button* InkPot(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size,
               content::PaintColor color) {
    const Color paint = content::PaintColorValue(color);
    RectTransform* rt = Box(name, parent, anchor, {size, size}, pos);
    // The pot's own Image is its paint: the controller reads the colour from it.
    Image* ink = AddImage(rt, ShapeSprites::Circle(128), paint);
    Decor(Fill("Rim", rt), ShapeSprites::Ring(128, 14), kPanel);
    Decor(Fill("Lip", rt, 12, 12, 12, 12), ShapeSprites::Ring(128, 8), Darker(paint, 0.82f));
    Decor(Box("Gloss", rt, {0.34f, 0.68f}, Vec2(size * 0.22f), {0, 0}), ShapeSprites::Circle(64),
          Color(1, 1, 1, 0.5f));
    // Children draw over their parent: the pot's depth is an outer ring, not a shadow under it.
    Decor(Fill("Edge", rt, -4, -4, -4, -4), ShapeSprites::Ring(128, 6), WithAlpha(kShade, 0.18f));
    auto* b = rt->gameObject()->AddComponent<Button>();
    // The paint itself is the button's graphic; the rings and the gloss are decoration laid over
    // it.
    b->SetTargetGraphic(ink);
    b->SetPressScale(0.9f);
    return b;
}

// Half the height is added so that the rack's lower edge stays 60 units above the screen's bottom
// at any size: 300 high puts the centre at 210.
RectTransform* PotRack(Transform* parent, Vec2 size) {
    return Card("PotRack", parent, {0.5f, 0}, size, {0, 60 + size.y * 0.5f}, 60);
}

// Later siblings draw on top, so build this after whatever it has to cover under the same parent.
MatchPanel BuildMatchPanel(Transform* parent) {
    MatchPanel m;
    RectTransform* root = Fill("MatchPercentagePanel", parent);
    // The dim takes every press meant for what lies under the panel.
    AddImage(root, nullptr, WithAlpha(kShade, 0.55f));
    RectTransform* card = Card("MatchCard", root, {0.5f, 0.5f}, {900, 1180}, {0, 40}, 56);
    AddLineText(Box("Title", card, {0.5f, 1}, {800, 90}, {0, -90}), "HOW CLOSE?", 64, kInk);
    RectTransform* frame = Box("PictureFrame", card, {0.5f, 1}, {520, 520}, {0, -420});
    Decor(frame, ShapeSprites::RoundedRect(40), Color(0.93f, 0.94f, 0.98f, 1.f), true);
    m.matchImage = Decor(Fill("MatchPanelMatchImage", frame, 16, 16, 16, 16), nullptr, Color::White());
    m.matchImage->SetPreserveAspect(true);
    m.bar = Bar("MatchPercentageProgressBar", card, {0.5f, 1}, {680, 60}, {0, -760}, kGold);
    // The last star is centred on the bar's right end, so half of it sticks out.
    m.stars = StarsAlong(static_cast<RectTransform*>(m.bar->transform()), {0.33f, 0.65f, 1.f}, 86);
    m.label = AddLineText<RichText>(Box("MatchPercentText", card, {0.5f, 1}, {700, 100}, {0, -870}),
                                    "Match 0%", 70, kAccent);
    // From the card's centre this button spans -365 to -35 and the next one -30 to 370, a gap of 5
    // units. Widening either means moving it too.
    m.restart = PillButton("ButtonRetry", card, {0.5f, 0}, {330, 120}, {-200, 130}, kBlue, "RETRY");
    m.next = PillButton("ButtonNextShoe", card, {0.5f, 0}, {400, 120}, {170, 130}, kGreen, "NEXT SHOE");
    // The root is handed out, not the card, so showing or hiding the panel takes the dim with it.
    m.panel = root->gameObject();
    m.panel->SetActive(false);
    return m;
}

prototypes::PotPainter* AddPotPainter(GameObject* controls, const Paint& paint, const Brushes& brushes,
                                      std::vector<Ref<GameObject>> pots) {
    auto* painter = controls->AddComponent<prototypes::PotPainter>();
    painter->hitSource = paint.hitSource;
    painter->sphere = paint.sphere;
    // Copies the list of bristles, then adds the touch paint, so the painter recolours brush and
    // touch ring together while the Brushes struct stays as it was.
    painter->paintShown = brushes.bristles;
    painter->paintShown.push_back(paint.touchPaint);
    painter->pots = std::move(pots);
    painter->touchPoint = paint.touchPoint;
    // With only the shoe's layer tested, the brush held over the shoe cannot stop the ray.
    painter->layerMask = kShoeLayerMask;
    return painter;
}

} // namespace scenes::prototype
