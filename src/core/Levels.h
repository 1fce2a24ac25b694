// A level: one shoe to paint. Authored as a prefab whose root carries this component; the
// categories hold the prefabs (LevelTemplate), the template's component is read for the level's
// values, and playing a level places a fresh copy in the scene. Templates never change at run
// time; a level's completion lives in the saved settings under "Solemark_Level_" + shoe kind
// name + ID.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/assembly/LazyPictures.h"
#include "content/shoes/ShoeGenerator.h"

#include "core/Part.h"
#include "core/TypeOfShoes.h"
#include "platform/render/Material.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/Prefab.h"

class Levels : public engine::MonoBehaviour {
public:
    int ID = 0;
    TypeOfShoes typeOfShoes = TypeOfShoes::None;
    int ValueEarn = 100;
    int BonusForFirstComplete = 100;
    // The finished shoe for display (victory screen, new-shoe popup, level popup previews).
    engine::PrefabPtr shoes3D;
    engine::SpritePtr matchImage;
    engine::MaterialPtr UIMaterial;
    // In painting order.
    std::vector<Part> part;
    bool AutoUnlock = false;
    // 0: painted in the level's own colours; n > 0: remix colourway n (set on the live copy).
    int colourway = 0;
    // The level's generated shoe, for pictures of it as painted (the gallery's).
    std::function<const content::GeneratedShoe&()> shoe;
    // The level popup's tile pictures of the display model, made once for the run: in the level's
    // colours (a completed level with no painting in the gallery) and as the lock silhouette.
    content::LazyPicturePtr tilePicture;
    content::LazyPicturePtr lockedTilePicture;

    bool LevelIsCompleted() const;
    // Marks the level completed (the name is the game's: it unlocks the level's finished look).
    void Unlock();
    // Hides this copy and makes the display copy of the finished shoe hop in at shoesPosition, as
    // its child, so that whatever turns shoesPosition (the victory turntable) turns the shoe.
    engine::GameObject* Generate3DShoes(engine::Transform* shoesPosition);

    std::string CompletionKey() const { return CompletionKeyOf(typeOfShoes, ID); }
    static std::string CompletionKeyOf(TypeOfShoes kind, int id) {
        return "Solemark_Level_" + TypeOfShoesName(kind) + std::to_string(id);
    }
};

// Where a level's completion is saved and whether it starts completed: what the gallery asks of
// every level at a scene's start, known from the level's table without building its template
// (which makes its shoe).
struct LevelCompletion {
    std::string key;
    bool autoUnlock = false;
};

// A level as the categories hold it: its prefab, with the template's Levels component behind ->.
class LevelTemplate {
public:
    LevelTemplate() = default;
    explicit LevelTemplate(engine::PrefabPtr prefab) : prefab_(std::move(prefab)) {}
    LevelTemplate(engine::PrefabPtr prefab, LevelCompletion completion)
        : prefab_(std::move(prefab)), completion_(std::move(completion)) {}

    const engine::PrefabPtr& prefab() const { return prefab_; }
    // The template's component (built into the world's asset store on first use); none when the
    // prefab is missing or carries no Levels.
    Levels* get() const { return prefab_ ? prefab_->GetComponent<Levels>() : nullptr; }
    Levels* operator->() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const LevelTemplate& o) const { return prefab_ == o.prefab_; }

    // The template's CompletionKey and LevelIsCompleted, from the completion it was given when
    // it has one, else from the template itself; none and false without a level.
    std::string CompletionKey() const;
    bool LevelIsCompleted() const;

private:
    engine::PrefabPtr prefab_;
    std::optional<LevelCompletion> completion_;
};
