#include "scenes/GameScene.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "analytics/SDKManager.h"
#include "content/assembly/ContentPictures.h"
#include "platform/ui/UiBuild.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/ShoeStage.h"
#include "content/tables/Catalog.h"
#include "core/Brush.h"
#include "core/ColorButton.h"
#include "core/GameManager.h"
#include "core/Stars.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/EventLog.h"
#include "platform/animation/Animator.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/path/BezierPath.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/World.h"
#include "platform/social_sdk/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "scene_controls/BrushFollower.h"

using namespace engine;
using newScripts::GameManager;

// ============================================================================================
// Content: colour assets, the categories and levels of the content tables, their pictures
// ============================================================================================

ColorInformationsPtr ColorAsset(selectColors color) {
    static std::map<int, ColorInformationsPtr> assets;
    auto& a = assets[static_cast<int>(color)];
    if (!a) a = std::make_shared<ColorInformations>(color);
    return a;
}

// A picture the game holds from the start (a sprite of its final size, clear until drawn) and
// that the content draws only once something shows it: drawing one may generate a shoe first,
// which is too slow to do for every level and icon while the scene loads.
struct LazyPicture {
    SpritePtr sprite;
    std::function<SpritePtr()> draw;
    bool queued = false;
    bool drawn = false;
};

namespace {

// Until a picture is wanted its sprite shows a clear texture shared by every picture of its
// size, so the catalogue costs no texture memory per level.
TexturePtr ClearTexture(int size) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->Fill({0, 0, 0, 0});
    return texture;
}

LazyPicturePtr MakeLazyPicture(int size, std::function<SpritePtr()> draw) {
    static std::map<int, TexturePtr> clear;
    auto& shared = clear[size];
    if (!shared) shared = ClearTexture(size);
    auto picture = std::make_shared<LazyPicture>();
    picture->sprite = Sprite::Create(shared);
    picture->draw = std::move(draw);
    return picture;
}

// Draws the wanted pictures at the start of a frame. Never inside a scene build or a prefab's
// recipe: the snapshot rig's renderers would not be enabled yet and the picture would come out
// empty. A level's target picture is wanted with its live copy and drawn at the next frame;
// pictures that can wait (icons) are drawn one a frame after those, since each may generate
// a shoe of its own.
class PicturesToDraw : public WorldService {
  public:
    ~PicturesToDraw() override {
        // This world will not draw them; another one may still be asked to.
        for (auto* queue : {&urgent_, &later_})
            for (auto& p : *queue)
                p->queued = false;
    }
    void Want(const LazyPicturePtr& picture, bool urgent) {
        if (!picture || picture->queued || picture->drawn) return;
        picture->queued = true;
        // A texture of its own from now on: the match panel takes the texture itself when the
        // level starts, before the picture is drawn into it.
        const Texture2D& shared = *picture->sprite->texture;
        picture->sprite->texture = ClearTexture(shared.width());
        (urgent ? urgent_ : later_).push_back(picture);
    }
    void DeliverEvents() override {
        auto work = std::move(urgent_);
        urgent_.clear();
        if (!later_.empty()) {
            work.push_back(later_.front());
            later_.erase(later_.begin());
        }
        for (auto& p : work)
            Draw(*p);
    }

  private:
    static void Draw(LazyPicture& p) {
        p.queued = false;
        p.drawn = true;
        const SpritePtr drawn = p.draw ? p.draw() : nullptr;
        Texture2D& into = *p.sprite->texture;
        if (!drawn || !drawn->texture || drawn->texture->width() != into.width() ||
            drawn->texture->height() != into.height()) {
            Log::Line("GameScene: a picture could not be drawn; it stays blank");
            return;
        }
        into.SetPixels(drawn->texture->Pixels());
        into.name = drawn->texture->name;
        p.sprite->name = drawn->name;
    }
    std::vector<LazyPicturePtr> urgent_, later_;
};

// The "FlickAlphaValue" clip: the part's primer glows towards its colour twice, so the player
// sees which part the chosen colour paints.
AnimatorControllerDef PartAnimator(const MaterialPtr& material, Color partColor) {
    const Color primer = material->primerColor();
    const Color glow = Color::Lerp(primer, partColor, 0.55f);
    AnimationClip flick;
    flick.name = "FlickAlphaValue";
    flick.tracks.push_back(AnimationTrack::Color(
        nullptr, [material](Color c) { material->SetPrimerColor(c); },
        AnimationCurve::Colors({{0.f, primer}, {0.15f, glow}, {0.3f, primer}, {0.45f, glow}, {0.6f, primer}},
                               CurveInterpolation::Smooth)));
    AnimatorControllerDef def;
    def.states.push_back({"Idle", AnimationClip{"Idle", false, 0.f, {}}, 1.f, {}});
    def.states.push_back({"FlickAlphaValue", flick, 1.f, {{"Idle", "", true, true}}});
    def.defaultState = "Idle";
    return def;
}

// The finished shoe for display (victory screen, new-shoe popup, level previews): the level's
// colours, no paint components, turned like the live copy on the stage.
PrefabPtr DisplayPrefab(const content::LevelDef& def, const std::string& name) {
    return MakePrefab(name, [def, name](Transform* parent) {
        auto shown = content::BuildShoeObjects(parent, content::ShoeOf(def.kind), content::LevelColors(def),
                                               false, name);
        shown.root->transform()->SetLocalEulerAngles({0, content::kShoeStageYawDegrees, 0});
        return shown.root;
    });
}

