// One tile of the level popup: a picture of a level's shoe that bumps now and then, with a play
// button; or, in a row that no owned category fills, an add button that opens the shop. The
// tile's "model" is that picture, a UI image under ContainerShoes: a completed level shows the
// shoe as the player painted it (the gallery's picture), or its display model when the gallery
// has no painting of it; a level not yet completed shows the display model's lock silhouette.
// Each picture is drawn once for the run, so an open page costs a few draw calls, not nine shoes.
//
// A tile has a model exactly when ContainerShoes has a child that is not being destroyed: the
// popup's fill and empty sequences, which may overlap on one tile, both test that, so a model
// removed earlier in a frame never stops a later step from placing a new one.
//
// Both kinds of tile are playable. The layer and material calls reach the renderers of the model's
// tree, which a picture has none of.
#pragma once
#include "core/Levels.h"
#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/tween/Tween.h"

namespace engine {
class Button;
}
namespace newScripts {
class GameManager;
}

class ElementLevel : public engine::MonoBehaviour {
public:
    static constexpr int kModelLayer = 13;

    engine::Ref<engine::Button> buttonAddShoes;
    engine::Ref<engine::Button> playCurrentLevel;
    LevelTemplate associateLevel;
    engine::Ref<engine::Transform> ContainerShoes;
    engine::Ref<engine::GameObject> model;
    engine::Vec3 targetScale{1};
    float timeToScale = 0.3f; // seconds of the appear tween
    engine::Ref<newScripts::GameManager> manager;
    float durationBump = 0.2f; // seconds of one half of a bump
    bool canBump = false;
    engine::TweenHandle tweenScale;
    engine::TweenHandle tweenBump;
    float minTimeBump = 2; // seconds of the pause before a bump
    float maxTimeBump = 7;
    engine::Vec2 pictureSize{240, 240}; // canvas units of the picture at scale 1
    // Marks of the tile's state: the level painted, the level being painted now.
    engine::Ref<engine::GameObject> completedMark;
    engine::Ref<engine::GameObject> currentMark;

    bool HasModel() const;

    // Binds both buttons and hides them. In Awake rather than before the first frame: the popup
    // fills its first tile in the call that shows it, before the tile's first frame, and the
    // tile must keep the play button it was given.
    void Awake() override;
    // The popup keeps its models while hidden: the level being painted may have changed since.
    void OnEnable() override;

    void Init(const LevelTemplate& level, bool allReadyBuy, newScripts::GameManager* manager);
    // The play button (and not the add button) when true; the reverse when false.
    void ActiveButtonLevel(bool enableButtonPlayLevel);
    void PlayLevel();
    void OpenShop();
    void CleanModel();
    void StartBump();
    void EndBump();
    void Bump();
    // The model, its children and their children: render layer 13.
    void RecursiveChangeLayer();
    // The renderers of the model, its children and their children.
    void RecursiveChangeMaterial(const engine::MaterialPtr& materialToChange);

    // The picture a tile of this level shows.
    static content::LazyPicturePtr PictureOf(const Levels& level, bool completed);

private:
    void ShowMarks(bool completed);
};
