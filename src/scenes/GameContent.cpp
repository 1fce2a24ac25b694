#include "scenes/GameContent.h"

#include <array>
#include <map>
#include <string>

#include "content/assembly/ContentPictures.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/ShoeKinds.h"
#include "content/shoes/ShoeStage.h"
#include "content/tables/Primer.h"
#include "core/Levels.h"
#include "platform/animation/Animator.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/path/BezierPath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

using namespace engine;

namespace {

// The "FlickAlphaValue" clip: the part's primer glows towards its colour twice, so the player
// sees which part the chosen colour paints. The glow is taken from the part's colour as it is
// when the clip plays (a remix recolours the part after it is built).
AnimatorControllerDef PartAnimator(const MaterialPtr& material) {
    AnimationClip flick;
    flick.name = "FlickAlphaValue";
    flick.tracks.push_back(AnimationTrack::Float(
        nullptr,
        [material](float glow) {
            const Color coat = material->color();
            material->SetPrimerColor(Color::Lerp(content::PrimerUnder(coat), coat, 0.55f * glow));
        },
        AnimationCurve::Floats({{0.f, 0.f}, {0.15f, 1.f}, {0.3f, 0.f}, {0.45f, 1.f}, {0.6f, 0.f}},
                               CurveInterpolation::Smooth)));
    AnimatorControllerDef def;
    def.states.push_back({"Idle", AnimationClip{"Idle", false, 0.f, {}}, 1.f, {}});
    def.states.push_back({"FlickAlphaValue", flick, 1.f, {{"Idle", "", true, true}}});
    def.defaultState = "Idle";
    return def;
}

// The finished shoe for display (victory screen, new-shoe popup, level previews): the level's
// colours, no paint components, turned like the live copy on the stage.
PrefabPtr DisplayPrefab(const content::LevelDef& def, const ShoeSource& shoe, const std::string& name) {
    // Captures by value, because the build runs after the caller's arguments may be gone.
    return MakePrefab(name, [def, shoe, name](Transform* parent) {
        auto shown = content::BuildShoeObjects(parent, shoe(), content::LevelColors(def), false, name);
        shown.root->transform()->SetLocalEulerAngles({0, content::kShoeStageYawDegrees, 0});
        return shown.root;
    });
}

} // namespace

namespace {

// The sizes the pictures are shown at, in canvas units: the match panel's target picture (its
// frame less the picture's inset) and a shop button's icon.
constexpr float kTargetShownUnits = 208, kIconShownUnits = 224;

} // namespace

ColorInformationsPtr ColorAsset(selectColors color) {
    static std::map<int, ColorInformationsPtr> assets;
    // A new colour gets an empty entry here; the reference lets the next line fill it in place, so
    // later calls return the same pointer.
    auto& a = assets[static_cast<int>(color)];
    if (!a) a = std::make_shared<ColorInformations>(color);
    return a;
}

PrefabPtr LevelPrefab(const content::LevelDef& def) {
    return LevelPrefab(
        def, [kind = def.kind]() -> const content::GeneratedShoe& { return content::ShoeOf(kind); },
        [kind = def.kind] { return content::PartNamesOf(content::ShoeDefFor(kind)); },
        [kind = def.kind] {
            content::PrepareShoe(kind);
            return content::ShoeReady(kind);
        });
}

PrefabPtr LevelPrefab(const content::LevelDef& def, const ShoeSource& shoe) {
    return LevelPrefab(def, shoe, [shoe] { return content::PartNamesOf(shoe()); });
}