// The shoe is generated the first time the template or a copy is built, not when the
// catalogue is made.
PrefabPtr LevelPrefab(const content::LevelDef& def) {
    const std::string name = "Level_" + content::LevelKeyName(def);
    auto display = DisplayPrefab(def, name + "_Display");
    auto picture =
        MakeLazyPicture(content::kTargetPictureSize, [def] { return content::TargetPicture(def); });
    return MakePrefab(name, [def, name, display, picture](Transform* parent) {
        World& w = World::Current();
        const std::vector<Color> colors = content::LevelColors(def);
        auto shoe = content::BuildShoeObjects(parent, content::ShoeOf(def.kind), colors, true, name);
        auto* level = shoe.root->AddComponent<Levels>();
        level->ID = def.ID;
        level->typeOfShoes = def.kind;
        level->ValueEarn = def.valueEarn;
        level->BonusForFirstComplete = def.bonusForFirstComplete;
        level->AutoUnlock = def.autoUnlock;
        level->shoes3D = display;
        level->matchImage = picture->sprite;
        level->UIMaterial = Material::Create(ShaderKind::Lit, Color::White(), "LevelPreview");
        for (std::size_t i = 0; i < shoe.parts.size(); ++i) {
            // The content check gives every part a colour; a missing one is painted white, as
            // BuildShoeObjects shows it.
            const selectColors c = i < def.partColors.size() ? def.partColors[i] : selectColors::White;
            shoe.parts[i]->AddComponent<Animator>(
                PartAnimator(shoe.renderers[i]->sharedMaterial(), content::PaintColorValue(c)));
            level->part.push_back({shoe.parts[i]->name(), ColorAsset(c), shoe.paintables[i], shoe.paths[i],
                                   0.f, false, nullptr});
        }
        // Only a live copy is shown; the template is read for its values.
        if (parent != w.AssetStore()) w.Service<PicturesToDraw>().Want(picture, true);
        return shoe.root;
    });
}

} // namespace

const GameSceneContent& DefaultGameContent() {
    static const GameSceneContent game = [] {
        GameSceneContent c;
        for (const content::CategoryDef& def : content::Categories()) {
            auto cat = std::make_shared<Categorie>(def.assetName);
            cat->typeOfShoes = def.kind;
            cat->Price = def.price;
            cat->multiplicator = def.multiplicator;
            cat->AutoUnlock = def.autoUnlock;
            for (bool locked : {false, true}) {
                auto icon = MakeLazyPicture(content::kCategoryIconSize,
                                            [def, locked] { return content::CategoryIcon(def, locked); });
                (locked ? cat->IconCategorieLock : cat->IconCategorieUnlock) = icon->sprite;
                c.shopPictures.push_back(std::move(icon));
            }
            for (const content::LevelDef& level : def.levels)
                cat->levels.emplace_back(LevelPrefab(level));
            c.categories.push_back(std::move(cat));
        }
        return c;
    }();
    return game;
}

// ============================================================================================
// The scene
// ============================================================================================

namespace {

// ---- small meshes of the brush rig ----------------------------------------------------------

// A surface of revolution about +y through the (radius, height) profile, as one submesh.
void Lathe(Mesh& m, const std::vector<Vec2>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec2& p : profile)
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * glm::pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            m.positions.emplace_back(p.x * std::cos(a), p.y, p.x * std::sin(a));
            m.uvs.emplace_back(static_cast<float>(s) / static_cast<float>(segments), 0.f);
        }
    std::vector<std::uint32_t> tris;
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + r * ring + s, b = a + 1, c = a + ring, d = c + 1;
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
    m.submeshes.push_back(std::move(tris));
}

MeshPtr BrushMesh() {
    static MeshPtr& mesh = *new MeshPtr([] {
        auto m = std::make_shared<Mesh>();
        m->name = "Brush";
        // Handle, then bristles (the coloured submesh, index 1), then the metal ferrule.
        Lathe(*m, {{0.f, 0.92f}, {0.028f, 0.9f}, {0.034f, 0.6f}, {0.05f, 0.3f}, {0.045f, 0.2f}, {0.0f, 0.2f}},
              18);
        Lathe(*m, {{0.046f, 0.1f}, {0.05f, 0.06f}, {0.04f, 0.02f}, {0.016f, 0.f}, {0.f, -0.005f}}, 18);
        Lathe(*m, {{0.0f, 0.2f}, {0.047f, 0.2f}, {0.05f, 0.17f}, {0.05f, 0.1f}, {0.0f, 0.1f}}, 18);
        m->RecalculateNormals();
        return m;
    }());
    return mesh;
}

MeshPtr TipMesh() {
    static MeshPtr& mesh = *new MeshPtr([] {
        auto m = std::make_shared<Mesh>();
        m->name = "BrushTip";
        const float r = content::kBrushRadius;
        Lathe(*m, {{r * 0.72f, 0.f}, {r, 0.f}}, 32);         // the ring
        Lathe(*m, {{0.f, 0.001f}, {r * 0.62f, 0.001f}}, 32); // the paint dot, index 1
        m->RecalculateNormals();
        return m;
    }());
    return mesh;
}

// ---- UI helpers ------------------------------------------------------------------------------

