#include "game_controls/ShoePreparation.h"

#include <algorithm>

#include "content/assembly/ContentPictures.h"
#include "content/tables/Catalog.h"
#include "core/GameManager.h"
#include "menus/PopupGallery.h"
#include "menus/PopupShowButton.h"
#include "platform/base/FreeMemory.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace {

// The content's category of that name; none for a category the content does not have (a test's
// own).
const content::CategoryDef* DefOf(const std::string& categoryName) {
    for (const content::CategoryDef& def : content::Categories())
        if (def.assetName == categoryName) return &def;
    return nullptr;
}

// The kinds of the levels of the content's category of that name.
std::vector<content::ShoeKind> LevelKinds(const std::string& categoryName) {
    std::vector<content::ShoeKind> kinds;
    if (const content::CategoryDef* def = DefOf(categoryName))
        for (const content::LevelDef& level : def->levels)
            kinds.push_back(level.kind);
    return kinds;
}

// Read from the level's saved key, as its template reads it, without building the template.
bool Completed(const content::LevelDef& level) {
    return engine::PlayerPrefs::GetInt("Solemark_Level_" + content::LevelKeyName(level),
                                       level.autoUnlock ? 1 : 0) == 1;
}

void AddOnce(std::vector<content::ShoeKind>& kinds, content::ShoeKind k) {
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
}

// A frame's share of making shoes on the main thread (without workers, and the rest of the shoes
// made before the first frame): the browser's frame has its own work besides (several
// milliseconds of WebGL calls), and one step may run past the budget.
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
    if (offered) lastOffered_ = offered;
    // A worker came free: the next one at once, the player may be about to start a level.
    if (newOffer || making_.size() < before || engine::Time::unscaledTime() >= nextCheck_) Look();
    // From the second frame on, a few milliseconds of steps a frame: the rest of the shoes made
    // before the first frame (their hierarchies and texel maps), and without workers the shoes
    // asked for (here, or by the pictures).
    if (updates_++ > 0) content::AdvancePreparedShoes(kStepBudgetMs);
    BuildNextTemplate();
}

const Categorie* ShoePreparation::Offered() const {
    const PopupShowButton* shop = gameManager ? gameManager->shopPanel.get() : nullptr;
    return shop ? shop->currentCategorie.get() : nullptr;
}

std::vector<content::ShoeKind> ShoePreparation::KeptKinds() const {
    std::vector<content::ShoeKind> kinds;
    if (!gameManager) return kinds;
    if (const Levels* current = gameManager->currentLevel.get()) AddOnce(kinds, current->typeOfShoes);
    int ahead = 0;
    for (const CategoriePtr& c : gameManager->categories) {
        if (!c || ahead >= levelsAhead || !c->CategorieIsUnlock()) continue;
        if (const content::CategoryDef* def = DefOf(c->name()))
            for (const content::LevelDef& level : def->levels)
                if (ahead < levelsAhead && !Completed(level)) {
                    AddOnce(kinds, level.kind);
                    ++ahead;
                }
    }
    // The open gallery's newest painting, the first of its grid: the one most likely opened in its
    // viewer, which shows the shoe at once.
    if (const PopupGallery* gallery = gameManager->popupGallery.get();
        gallery && gallery->gameObject()->activeInHierarchy() && !gallery->shownKeys().empty())
        for (const content::CategoryDef& def : content::Categories())
            for (const content::LevelDef& level : def.levels)
                if ("Solemark_Level_" + content::LevelKeyName(level) == gallery->shownKeys().front())
                    AddOnce(kinds, level.kind);
    // The buy panel's category, and after the panel has closed (bought, perhaps, and about to be
    // played) until another is offered.
    if (const Categorie* offered = Offered() ? Offered() : lastOffered_)
        for (content::ShoeKind k : LevelKinds(offered->name()))
            AddOnce(kinds, k);
    for (const CategoriePtr& c : gameManager->categories)
        if (c && !c->CategorieIsUnlock()) {
            const std::vector<content::ShoeKind> showcase = LevelKinds(c->name());
            if (!showcase.empty()) AddOnce(kinds, showcase.front());
            break;
        }
    return kinds;
}

void ShoePreparation::BuildNextTemplate() {
    if (!gameManager) return;
    // The owned categories are the ones Look has seen owned: no saved key is read here, every
    // frame.
    if (const Categorie* offered = Offered(); offered && BuildNextTemplateOf(*offered)) return;
    for (const CategoriePtr& c : gameManager->categories)
        if (c && owned_.count(c.get()) && BuildNextTemplateOf(*c)) return;
}

bool ShoePreparation::BuildNextTemplateOf(const Categorie& c) {
    if (templated_.count(&c)) return false;
    // A template is an outline of its level and needs no shoe.
    for (const LevelTemplate& l : c.levels) {
        const engine::Prefab* level = l.prefab().get();
        if (!level || touched_.count(level)) continue;
        // Once per scene: a template built before the last reload comes back at once.
        touched_.insert(level);
        level->Template();
        return true;
    }
    templated_.insert(&c);
    return false;
}

void ShoePreparation::Look() {
    nextCheck_ = engine::Time::unscaledTime() + checkInterval;
    if (!gameManager) return;
    for (const CategoriePtr& c : gameManager->categories)
        if (c && !owned_.count(c.get()) && c->CategorieIsUnlock()) owned_.insert(c.get());
    if (const Categorie* offered = Offered()) offered_.insert(offered);

    const std::vector<content::ShoeKind> kept = KeptKinds();
    // What was asked for since the last look is kept until the next: a picture that waits for
    // its shoe, a popup that shows one.
    std::set<content::ShoeKind> keep = content::TakeAskedShoes();
    keep.insert(kept.begin(), kept.end());
    bool released = false;
    for (content::ShoeKind k : content::HeldShoes())
        if (!keep.count(k)) {
            content::ReleaseShoe(k);
            released = true;
        }
    if (released) engine::GiveBackFreedMemory();

    waiting_.clear();
    for (content::ShoeKind k : kept)
        if (!content::ShoeReady(k) && !making_.count(k)) waiting_.push_back(k);
    const int atOnce = content::ShoesPreparedOnWorkers() ? workers : 1;
    for (content::ShoeKind k : waiting_) {
        if (static_cast<int>(making_.size()) >= atOnce) break;
        making_.insert(k);
        content::PrepareShoe(k);
    }
}
