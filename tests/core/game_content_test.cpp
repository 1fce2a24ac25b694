// The game scene with the game's own content: the categories and levels come from the content
// tables, a level is played as its generated shoe in its own colours, and pictures are drawn
// only once something shows them (the target picture with the level, the icons with the shop).
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "content/assembly/ContentPictures.h"
#include "content/shoes/ShoeKinds.h"
#include "content/tables/Catalog.h"
#include "core/GameSceneFixture.h"
#include "game_controls/ShoePreparation.h"
#include "menus/PopupShowButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace smtest {
namespace {

bool Blank(const engine::SpritePtr& s) {
    const auto& px = s->texture->Pixels();
    return std::all_of(px.begin(), px.end(), [](engine::Color32 c) { return c.a == 0; });
}

class GameContentTest : public GameSceneTest {
protected:
    void LoadGame() {
        content_ = DefaultGameContent();
        world().RegisterScene(0, "game", [this] { BuildGameScene(content_); });
        world().LoadSceneNow(0);
        Step();
    }
};

TEST_F(GameContentTest, TheCategoriesAreThoseOfTheContentTablesWithBlankIconsUntilShown) {
    LoadGame();
    const auto& defs = content::Categories();
    const auto& cats = gm().categories;
    ASSERT_EQ(cats.size(), defs.size());
    for (std::size_t i = 0; i < cats.size(); ++i) {
        SCOPED_TRACE(defs[i].assetName);
        const Categorie& c = *cats[i];
        EXPECT_EQ(c.name(), defs[i].assetName) << "the row key is formed from it";
        EXPECT_EQ(c.LineKey(), "Solemark_PosLineCat_" + defs[i].assetName);
        EXPECT_EQ(c.typeOfShoes, defs[i].kind);
        EXPECT_EQ(c.Price, defs[i].price);
        EXPECT_FLOAT_EQ(c.multiplicator, defs[i].multiplicator);
        EXPECT_EQ(c.AutoUnlock, defs[i].autoUnlock);
        EXPECT_EQ(c.levels.size(), defs[i].levels.size());
        for (const auto& icon : {c.IconCategorieUnlock, c.IconCategorieLock}) {
            ASSERT_TRUE(icon && icon->texture);
            // Drawn at the size a shop button shows it, at most the size the largest phones show.
            EXPECT_EQ(icon->texture->width(), content::ShownPictureSize(224, content::kCategoryIconSize));
            EXPECT_TRUE(Blank(icon));
        }
    }
    EXPECT_TRUE(gm().GetCategorieUnlock() == cats[0]) << "the first is owned from the start";
}

TEST_F(GameContentTest, ALevelIsPlayedAsItsShoeInItsColoursAndItsPictureFollowsAFrameLater) {
    LoadGame();
    const content::LevelDef& def = content::Categories()[0].levels[0];
    Play(gm().categories[0]);
    ASSERT_TRUE(gm().currentLevel);
    EXPECT_EQ(level().ID, def.ID);
    EXPECT_EQ(level().typeOfShoes, def.kind);
    EXPECT_EQ(level().ValueEarn, def.valueEarn);
    EXPECT_EQ(level().BonusForFirstComplete, def.bonusForFirstComplete);
    EXPECT_EQ(level().CompletionKey(), "Solemark_Level_" + content::LevelKeyName(def));
    ASSERT_EQ(level().part.size(), content::ShoeDefFor(def.kind).parts.size());
    std::set<selectColors> colours;
    for (std::size_t i = 0; i < level().part.size(); ++i) {
        EXPECT_EQ(part(static_cast<int>(i)).color->RealColor(), def.partColors[i]);
        colours.insert(def.partColors[i]);
    }
    std::set<selectColors> shown;
    for (auto& b : gm().colorButtons)
        if (b->gameObject()->activeSelf()) shown.insert(b->ColorInformation->RealColor());
    EXPECT_EQ(shown, colours);
    EXPECT_TRUE(level().shoes3D);

    // The match panel holds the level's picture texture, drawn into at the next frame.
    ASSERT_TRUE(level().matchImage);
    ASSERT_EQ(gm().matchSneakerImage->texture(), level().matchImage->texture);
    EXPECT_TRUE(Blank(level().matchImage));
    Step();
    EXPECT_FALSE(Blank(level().matchImage));
    // At the size the match panel shows it: as many texels as pixels on screen, or a few more.
    const float onScreen =
        static_cast<engine::RectTransform*>(gm().matchSneakerImage->transform())->WorldRect().width;
    const int drawn = level().matchImage->texture->width();
    EXPECT_GE(static_cast<float>(drawn), onScreen);
    EXPECT_LE(static_cast<float>(drawn), std::max(onScreen + 8.f, 32.f));
    EXPECT_LE(drawn, content::kTargetPictureSize);
}

TEST_F(GameContentTest, TheIconsAreDrawnWhenTheShopIsFirstOpenedOneAFrame) {
    LoadGame();
    const auto& first = *gm().categories[0];
    gm().buttonOpenShop->Press();
    EXPECT_TRUE(Blank(first.IconCategorieUnlock));
    // Each is drawn once the shoe it shows is ready (made on a worker meanwhile).
    const content::ShoeKind shown = content::Categories()[0].levels[0].kind;
    for (int i = 0; i < 6000 && !content::ShoeReady(shown); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(content::ShoeReady(shown));
    Step();
    EXPECT_FALSE(Blank(first.IconCategorieUnlock));
    EXPECT_TRUE(Blank(first.IconCategorieLock)) << "one a frame: each may draw a shoe";
    Step();
    EXPECT_FALSE(Blank(first.IconCategorieLock));
}

// The shoes of the category in the buy panel are made on workers and its level templates built
// while its offer comes in: the frame of the purchase, which gives the category its row in the
// level popup, and the next level's frame build none (the asset store holds the templates).
TEST_F(GameContentTest, APurchaseAndTheNextLevelFindTheBoughtCategoryMadeAhead) {
    PlayerPrefs::SetInt("Coins", content::Categories()[1].price);
    LoadGame();
    PopupShowButton& shop = *gm().shopPanel;
    gm().buttonOpenShop->Press();
    StepSeconds(1.2f);
    shop.OpenBuyPanel(gm().categories[1]);
    const auto offeredReady = [] {
        for (const content::LevelDef& l : content::Categories()[1].levels)
            if (!content::ShoeReady(l.kind)) return false;
        return true;
    };
    for (int i = 0; i < 6000 && !offeredReady(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(offeredReady()) << "the shoes of every level of the offered category are made";
    StepSeconds(1.6f);
    ASSERT_TRUE(shop.buyShoesWithMoney->interactable());
    const std::size_t templates = world().AssetStore()->Children().size();
    shop.buyShoesWithMoney->Press();
    Step();
    EXPECT_TRUE(gm().categories[1]->CategorieIsUnlock());
    EXPECT_EQ(world().AssetStore()->Children().size(), templates) << "the purchase frame builds no template";

    shop.CloseMenu();
    gm().buttonPlayRandomLevel->Press();
    Step();
    ASSERT_TRUE(gm().currentLevel);
    EXPECT_EQ(world().AssetStore()->Children().size(), templates) << "nor does the random level's";
}

// Kept: the current level's shoe, the next `levelsAhead` levels' not yet completed, every shoe of the
// category in the buy panel (or the last one there), the first locked category's showcase. Any other shoe is
// let go once nothing has asked for it since the last look.
TEST_F(GameContentTest, TheShoesKeptAreThoseThatCanComeUpSoonAndTheOthersAreLetGo) {
    LoadGame();
    auto* preparation = gm().gameObject()->GetComponent<ShoePreparation>();
    ASSERT_NE(preparation, nullptr);
    const auto& defs = content::Categories();
    ASSERT_TRUE(gm().categories[0]->CategorieIsUnlock());
    ASSERT_FALSE(gm().categories[1]->CategorieIsUnlock());
    // The next levels, read from the templates as the level popup reads them.
    const auto nextLevels = [&] {
        std::vector<content::ShoeKind> kinds;
        int ahead = 0;
        for (const CategoriePtr& c : gm().categories)
            if (c->CategorieIsUnlock())
                for (const LevelTemplate& l : c->levels)
                    if (ahead < preparation->levelsAhead && !l->LevelIsCompleted()) {
                        kinds.push_back(l->typeOfShoes);
                        ++ahead;
                    }
        return kinds;
    };
    const auto kept = [&] {
        const std::vector<content::ShoeKind> k = preparation->KeptKinds();
        return std::set<content::ShoeKind>(k.begin(), k.end());
    };
    const content::ShoeKind showcase = defs[1].levels.front().kind;
    std::set<content::ShoeKind> expected{showcase};
    for (content::ShoeKind k : nextLevels())
        expected.insert(k);
    EXPECT_EQ(kept(), expected) << "a new player";

    // Two levels completed: the next ones move on.
    gm().categories[0]->levels[0]->Unlock();
    gm().categories[0]->levels[1]->Unlock();
    expected = {showcase};
    for (content::ShoeKind k : nextLevels())
        expected.insert(k);
    EXPECT_EQ(kept(), expected) << "two levels completed";

    // A level played, and a category in the buy panel.
    gm().PlaySelectedLevel(gm().categories[0]->levels.back());
    Step();
    ASSERT_TRUE(gm().currentLevel);
    expected.insert(gm().currentLevel->typeOfShoes);
    gm().shopPanel->OpenBuyPanel(gm().categories[2]);
    for (const content::LevelDef& l : defs[2].levels)
        expected.insert(l.kind);
    EXPECT_EQ(kept(), expected) << "a level played, a category offered";
    gm().shopPanel->CloseMenu();
    Step();
    EXPECT_EQ(kept(), expected) << "the category offered last, perhaps bought and played next";

    // A shoe none of these needs is held while something asks for it, and let go after.
    content::ShoeKind far = content::ShoeKind::WhiteShoes;
    for (const content::CategoryDef& c : defs)
        for (const content::LevelDef& l : c.levels)
            if (!kept().count(l.kind)) far = l.kind;
    ASSERT_FALSE(kept().count(far));
    const auto held = [](content::ShoeKind k) {
        const std::vector<content::ShoeKind> h = content::HeldShoes();
        return std::find(h.begin(), h.end(), k) != h.end();
    };
    bool heldWhileAsked = true;
    for (int frame = 0; frame < 30; ++frame) { // over several looks
        content::ShoeOf(far);
        Step();
        heldWhileAsked = heldWhileAsked && held(far);
    }
    EXPECT_TRUE(heldWhileAsked) << "asked for since the last look";
    StepSeconds(preparation->checkInterval * 2.5f);
    EXPECT_FALSE(held(far)) << "let go";
    // The kept ones are made and stay.
    for (int i = 0; i < 6000 && !std::ranges::all_of(kept(), held); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(std::ranges::all_of(kept(), held));
}

} // namespace
} // namespace smtest