const Color kInk{0.16f, 0.17f, 0.27f, 1.f};
const Color kPanel{1.f, 1.f, 1.f, 1.f};
const Color kAccent{0.39f, 0.33f, 0.98f, 1.f};
const Color kGreen{0.20f, 0.78f, 0.42f, 1.f};
const Color kGold{1.f, 0.78f, 0.16f, 1.f};

RectTransform* Rect_(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos,
                     Vec2 pivot = {0.5f, 0.5f}) {
    return engine::uibuild::NewRect(name, parent, anchor, pivot, size, pos);
}

RectTransform* Stretch(const std::string& name, Transform* parent, float l = 0, float b = 0, float r = 0,
                       float t = 0) {
    return engine::uibuild::NewStretched(name, parent, l, b, r, t);
}

using engine::uibuild::AddImage;

// The game's labels are single lines that may run past their box rather than wrap.
template <typename T = Text>
T* AddLineText(RectTransform* rt, const std::string& text, float size, Color color,
           TextAnchor align = TextAnchor::MiddleCenter) {
    T* t = engine::uibuild::AddText<T>(rt, text, size, color, align);
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return t;
}

// A label filling its parent.
template <typename T = Text>
T* Label(Transform* parent, const std::string& name, const std::string& text, float size, Color color,
         TextAnchor align = TextAnchor::MiddleCenter) {
    return AddLineText<T>(Stretch(name, parent), text, size, color, align);
}

// Icons are code points of the icon font, drawn through the text font's fallback.
std::string Icon(std::uint32_t cp) {
    std::string s;
    if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}
constexpr std::uint32_t kIconRetry = 0xf01e, kIconMobile = 0xf10b, kIconRandom = 0xf074, kIconGrid = 0xf009,
                        kIconCart = 0xf07a, kIconPlay = 0xf04b, kIconFilm = 0xf008;

Button* RoundButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size,
                    Color color, const std::string& icon, Color iconColor) {
    RectTransform* rt = Rect_(name, parent, anchor, {size, size}, pos);
    RectTransform* shadow = Rect_("Shadow", rt, {0.5f, 0.5f}, {size, size}, {0, -8});
    AddImage(shadow, ShapeSprites::Circle(128), Color(0, 0, 0, 0.18f))->SetRaycastTarget(false);
    auto* face = AddImage(Stretch("Face", rt), ShapeSprites::Circle(128), color);
    face->SetRaycastTarget(false);
    auto* hit = AddImage(rt, ShapeSprites::Circle(128), Color(1, 1, 1, 0));
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    b->SetPressScale(0.9f);
    (void)hit;
    if (!icon.empty()) Label(rt, "Icon", icon, size * 0.46f, iconColor);
    return b;
}

Button* PillButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos, Color color,
                   const std::string& text, Text** label = nullptr) {
    RectTransform* rt = Rect_(name, parent, anchor, size, pos);
    auto* shadow = AddImage(Rect_("Shadow", rt, {0.5f, 0.5f}, size, {0, -10}), ShapeSprites::RoundedRect(48),
                            Color(0, 0, 0, 0.2f), true);
    shadow->SetRaycastTarget(false);
    auto* face = AddImage(rt, ShapeSprites::RoundedRect(48), color, true);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    b->SetPressScale(0.94f);
    auto* t = Label(rt, "Label", text, size.y * 0.42f, Color::White());
    t->SetShadow(Color(0, 0, 0, 0.25f), {0, -4});
    if (label) *label = t;
    return b;
}

// The "selected" look: the button swells a little and its ring shows.
AnimatorControllerDef ColorButtonAnimator() {
    AnimationClip normal{"Normal", false, 0.f, {}};
    normal.tracks.push_back(AnimationTrack::LocalScale(AnimationCurve::Vectors({{0.f, Vec3(0)}}), "Ring"));
    normal.tracks.push_back(AnimationTrack::LocalScale(AnimationCurve::Vectors({{0.f, Vec3(1)}})));
    AnimationClip selected{"Selected", false, 0.f, {}};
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

void LoadFontsOnce() {
    if (Font::Default()) return;
    std::string error;
    if (!Font::LoadDefaults(error)) Log::Line("GameScene: " + error + "; labels are not drawn");
}

ParticleSystem* Particles(GameObject* go, const ParticleSystemDef& def, Color materialColor) {
    auto* ps = go->AddComponent<ParticleSystem>(def);
    auto* r = go->AddComponent<ParticleSystemRenderer>();
    r->SetSharedMaterial(Material::Create(ShaderKind::Particles, materialColor, go->name()));
    return ps;
}

} // namespace

