#include "game_controls/ShoePreparation.h"

#include "content/assembly/ContentPictures.h"
#include "content/tables/Catalog.h"
#include "core/GameManager.h"
#include "menus/PopupShowButton.h"
#include "platform/time/Time.h"

namespace {

// The kinds of the levels of the content's category of that name; none for a category the
// content does not have (a test's own).
std::vector<content::ShoeKind> LevelKinds(const std::string& categoryName) {
    std::vector<content::ShoeKind> kinds;
    for (const content::CategoryDef& def : content::Categories())
        if (def.assetName == categoryName)
            for (const content::LevelDef& level : def.levels)
                kinds.push_back(level.kind);
    return kinds;
}

// A frame's share of making shoes where there are no workers: the browser's frame has its own
// work besides (several milliseconds of WebGL calls), and one step may run past the budget.
constexpr double kStepBudgetMs = 4;

} // namespace

void ShoePreparation::Awake() {
    // Without workers a shoe is made inside a frame: not inside the first, which the player is
    // waiting to see.
    if (!content::ShoesPreparedOnWorkers()) nextCheck_ = engine::Time::unscaledTime() + checkInterval;
}

void ShoePreparation::Update() {
    const auto before = making_.size();
    std::erase_if(making_, [](content::ShoeKind k) { return content::ShoeReady(k); });
    const Categorie* offered = Offered();
    const bool newOffer = offered && !offered_.count(offered);
    // A worker came free: the next one at once, the player may be about to start a level.
    if (newOffer || making_.size() < before || engine::Time::unscaledTime() >= nextCheck_) PrepareUnlocked();
    // Without workers the shoes asked for (here, or by the shop's pictures) are made here, a few
    // milliseconds of steps a frame, from the second frame on.
    if (!content::ShoesPreparedOnWorkers() && updates_++ > 0) content::AdvancePreparedShoes(kStepBudgetMs);
    BuildNextTemplate();
}

const Categorie* ShoePreparation::Offered() const {
    const PopupShowButton* shop = gameManager ? gameManager->shopPanel.get() : nullptr;
    return shop ? shop->currentCategorie.get() : nullptr;
}

void ShoePreparation::BuildNextTemplate() {
    if (!gameManager) return;
    // The owned categories are the ones PrepareUnlocked has seen owned: no saved key is read here,
    // every frame.
    if (const Categorie* offered = Offered(); offered && BuildNextTemplateOf(*offered)) return;
    for (const CategoriePtr& c : gameManager->categories)
        if (c && asked_.count(c.get()) && BuildNextTemplateOf(*c)) return;
}

bool ShoePreparation::BuildNextTemplateOf(const Categorie& c) {
    if (templated_.count(&c)) return false;
    // A category the content does not have (a test's own) has no kinds to wait for: its
    // templates are left to whoever reads them.
    const std::vector<content::ShoeKind> kinds = LevelKinds(c.name());
    bool all = true;
    for (std::size_t i = 0; i < c.levels.size() && i < kinds.size(); ++i) {
        const engine::Prefab* level = c.levels[i].prefab().get();
        if (!level || touched_.count(level)) continue;
        // Built now, it would wait for its shoe: it waits a frame instead.
        if (!content::ShoeReady(kinds[i])) {
            all = false;
            continue;
        }
        // Once per scene: a template built before the last reload comes back at once.
        touched_.insert(level);
        level->Template();
        return true;
    }
    if (all) templated_.insert(&c);
    return false;
}

void ShoePreparation::PrepareUnlocked() {
    nextCheck_ = engine::Time::unscaledTime() + checkInterval;
    if (!gameManager) return;
    for (const CategoriePtr& c : gameManager->categories) {
        if (!c || asked_.count(c.get()) || !c->CategorieIsUnlock()) continue;
        asked_.insert(c.get());
        for (content::ShoeKind k : LevelKinds(c->name()))
            if (!content::ShoeReady(k)) waiting_.insert(k);
    }
    // The category in the shop's buy panel: a purchase gives it its row in the level popup at
    // once, and the row reads every one of its levels in the frame of the purchase. The panel
    // takes longer to offer the purchase than its shoes take to make.
    if (const Categorie* offered = Offered(); offered && offered_.insert(offered).second)
        for (content::ShoeKind k : LevelKinds(offered->name()))
            if (!content::ShoeReady(k) && !making_.count(k)) waiting_.insert(k);
    // With the playable shoes ready, the shop's: each locked category shows its first level's
    // shoe on its button and in the buy panel.
    if (waiting_.empty() && making_.empty())
        for (const CategoriePtr& c : gameManager->categories) {
            if (!c || c->CategorieIsUnlock() || !showcased_.insert(c.get()).second) continue;
            const std::vector<content::ShoeKind> kinds = LevelKinds(c->name());
            if (!kinds.empty() && !content::ShoeReady(kinds.front())) waiting_.insert(kinds.front());
        }
    const int atOnce = content::ShoesPreparedOnWorkers() ? workers : 1;
    while (!waiting_.empty() && static_cast<int>(making_.size()) < atOnce) {
        const content::ShoeKind k = *waiting_.begin();
        waiting_.erase(waiting_.begin());
        making_.insert(k);
        content::PrepareShoe(k);
    }
}
