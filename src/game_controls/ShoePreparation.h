// Keeps the shoes of the levels the player can be given next ready before they are asked for.
// The random-level button looks at every level of the unlocked categories (and so needs their
// shoes) and picks among them, so the shoes of every level of an unlocked category (a category
// holds levels of several kinds) are made on worker threads as soon as it is unlocked (at the
// start, by a purchase in the shop, by the new-shoe reward), and a level start only places a
// copy. Once those are ready, the first shoe of each locked category follows, which its shop
// button and the buy panel show; its other shoes as soon as its buy panel opens. Looks every `checkInterval`
// seconds, since an unlock can come from anywhere in the scene; at most `workers` shoes are made at once, so
// a player who owns every category does not start 27 threads together; the workers run below the main
// thread. Without worker threads (a browser page) one shoe is made at a time, in steps of a few
// milliseconds a frame (content::AdvancePreparedShoes).
//
// The game reads every level template of a category at once: the level popup the frame it gives
// the category a row (at a purchase, for the row's header), the random-level button those of every
// owned category. A template holds only the level's values and its parts' outline (no shoe data),
// but the templates of the owned categories, and of the category in the shop's buy panel (whose
// purchase gives it its row), are still built here one a frame once their shoes are ready, so
// that the frame of a purchase builds nothing.
#pragma once
#include <set>

#include "content/tables/ShoeKind.h"
#include "platform/scene/MonoBehaviour.h"

class Categorie;
namespace engine {
class Prefab;
}
namespace newScripts {
class GameManager;
}

class ShoePreparation : public engine::MonoBehaviour {
public:
    engine::Ref<newScripts::GameManager> gameManager;
    float checkInterval = 0.25f; // seconds of unscaled time
    int workers = 4;

    void Awake() override;
    void Update() override;

private:
    void PrepareUnlocked();
    // The category in the shop's buy panel, or none.
    const Categorie* Offered() const;
    void BuildNextTemplate();
    // False when the category has no template to build this frame.
    bool BuildNextTemplateOf(const Categorie& c);
    std::set<const Categorie*> asked_, showcased_, offered_, templated_;
    std::set<const engine::Prefab*> touched_;
    std::set<content::ShoeKind> making_, waiting_;
    double nextCheck_ = 0;
    int updates_ = 0;
};