void BuildGameScene(const GameSceneContent& content) {
    LoadFontsOnce();
    // Made now, not on first use in the middle of a frame: services join a world between frames.
    World& world = World::Current();
    world.Service<PicturesToDraw>();
    world.Service<HapticsService>();
    world.Service<EventLog>();
    world.Service<AnalyticsSdk>();
    world.Service<SocialSdk>();
    auto& settings = RenderSettings::Current();
    settings.ambientSkyColor = {0.66f, 0.68f, 0.76f, 1.f};
    settings.ambientGroundColor = {0.36f, 0.33f, 0.36f, 1.f};

    // ---- the analytics manager first: its start-up runs before the controller's ----
    GameObject::Create("SDKManager")->AddComponent<SDKManager>();

    // ---- 3D: camera, light, stage ----
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0.f, 1.6f, 6.6f});
    camGo->transform()->SetEulerAngles({12.f, 180.f, 0.f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(38.f);
    cam->SetNearClipPlane(0.1f);
    cam->SetFarClipPlane(60.f);
    cam->SetClearFlags(CameraClearFlags::Depth);

    GameObject* lightGo = GameObject::Create("Key Light");
    lightGo->transform()->SetRotation(LookRotation(glm::normalize(Vec3(0.4f, -0.7f, -0.6f))));
    lightGo->AddComponent<Light>()->SetIntensity(0.9f);

    GameObject* stage = GameObject::Create("ContainerLevel");
    stage->transform()->SetPosition(content::kShoeStagePosition);
    stage->transform()->SetEulerAngles({0.f, content::kShoeStageYawDegrees, 0.f});
    GameObject* victorySpot = GameObject::Create("Position3DShoes");
    victorySpot->transform()->SetPosition(content::kShoeStagePosition + Vec3(0, 0.35f, 0));

    // ---- the brush rig ----
    GameObject* brushGo = GameObject::Create("Brush");
    brushGo->SetTag("Brush");
    brushGo->transform()->SetPosition({1.2f, -0.4f, 1.4f});
    GameObject* hitGo = GameObject::Create("HitSource");
    auto* pointA = GameObject::Create("HitPointA");
    auto* pointB = GameObject::Create("HitPointB");
    auto* hit = hitGo->AddComponent<HitBetween>();
    hit->pointA = pointA->transform();
    hit->pointB = pointB->transform();
    auto* sphere = hitGo->AddComponent<PaintSphere>();
    sphere->SetRadius(content::kBrushRadius);
    sphere->SetColor(kMaskPaintedColor);
    sphere->SetBlendMode(PaintBlendMode::Replace);
    hit->SetEnabled(false);

    GameObject* visualGo = GameObject::Create("VisualBrush");
    auto* brushModel = GameObject::Create("BrushModel", visualGo->transform());
    brushModel->AddComponent<MeshFilter>()->mesh = BrushMesh();
    auto* brushRenderer = brushModel->AddComponent<MeshRenderer>();
    brushModel->transform()->SetLocalScale(Vec3(1.5f));
    brushRenderer->SetSharedMaterials(
        {Material::Create(ShaderKind::Lit, kAccent, "BrushHandle"),
         Material::Create(ShaderKind::Lit, Color::White(), "BrushBristles"),
         Material::Create(ShaderKind::Lit, {0.72f, 0.74f, 0.78f, 1.f}, "BrushFerrule")});
    ParticleSystemDef drops;
    drops.main.loop = true;
    drops.main.startLifetime = MinMaxCurve(0.25f, 0.45f);
    drops.main.startSpeed = MinMaxCurve(0.3f, 0.8f);
    drops.main.startSize = MinMaxCurve(0.025f, 0.05f);
    drops.main.gravityModifier = 0.3f;
    drops.main.simulationSpace = ParticleSystemSimulationSpace::World;
    drops.main.playOnAwake = false;
    drops.emission.rateOverTime = 0;
    drops.shape.radius = 0.03f;
    auto* dropsGo = GameObject::Create("BrushDroplets", visualGo->transform());
    auto* brushDroplets = Particles(dropsGo, drops, Color::White());
    auto* visualBrush = visualGo->AddComponent<Brush>();
    visualBrush->m_renderer = brushRenderer;
    visualBrush->m_particleSystem = brushDroplets;

    GameObject* tipGo = GameObject::Create("BrushTouchPoint");
    tipGo->AddComponent<MeshFilter>()->mesh = TipMesh();
    auto* tipRenderer = tipGo->AddComponent<MeshRenderer>();
    tipRenderer->SetSharedMaterials({Material::Create(ShaderKind::Unlit, Color(1, 1, 1, 0.9f), "TipRing"),
                                     Material::Create(ShaderKind::Unlit, Color::White(), "TipPaint")});
    tipGo->SetActive(false);

    ParticleSystemDef spray;
    spray.main.loop = true;
    spray.main.startLifetime = MinMaxCurve(0.2f, 0.35f);
    spray.main.startSpeed = MinMaxCurve(0.4f, 1.2f);
    spray.main.startSize = MinMaxCurve(0.02f, 0.045f);
    spray.main.simulationSpace = ParticleSystemSimulationSpace::World;
    spray.main.playOnAwake = false;
    spray.main.maxParticles = 200;
    spray.emission.rateOverTime = 45;
    spray.shape.shapeType = ParticleSystemShapeType::Hemisphere;
    spray.shape.radius = content::kBrushRadius * 0.6f;
    auto* sprayGo = GameObject::Create("PaintParticles");
    auto* paintParticles = Particles(sprayGo, spray, Color::White());

    GameObject* dragGo = GameObject::Create("BrushDragObject");
    dragGo->SetActive(false);

    auto* follower = brushGo->AddComponent<BrushFollower>();
    follower->hitSource = hit;
    follower->pointA = pointA->transform();
    follower->pointB = pointB->transform();
    follower->tip = tipGo->transform();
    follower->visual = visualGo->transform();
    follower->spray = paintParticles;
    follower->reach = content::kBrushReach;

    GameObject* confetti = GameObject::Create("Confetti");
    confetti->transform()->SetPosition(content::kShoeStagePosition + Vec3(0, 2.6f, 0.4f));
    confetti->transform()->SetEulerAngles({90.f, 0.f, 0.f});
    const std::array<std::pair<Color, Color>, 3> confettiColors = {{
        {{1.f, 0.3f, 0.45f, 1.f}, {1.f, 0.85f, 0.2f, 1.f}},
        {{0.3f, 0.6f, 1.f, 1.f}, {0.45f, 1.f, 0.6f, 1.f}},
        {{0.8f, 0.4f, 1.f, 1.f}, {1.f, 0.6f, 0.2f, 1.f}},
    }};
    for (std::size_t i = 0; i < confettiColors.size(); ++i) {
        ParticleSystemDef c;
        c.main.loop = false;
        c.main.duration = 1.5f;
        c.main.startLifetime = MinMaxCurve(1.6f, 2.6f);
        c.main.startSpeed = MinMaxCurve(1.5f, 3.5f);
        c.main.startSize = MinMaxCurve(0.05f, 0.1f);
        c.main.startColor = MinMaxGradient(confettiColors[i].first, confettiColors[i].second);
        c.main.gravityModifier = 0.25f;
        c.main.simulationSpace = ParticleSystemSimulationSpace::World;
        c.main.maxParticles = 300;
        c.emission.rateOverTime = 0;
        c.emission.bursts = {{0.f, 70}, {0.4f, 40}};
        c.shape.shapeType = ParticleSystemShapeType::Cone;
        c.shape.angle = 40;
        c.shape.radius = 1.2f;
        c.randomSeed = 11 + i;
        Particles(GameObject::Create("ConfettiBurst" + std::to_string(i), confetti->transform()), c,
                  Color::White());
    }
    confetti->SetActive(false);

    // ---- the UI ----
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    // The background sits under the 3D camera, which clears only depth.
    GameObject* bgCanvasGo = GameObject::CreateWith<RectTransform>("BackgroundCanvas");
    bgCanvasGo->AddComponent<Canvas>()->SetDrawDepth(-10);
    auto* bgPanel = AddImage(Stretch("BgPanel", bgCanvasGo->transform()), nullptr, Color::White());
    bgPanel->SetRaycastTarget(false);
    std::vector<SpritePtr> backgrounds = {
        ShapeSprites::VerticalGradient({0.80f, 0.86f, 1.f, 1.f}, {0.97f, 0.90f, 0.96f, 1.f}),
        ShapeSprites::VerticalGradient({1.f, 0.93f, 0.80f, 1.f}, {0.99f, 0.97f, 0.93f, 1.f}),
        ShapeSprites::VerticalGradient({0.78f, 0.95f, 0.92f, 1.f}, {0.93f, 0.97f, 1.f, 1.f}),
        ShapeSprites::VerticalGradient({0.93f, 0.85f, 1.f, 1.f}, {1.f, 0.93f, 0.90f, 1.f}),
    };
    bgPanel->SetSprite(backgrounds[0]);
    // A soft floor glow under the shoe.
    auto* glow =
        AddImage(Rect_("FloorGlow", bgCanvasGo->transform(), {0.5f, 0.5f}, {1300, 520}, {0, -240}),
                 ShapeSprites::RadialGradient(Color(1, 1, 1, 0.75f), Color(1, 1, 1, 0)), Color::White());
    glow->SetRaycastTarget(false);

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("GameCanvas");
    canvasGo->AddComponent<Canvas>()->SetDrawDepth(50);
    Transform* ui = canvasGo->transform();
    RectTransform* gameView = Stretch("GameView", ui);

    // Top bar: haptics and retry on the left, the level label in the middle, coins on the right.
    Button* hapticToggle = RoundButton("ButtonHaptic", gameView, {0, 1}, {100, -110}, 120, Color::White(),
                                       Icon(kIconMobile), kInk);
    auto* hapticOff =
        AddImage(Rect_("HapticDisable", hapticToggle->transform(), {0.5f, 0.5f}, {96, 14}, {0, 0}),
                 ShapeSprites::RoundedRect(7), Color(0.95f, 0.25f, 0.3f, 1.f), true);
    hapticOff->transform()->SetLocalEulerAngles({0, 0, 45});
    hapticOff->SetRaycastTarget(false);
    hapticOff->gameObject()->SetActive(false);
    Button* retryButton = RoundButton("ButtonRetry", gameView, {0, 1}, {240, -110}, 120, Color::White(),
                                      Icon(kIconRetry), kInk);

    RectTransform* levelBg = Rect_("LevelCountBG", gameView, {0.5f, 1}, {340, 96}, {0, -110});
    AddImage(levelBg, ShapeSprites::RoundedRect(48), kInk, true)->SetRaycastTarget(false);
    auto* levelText = Label<RichText>(levelBg, "LevelCountText", "LEVEL  1", 44, Color::White());
    levelBg->gameObject()->SetActive(false);

    RectTransform* coinGo = Rect_("CoinGo", gameView, {1, 1}, {260, 96}, {-170, -110});
    AddImage(coinGo, ShapeSprites::RoundedRect(48), Color(1, 1, 1, 0.95f), true)->SetRaycastTarget(false);
    RectTransform* coinIcon = Rect_("CoinIcon", coinGo, {0, 0.5f}, {84, 84}, {48, 0});
    AddImage(coinIcon, ShapeSprites::Circle(128), kGold)->SetRaycastTarget(false);
    AddImage(Rect_("CoinInner", coinIcon, {0.5f, 0.5f}, {58, 58}, {0, 0}), ShapeSprites::Ring(128, 14),
             Color(0.93f, 0.6f, 0.08f, 1.f))
        ->SetRaycastTarget(false);
    auto* coinsText =
        AddLineText<RichText>(Rect_("CoinsText", coinGo, {0, 0.5f}, {160, 96}, {180, 0}), "0", 46, kInk);

    // The match panel: the target picture, the match bar and its three stars.
    RectTransform* matchPanel = Rect_("MatchPanel", gameView, {0.5f, 1}, {960, 250}, {0, -300});
    AddImage(Rect_("Shadow", matchPanel, {0.5f, 0.5f}, {1008, 298}, {0, -12}),
             ShapeSprites::SoftShadow(40, 24), Color(0.2f, 0.2f, 0.45f, 0.22f), true)
        ->SetRaycastTarget(false);
    AddImage(Stretch("Face", matchPanel), ShapeSprites::RoundedRect(40), kPanel, true)
        ->SetRaycastTarget(false);
    RectTransform* picFrame = Rect_("TargetFrame", matchPanel, {0, 0.5f}, {220, 220}, {125, 0});
    AddImage(picFrame, ShapeSprites::RoundedRect(30), Color(0.93f, 0.94f, 0.98f, 1.f), true)
        ->SetRaycastTarget(false);
    auto* matchImage =
        Stretch("MatchSneakerImage", picFrame, 6, 6, 6, 6)->gameObject()->AddComponent<RawImage>();
    matchImage->SetRaycastTarget(false);
    AddLineText(Rect_("MatchTitle", matchPanel, {0, 1}, {600, 70}, {560, -58}), "MATCH THE LOOK", 40, kInk,
            TextAnchor::MiddleLeft);
    RectTransform* barBack = Rect_("ProgressBarBack", matchPanel, {0, 0}, {620, 56}, {560, 78});
    AddImage(barBack, ShapeSprites::RoundedRect(28), Color(0.88f, 0.89f, 0.94f, 1.f), true)
        ->SetRaycastTarget(false);
    RectTransform* barFillRt = Stretch("ProgressBarInGame", barBack, 6, 6, 6, 6);
    auto* barFill = AddImage(
        barFillRt, ShapeSprites::HorizontalGradient({0.55f, 0.45f, 1.f, 1.f}, {1.f, 0.42f, 0.7f, 1.f}),
        Color::White());
    barFill->SetType(Image::Type::Filled);
    barFill->SetFillMethod(Image::FillMethod::Horizontal);
    barFill->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
    barFill->SetFillAmount(0);
    barFill->SetRaycastTarget(false);
    barFillRt->gameObject()->SetActive(false);
    std::vector<Ref<Stars>> stars;
    const float starAt[3] = {0.3f, 0.675f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        RectTransform* s = Rect_("Star" + std::to_string(i), barBack, {starAt[i], 0.5f}, {78, 78}, {0, 0});
        AddImage(Rect_("Outline", s, {0.5f, 0.5f}, {92, 92}, {0, 0}), ShapeSprites::Star(128), Color::White())
            ->SetRaycastTarget(false);
        auto* img = AddImage(Stretch("Fill", s), ShapeSprites::Star(128), Color(0.72f, 0.73f, 0.8f, 1.f));
        img->SetRaycastTarget(false);
        auto* star = s->gameObject()->AddComponent<Stars>();
        star->image = img;
        stars.emplace_back(star);
    }

    // Side buttons: the level popup, the shop (with its new-item badge) and a random level.
    Button* buttonShowLevel = RoundButton("ButtonShowLevel", gameView, {1, 0}, {-100, 760}, 124,
                                          Color::White(), Icon(kIconGrid), kAccent);
    Button* buttonShop = RoundButton("ButtonOpenShop", gameView, {1, 0}, {-100, 610}, 124, Color::White(),
                                     Icon(kIconCart), kAccent);
    auto* iconNew = AddImage(Rect_("IconNew", buttonShop->transform(), {1, 1}, {44, 44}, {-12, -12}),
                             ShapeSprites::Circle(64), Color(1.f, 0.28f, 0.35f, 1.f));
    iconNew->SetRaycastTarget(false);
    Label(iconNew->transform(), "Mark", "!", 30, Color::White());
    Button* buttonRandom = RoundButton("ButtonPlayRandomLevel", gameView, {1, 0}, {-100, 460}, 124, kAccent,
                                       Icon(kIconRandom), Color::White());

    // The colour panel along the bottom: one round button per colour; a level shows its own.
    RectTransform* colorPanel = Rect_("ColorPanel", gameView, {0.5f, 0}, {1000, 220}, {0, 190});
    AddImage(Rect_("Shadow", colorPanel, {0.5f, 0.5f}, {1048, 268}, {0, -12}),
             ShapeSprites::SoftShadow(60, 24), Color(0.2f, 0.2f, 0.45f, 0.22f), true)
        ->SetRaycastTarget(false);
    AddImage(Stretch("Face", colorPanel), ShapeSprites::RoundedRect(60), kPanel, true)
        ->SetRaycastTarget(false);
    RectTransform* colorRow = Stretch("Buttons", colorPanel, 20, 10, 20, 10);
    auto* grid = colorRow->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({118, 118});
    grid->SetSpacing({4, 0});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    std::vector<Ref<ColorButton>> colorButtons;
    for (selectColors c : content::ColorPanel()) {
        const std::string name = "ColorButton_" + std::string(content::PaintColorName(c));
        RectTransform* rt = Rect_(name, colorRow, {0.5f, 0.5f}, {118, 118}, {0, 0});
        RectTransform* ring = Rect_("Ring", rt, {0.5f, 0.5f}, {118, 118}, {0, 0});
        AddImage(ring, ShapeSprites::Ring(128, 10), kInk)->SetRaycastTarget(false);
        AddImage(Rect_("Shadow", rt, {0.5f, 0.5f}, {90, 90}, {0, -5}), ShapeSprites::Circle(128),
                 Color(0, 0, 0, 0.2f))
            ->SetRaycastTarget(false);
        auto* face = AddImage(Rect_("Swatch", rt, {0.5f, 0.5f}, {90, 90}, {0, 0}), ShapeSprites::Circle(128),
                              content::PaintColorValue(c));
        AddImage(Rect_("Rim", rt, {0.5f, 0.5f}, {90, 90}, {0, 0}), ShapeSprites::Ring(128, 6),
                 Color(0, 0, 0, 0.12f))
            ->SetRaycastTarget(false);
        AddImage(rt, ShapeSprites::Circle(128), Color(1, 1, 1, 0));
        auto* button = rt->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(face);
        button->SetPressScale(0.9f);
        rt->gameObject()->AddComponent<Animator>(ColorButtonAnimator());
        auto* cb = rt->gameObject()->AddComponent<ColorButton>();
        cb->ColorInformation = ColorAsset(c);
        cb->Reset();
        rt->gameObject()->SetActive(false);
        colorButtons.emplace_back(cb);
    }
    colorPanel->gameObject()->SetActive(false);

    // ---- the victory screen ----
    RectTransform* victory = Stretch("VictoryScreenPanel", ui);
    // Takes every press, so the game view under it cannot be used while it shows.
    AddImage(victory, nullptr, Color(1, 1, 1, 0));
    AddImage(Rect_("TopShade", victory, {0.5f, 1}, {1080, 700}, {0, 0}, {0.5f, 1}),
             ShapeSprites::VerticalGradient(Color(0.1f, 0.08f, 0.25f, 0.55f), Color(0.1f, 0.08f, 0.25f, 0.f)),
             Color::White());
    AddImage(Rect_("BottomShade", victory, {0.5f, 0}, {1080, 900}, {0, 0}, {0.5f, 0}),
             ShapeSprites::VerticalGradient(Color(0.1f, 0.08f, 0.25f, 0.f), Color(0.1f, 0.08f, 0.25f, 0.6f)),
             Color::White());
    auto* title =
        AddLineText(Rect_("Title", victory, {0.5f, 1}, {1000, 140}, {0, -200}), "AWESOME!", 110, Color::White());
    title->SetOutline(Color(0.35f, 0.2f, 0.75f, 1.f), 6);
    title->SetShadow(Color(0, 0, 0, 0.3f), {0, -8});
    AddLineText(Rect_("Subtitle", victory, {0.5f, 1}, {1000, 70}, {0, -310}), "Level complete", 46,
            Color(1, 1, 1, 0.9f));
    RectTransform* metaGroup = Rect_("MetaProgressGroup", victory, {0.5f, 1}, {760, 120}, {0, -430});
    AddImage(Rect_("Back", metaGroup, {0.5f, 0}, {760, 50}, {0, 0}, {0.5f, 0}), ShapeSprites::RoundedRect(25),
             Color(1, 1, 1, 0.35f), true);
    RectTransform* metaFillRt = Rect_("MetaProgressBar", metaGroup, {0.5f, 0}, {748, 38}, {0, 6}, {0.5f, 0});
    auto* metaFill = AddImage(
        metaFillRt, ShapeSprites::HorizontalGradient(kGold, Color(1.f, 0.55f, 0.2f, 1.f)), Color::White());
    metaFill->SetType(Image::Type::Filled);
    metaFill->SetFillMethod(Image::FillMethod::Horizontal);
    metaFill->SetFillAmount(0);
    auto* metaText = AddLineText(Rect_("MetaProgressPercentText", metaGroup, {0.5f, 1}, {760, 60}, {0, -20}),
                             "New shoe! (0%)", 40, Color::White());
    auto* gain = Rect_("Text30PercentGain", victory, {0.5f, 0}, {800, 80}, {0, 560})
                     ->gameObject()
                     ->AddComponent<CanvasGroup>();
    AddLineText(static_cast<RectTransform*>(gain->transform()), "FIRST TIME BONUS!", 48, kGold)
        ->SetOutline(kInk, 4);
    Text* doubleLabel = nullptr;
    Text* simpleLabel = nullptr;
    Button* rewardDouble =
        PillButton("ButtonRewardDouble", victory, {0.5f, 0}, {640, 150}, {0, 400}, kGreen, "", &doubleLabel);
    Label(rewardDouble->transform(), "Badge", Icon(kIconFilm) + "  x3", 40, Color::White(),
          TextAnchor::MiddleLeft)
        ->transform()
        ->SetLocalPosition({40, 0, 0});
    doubleLabel->SetText("300");
    auto* doubleGroup = rewardDouble->gameObject()->AddComponent<CanvasGroup>();
    Button* rewardSimple = PillButton("ButtonRewardSimple", victory, {0.5f, 0}, {420, 110}, {0, 230},
                                      Color(1, 1, 1, 0.25f), "", &simpleLabel);
    simpleLabel->SetText("100");
    auto* simpleGroup = rewardSimple->gameObject()->AddComponent<CanvasGroup>();

    // ---- the new-shoe popup ----
    RectTransform* metaPopRt = Stretch("MetaPopUp", ui);
    auto* metaPop = metaPopRt->gameObject()->AddComponent<CanvasGroup>();
    AddImage(metaPopRt, nullptr, Color(0.08f, 0.06f, 0.2f, 0.7f));
    RectTransform* radial = Rect_("Radial", metaPopRt, {0.5f, 0.5f}, {1100, 1100}, {0, 120});
    AddImage(radial, ShapeSprites::Rays(16), Color(1, 0.9f, 0.5f, 0.6f))->SetRaycastTarget(false);
    AddLineText(Rect_("Title", metaPopRt, {0.5f, 1}, {1000, 140}, {0, -360}), "NEW SHOE!", 100, Color::White())
        ->SetOutline(kAccent, 6);
    RectTransform* spawn = Rect_("MetaSpawnPoint", metaPopRt, {0.5f, 0.5f}, {10, 10}, {0, 120});
    Button* metaReward = PillButton("ButtonMetaReward", metaPopRt, {0.5f, 0}, {640, 150}, {0, 420}, kGreen,
                                    Icon(kIconPlay) + "  GET IT");
    auto* metaRewardGroup = metaReward->gameObject()->AddComponent<CanvasGroup>();
    Button* metaLose = PillButton("ButtonMetaLoseIt", metaPopRt, {0.5f, 0}, {420, 110}, {0, 250},
                                  Color(1, 1, 1, 0.25f), "Lose it");
    auto* metaLoseGroup = metaLose->gameObject()->AddComponent<CanvasGroup>();

    // ---- the controller ----
    GameObject* gmGo = GameObject::Create("GameManager");
    auto* gm = gmGo->AddComponent<GameManager>();
    gm->visualBrush = visualBrush;
    gm->ContainerLevel = stage->transform();
    gm->hitBetween = hit;
    gm->paintParticles = paintParticles;
    gm->confetti = confetti;
    gm->brushTouchPoint = tipGo;
    gm->brushDragObject = dragGo;
    gm->position3DShoes = victorySpot->transform();
    gm->coinGo = coinGo->gameObject();
    gm->hapticToggle = hapticToggle;
    gm->retryButton = retryButton;
    gm->hapticDisable = hapticOff;
    gm->progressBarInGame = barFill;
    gm->levelCountBG = levelBg->gameObject();
    gm->colorPanel = colorPanel->gameObject();
    gm->stars = stars;
    gm->m_matchPanel = matchPanel->gameObject();
    gm->matchSneakerImage = matchImage;
    gm->bgPanelImage = bgPanel;
    gm->bgImage = backgrounds;
    gm->levelCountText = levelText;
    gm->coinsText = coinsText;
    gm->VictoryScreenPanel = victory->gameObject();
    gm->MetaProgressBar = metaFill;
    gm->MetaProgressPercentText = metaText;
    gm->ButtonRewardDouble = rewardDouble;
    gm->ButtonRewardSimple = rewardSimple;
    gm->ButtonRewardDoubleCanvasGroup = doubleGroup;
    gm->ButtonRewardSimpleCanvasGroup = simpleGroup;
    gm->targetParticle = coinIcon;
    gm->textButtonRewardSimple = simpleLabel;
    gm->textButtonRewardDouble = doubleLabel;
    gm->text30PercentGain = gain;
    gm->MetaPopUp = metaPop;
    gm->Radial = radial;
    gm->ButtonMetaReward = metaReward;
    gm->ButtonMetaLoseIt = metaLose;
    gm->ButtonMetaRewardCanvasGroup = metaRewardGroup;
    gm->ButtonMetaLoseItCanvasGroup = metaLoseGroup;
    gm->MetaSpawnPoint = spawn;
    gm->colorButtons = colorButtons;
    gm->categories = content.categories;
    gm->brush = brushGo->transform();
    gm->lockMaterial = Material::Create(ShaderKind::Lock, "Lock");
    gm->buttonShowLevel = buttonShowLevel;
    gm->buttonOpenShop = buttonShop;
    gm->iconNew = iconNew;
    gm->buttonPlayRandomLevel = buttonRandom;
    gm->goldCountShowLevel = nullptr;
    gm->speed = content::kBrushSpeed;
    // The shop shows the category icons; they are drawn the first time it is opened.
    buttonShop->onClick.AddListener([icons = content.shopPictures] {
        auto& pictures = World::Current().Service<PicturesToDraw>();
        for (const auto& icon : icons)
            pictures.Want(icon, false);
    });
    // The retry button has no binding in the controller's own code: the scene gives it one.
    retryButton->onClick.AddListener([gm = Ref<GameManager>(gm)] {
        if (gm) gm->ReloadScene();
    });
}

void RegisterGameScenes(World& world) {
    world.MakeCurrent();
    const GameSceneContent& content = DefaultGameContent();
    world.RegisterScene(0, "game", [&content] { BuildGameScene(content); });
}