PrefabPtr LevelPrefab(const content::LevelDef& def, const ShoeSource& shoe,
                      const std::function<std::vector<std::string>()>& partNames,
                      const std::function<bool()>& shoeReady) {
    const std::string name = "Level_" + content::LevelKeyName(def);
    auto display = DisplayPrefab(def, shoe, name + "_Display");
    const int pictureSize = content::ShownPictureSize(kTargetShownUnits, content::kTargetPictureSize);
    auto picture = content::MakeLazyPicture(
        pictureSize, [def, shoe, pictureSize] { return content::TargetPicture(def, shoe(), pictureSize); });
    std::array<content::LazyPicturePtr, 2> tiles;
    const int tileSize = content::TilePictureSize();
    for (bool locked : {false, true})
        tiles[locked ? 1 : 0] = content::MakeLazyPicture(
            tileSize,
            [def, shoe, locked, name, tileSize] {
                return content::ShoePicture(shoe(), content::LevelColors(def), tileSize, locked, nullptr,
                                            name + (locked ? "_TileLocked" : "_Tile"));
            },
            shoeReady, true);
    return MakePrefab(name, [def, shoe, partNames, name, display, picture, tiles](Transform* parent) {
        World& w = World::Current();
        const std::vector<Color> colors = content::LevelColors(def);
        // The template is read for its values, never shown or painted: it holds none of the
        // shoe's meshes, paths or paint texture, so the shoe can be let go while it lives.
        const bool live = parent != w.AssetStore();
        auto built = live ? content::BuildShoeObjects(parent, shoe(), colors, true, name)
                          : content::BuildShoeOutline(parent, partNames(), name);
        auto* level = built.root->AddComponent<Levels>();
        level->ID = def.ID;
        level->typeOfShoes = def.kind;
        level->ValueEarn = def.valueEarn;
        level->BonusForFirstComplete = def.bonusForFirstComplete;
        level->AutoUnlock = def.autoUnlock;
        level->shoes3D = display;
        level->matchImage = picture->sprite;
        level->UIMaterial = Material::Create(ShaderKind::Lit, Color::White(), "LevelPreview");
        level->shoe = shoe;
        level->tilePicture = tiles[0];
        level->lockedTilePicture = tiles[1];
        for (std::size_t i = 0; i < built.parts.size(); ++i) {
            // The content check gives every part a colour; a missing one is painted white, as
            // BuildShoeObjects shows it.
            const selectColors c = i < def.partColors.size() ? def.partColors[i] : selectColors::White;
            if (live)
                built.parts[i]->AddComponent<Animator>(PartAnimator(built.renderers[i]->sharedMaterial()));
            level->part.push_back({built.parts[i]->name(), ColorAsset(c), built.paintables[i], built.paths[i],
                                   0.f, false, nullptr});
        }
        // Only a live copy is shown; the template is read for its values.
        if (live) w.Service<content::PicturesToDraw>().Want(picture, true);
        return built.root;
    });
}

namespace {
std::unique_ptr<const GameSceneContent>& DefaultContentSlot() {
    static std::unique_ptr<const GameSceneContent> slot;
    return slot;
}
} // namespace

const GameSceneContent& DefaultGameContent() {
    std::unique_ptr<const GameSceneContent>& game = DefaultContentSlot();
    if (!game)
        game = std::make_unique<const GameSceneContent>([] {
            GameSceneContent c;
            for (const content::CategoryDef& def : content::Categories()) {
                auto cat = std::make_shared<Categorie>(def.assetName);
                cat->typeOfShoes = def.kind;
                cat->Price = def.price;
                cat->multiplicator = def.multiplicator;
                cat->AutoUnlock = def.autoUnlock;
                const int iconSize = content::ShownPictureSize(kIconShownUnits, content::kCategoryIconSize);
                for (bool locked : {false, true}) {
                    auto icon = content::MakeLazyPicture(
                        iconSize,
                        [def, locked, iconSize] { return content::CategoryIcon(def, locked, iconSize); },
                        [def] {
                            if (def.levels.empty()) return true;
                            content::PrepareShoe(def.levels.front().kind);
                            return content::ShoeReady(def.levels.front().kind);
                        });
                    icon->atHand = [def] {
                        return def.levels.empty() || content::ShoeReady(def.levels.front().kind);
                    };
                    (locked ? cat->IconCategorieLock : cat->IconCategorieUnlock) = icon->sprite;
                    c.shopPictures.push_back(std::move(icon));
                }
                for (const content::LevelDef& level : def.levels)
                    cat->levels.emplace_back(
                        LevelPrefab(level),
                        LevelCompletion{Levels::CompletionKeyOf(level.kind, level.ID), level.autoUnlock});
                c.categories.push_back(std::move(cat));
            }
            return c;
        }());
    return *game;
}

void ForgetDefaultGameContent() { DefaultContentSlot().reset(); }
