// Keeps the shoes that can come up soon made before they are asked for, and lets go of the
// others. Kept: the current level's shoe, those of the next `levelsAhead` levels not yet completed
// (the owned categories and their levels in the level popup's order), every shoe of the category
// in the shop's buy panel (a purchase gives it its row at once, and the row's tiles show its
// levels; kept after the panel closes, until another category is offered: the one just bought
// is likely played next), while the gallery is open the shoe of its newest painting (the one its
// viewer most likely shows), the showcase shoe of the first locked category (the new-shoe reward and
// the daily big prize show it), and any shoe asked for since the last look (a picture being
// drawn, a popup showing a shoe). Every other shoe is released; one asked for again is made
// again, the same (content::ShoeOf waits for it), so a run plays the same whatever was let go.
// The level popup's tiles and the shop's icons are pictures, drawn once from their shoes, which
// are made for them on a worker while they wait.
//
// Looks every `checkInterval` seconds, since an unlock or a finished level can come from anywhere
// in the scene; at most `workers` shoes are made at once, and the workers run below the main
// thread. Without worker threads (a browser page) one shoe is made at a time, in steps of a few
// milliseconds a frame (content::AdvancePreparedShoes).
//
// The game reads every level template of a category at once: the level popup the frame it gives
// the category a row (at a purchase, for the row's header), the random-level button those of every
// owned category. A template holds only the level's values and its parts' outline (no shoe data),
// but the templates of the owned categories, and of the category in the shop's buy panel (whose
// purchase gives it its row), are still built here one a frame, so that the frame of a purchase
// builds nothing.
#pragma once
#include <set>
#include <vector>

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
    int levelsAhead = 6;

    void Awake() override;
    void Update() override;

    // The kinds to keep, in the order they are made: the current level's, the next levels', the open
    // gallery's newest painting's, the buy panel's category's (or the last one offered), the first
    // locked category's showcase. Repeats left out.
    std::vector<content::ShoeKind> KeptKinds() const;

private:
    void Look();
    // The category in the shop's buy panel, or none.
    const Categorie* Offered() const;
    void BuildNextTemplate();
    // False when the category has no template to build this frame.
    bool BuildNextTemplateOf(const Categorie& c);
    std::set<const Categorie*> owned_, offered_, templated_;
    const Categorie* lastOffered_ = nullptr; // the categories live as long as the scene
    std::set<const engine::Prefab*> touched_;
    std::set<content::ShoeKind> making_;
    std::vector<content::ShoeKind> waiting_;
    double nextCheck_ = 0;
    int updates_ = 0;
};
