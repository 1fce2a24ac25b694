// Keeps the shoes of the levels the player can be given next ready before they are asked for.
// The random-level button looks at every level of the unlocked categories (and so needs their
// shoes) and picks among them, so the shoes of every level of an unlocked category (a category
// holds levels of several kinds) are made on worker threads as soon as it is unlocked (at the
// start, by a purchase in the shop, by the new-shoe reward), and a level start only places a
// copy. Once those are ready, the first shoe of each locked category follows, which its shop
// button and the buy panel show. Looks every `checkInterval` seconds, since an unlock can come from anywhere
// in the scene; at most `workers` shoes are made at once, so a player who owns every category does not start
// 27 threads together. Without worker threads (a browser page) one shoe is made a frame.
#pragma once
#include <set>

#include "content/tables/ShoeKind.h"
#include "platform/scene/MonoBehaviour.h"

class Categorie;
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
    std::set<const Categorie*> asked_, showcased_;
    std::set<content::ShoeKind> making_, waiting_;
    double nextCheck_ = 0;
};
