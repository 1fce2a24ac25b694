// The level popup on the real game scene with small levels: rows handed out to owned categories
// and kept, pages filled when they come under the swipe position and emptied when they leave,
// one tile each 0.1 s, the tiles' looks and bumps, and the swipe position kept across the reload
// that follows a level and forgotten when the app quits.
#include <algorithm>
#include <map>

#include "content/assembly/ContentPictures.h"
#include "core/Gallery.h"
#include "core/GameSceneFixture.h"
#include "menus/ElementCategorie.h"
#include "menus/ElementLevel.h"
#include "menus/Page.h"
#include "menus/PopupShowLevel.h"
#include "menus/SwipeMenu.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"

namespace smtest {
namespace {

using engine::PlayerPrefs;

class LevelPopupTest : public GameSceneTest {
protected:
    // `owned` of `count` categories are owned from the start; each has three one-part levels.
    void LoadCategories(int count, int owned) {
        for (int i = 0; i < count; ++i) {
            const auto kind = static_cast<TypeOfShoes>(i + 1);
            const std::string name = "Cat_" + std::to_string(i);
            std::vector<engine::PrefabPtr> levels;
            for (int k = 0; k < 3; ++k)
                levels.push_back(
                    TestLevel(name + "_" + std::to_string(k), kind, k, {{selectColors::Red, 1.f}}));
            cats.push_back(TestCategory(name, kind, levels, i < owned));
        }
        Load(cats);
    }
    PopupShowLevel& popup() { return *gm().popupShowLevel; }
    SwipeMenu& menu() { return *popup().swipeMenu; }
    Page& page(int i) { return *menu().pages[static_cast<std::size_t>(i)]; }
    ElementLevel& tile(int pageIndex, int row, int k) {
        return *page(pageIndex)
                    .elementCategorie[static_cast<std::size_t>(row)]
                    ->elementLevels[static_cast<std::size_t>(k)];
    }
    int Models(int pageIndex) {
        int n = 0;
        for (auto& row : page(pageIndex).elementCategorie)
            for (auto& t : row->elementLevels)
                n += t->HasModel() ? 1 : 0;
        return n;
    }
    // The scroll position of a page: pages sit at i / (n - 1).
    void ScrollTo(int pageIndex) {
        menu().scrollBar->SetValue(static_cast<float>(pageIndex) /
                                   static_cast<float>(menu().pages.size() - 1));
        Step();
    }
    void Open() {
        gm().buttonShowLevel->Press();
        Step();
    }
    std::vector<CategoriePtr> cats;
};

TEST_F(LevelPopupTest, OpeningGivesPageZeroRowsInListOrderAndTileKShowsLevelK) {
    LoadCategories(5, 3);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    Open();
    EXPECT_TRUE(gm().onShop);
    EXPECT_FALSE(gm().colorPanel->activeSelf());
    StepSeconds(1.f);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(cats[static_cast<std::size_t>(r)]->LineCategorie(), r);
        EXPECT_EQ(PlayerPrefs::GetInt("Solemark_PosLineCat_Cat_" + std::to_string(r), -1), r);
        EXPECT_EQ(page(0).elementCategorie[static_cast<std::size_t>(r)]->categorieAssociate,
                  cats[static_cast<std::size_t>(r)]);
        for (int k = 0; k < 3; ++k) {
            ElementLevel& t = tile(0, r, k);
            EXPECT_TRUE(t.HasModel());
            EXPECT_EQ(t.associateLevel,
                      cats[static_cast<std::size_t>(r)]->levels[static_cast<std::size_t>(k)]);
            // Tile 0 is filled in the call that shows the popup, before its first frame.
            EXPECT_TRUE(t.playCurrentLevel->gameObject()->activeSelf());
            EXPECT_FALSE(t.buttonAddShoes->gameObject()->activeSelf());
            EXPECT_EQ(t.model->layer(), ElementLevel::kModelLayer);
        }
    }
    EXPECT_EQ(cats[3]->LineCategorie(), -1); // locked: no row
}

TEST_F(LevelPopupTest, APagesFirstRowIsGivenOnlyWhenThePageComesUnderThePosition) {
    LoadCategories(6, 4);
    Open();
    StepSeconds(1.f);
    EXPECT_EQ(cats[3]->LineCategorie(), -1);
    EXPECT_EQ(Models(1), 0);
    ScrollTo(1);
    EXPECT_EQ(cats[3]->LineCategorie(), 3);
    StepSeconds(1.f);
    EXPECT_EQ(Models(1), 3);
    for (int row = 1; row < 3; ++row)
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(tile(1, row, k).buttonAddShoes->gameObject()->activeSelf());
            EXPECT_FALSE(tile(1, row, k).playCurrentLevel->gameObject()->activeSelf());
        }
}

TEST_F(LevelPopupTest, ModelsStayWithinOnePagePlusWhatTheEmptySequencesHaveNotReached) {
    LoadCategories(9, 9);
    Open();
    StepSeconds(1.f);
    ASSERT_EQ(Models(0), 9);
    ScrollTo(2);
    // A page leaving loses one model each 0.1 s, the one under the position gains one as often.
    for (int frame = 0; frame < 60; ++frame) {
        const float t = static_cast<float>(frame + 1) / 60.f;
        EXPECT_LE(Models(1) + Models(2), 9) << frame;
        EXPECT_LE(Models(0), std::max(0, 9 - static_cast<int>(t / 0.1f))) << frame;
        Step();
    }
    EXPECT_EQ(Models(0), 0);
    EXPECT_EQ(Models(1), 0);
    EXPECT_EQ(Models(2), 9);
    // The first tile has a model: the page is not filled again while it stays under the position.
    tile(2, 1, 0).CleanModel();
    StepSeconds(0.5f);
    EXPECT_FALSE(tile(2, 1, 0).HasModel());
}

TEST_F(LevelPopupTest, ClosingEmptiesPageZeroAtOnceAndLeavesThePageOnScreen) {
    LoadCategories(9, 9);
    Open();
    StepSeconds(1.f);
    ScrollTo(2);
    StepSeconds(0.25f);
    const int onScreen = Models(2);
    ASSERT_GT(Models(0), 0);
    ASSERT_GT(onScreen, 0);
    popup().CloseMenu();
    EXPECT_EQ(Models(0), 0);
    EXPECT_EQ(Models(2), onScreen);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    EXPECT_FALSE(gm().onShop);
    EXPECT_FALSE(gm().colorPanel->activeSelf()) << "no level, no colours to pick";
}

TEST_F(LevelPopupTest, CompletedLevelsShowTheirPaintingOthersTheLockSilhouetteAndAllArePlayable) {
    LoadCategories(1, 1);
    for (int k : {0, 1})
        cats[0]->levels[static_cast<std::size_t>(k)]->Unlock();
    // Level 0 was painted (its painting is in the gallery), level 1 only marked completed.
    engine::Texture2D paint(8, 8);
    paint.Fill({255, 255, 255, 0});
    Gallery::Current().Keep(cats[0]->levels[0]->CompletionKey(), {engine::Color::White()}, 0, paint);
    Open();
    StepSeconds(1.f);
    const GalleryPainting* painting = Gallery::Current().Find(cats[0]->levels[0]->CompletionKey());
    ASSERT_NE(painting, nullptr);
    for (int k = 0; k < 3; ++k) {
        ElementLevel& t = tile(0, 0, k);
        const Levels& level = *cats[0]->levels[static_cast<std::size_t>(k)].get();
        // A picture, no live model: a page of tiles draws no shoe.
        EXPECT_EQ(t.model->GetComponentInChildren<engine::MeshRenderer>(), nullptr) << k;
        auto* image = t.model->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        const engine::SpritePtr expected =
            k == 0   ? Gallery::Current().Picture(*painting, content::TilePictureSize(), level.shoe)->sprite
            : k == 1 ? level.tilePicture->sprite
                     : level.lockedTilePicture->sprite;
        EXPECT_EQ(image->sprite(), expected) << k;
        EXPECT_EQ(t.completedMark->activeSelf(), k < 2);
        EXPECT_TRUE(t.playCurrentLevel->IsInteractable());
    }
    tile(0, 0, 2).playCurrentLevel->Press();
    ASSERT_TRUE(gm().currentLevel);
    EXPECT_EQ(gm().currentLevel->CompletionKey(), cats[0]->levels[2]->CompletionKey());
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    EXPECT_FALSE(gm().onShop);
    // Opened again over the level being painted, the popup marks that level's tile.
    Open();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(tile(0, 0, k).currentMark->activeInHierarchy(), k == 2) << k;
}

TEST_F(LevelPopupTest, ABoughtCategoryTakesTheFirstFreeRowOfPageZeroFromAnyPage) {
    LoadCategories(6, 2);
    Open();
    StepSeconds(1.f);
    ScrollTo(1);
    StepSeconds(1.f);
    ASSERT_EQ(Models(1), 0);
    cats[2]->Unlock();
    popup().ResetCategorieToLine();
    EXPECT_EQ(cats[2]->LineCategorie(), 2);
    EXPECT_EQ(page(0).elementCategorie[2]->categorieAssociate, cats[2]);
    EXPECT_EQ(cats[3]->LineCategorie(), -1); // locked
}

TEST_F(LevelPopupTest, BumpsComeTwoToSevenSecondsAfterThePreviousOneEnded) {
    LoadCategories(3, 3);
    Open();
    StepSeconds(1.2f); // every tile filled and grown, none bumped yet
    // Per tile, since when its model has rested at full size after a bump, and the pauses.
    std::map<ElementLevel*, float> restedSince;
    std::map<ElementLevel*, bool> bumping;
    std::vector<float> pauses;
    const float dt = 1.f / 60.f;
    for (float t = 0; t < 50.f; t += dt) {
        for (auto& row : page(0).elementCategorie)
            for (auto& tl : row->elementLevels) {
                const bool rests = tl->model->transform()->localScale().x == 1.f;
                ElementLevel* key = tl.get();
                if (rests && bumping[key]) restedSince[key] = t;
                if (!rests && !bumping[key] && restedSince.count(key)) pauses.push_back(t - restedSince[key]);
                bumping[key] = !rests;
            }
        Step();
    }
    ASSERT_GE(pauses.size(), 30u);
    for (float p : pauses) {
        EXPECT_GE(p, 2.f);
        EXPECT_LE(p, 7.f + 2 * dt);
    }
    EXPECT_GT(*std::max_element(pauses.begin(), pauses.end()) -
                  *std::min_element(pauses.begin(), pauses.end()),
              2.f);
}

TEST_F(LevelPopupTest, TheSwipePositionComesBackAfterALevelAndIsForgottenWhenTheAppQuits) {
    LoadCategories(9, 9);
    Open();
    ScrollTo(1);
    StepSeconds(0.5f);
    tile(1, 0, 0).playCurrentLevel->Press();
    EXPECT_NEAR(PlayerPrefs::GetFloat(SwipeMenu::kPositionKey, 0.f), 0.5f, 1e-4f);

    world().LoadSceneNow(0);
    Step();
    Open();
    EXPECT_NEAR(menu().scrollBar->value(), 0.5f, 1e-4f);
    StepSeconds(1.f);
    EXPECT_EQ(Models(1), 9);
    EXPECT_EQ(Models(0), 0);

    // A scene in which the popup never opened forgets the position too.
    world().LoadSceneNow(0);
    Step();
    world().ApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetFloat(SwipeMenu::kPositionKey, -1.f), 0.f);
}

// A bare swipe menu with n pages and no popup: which page is under a position, and the scaling.
TEST_F(TestWorld, SwipeMenuPutsAPageUnderThePositionOnlyWithinHalfASpacing) {
    struct Case {
        int pages;
        float position;
        int under; // -1: none
    };
    for (const Case c : {Case{5, 0.5f, 2}, Case{5, 0.125f, -1}, Case{5, 0.1f, 0}, Case{2, 0.5f, -1},
                         Case{2, 0.9f, 1}, Case{1, 0.f, -1}}) {
        auto* go = engine::GameObject::Create("Menu");
        auto* m = go->AddComponent<SwipeMenu>();
        for (int i = 0; i < c.pages; ++i)
            engine::GameObject::Create("Page", go->transform());
        m->scroll_pos = c.position;
        Step();
        for (int i = 0; i < c.pages; ++i)
            EXPECT_EQ(m->IsUnderPosition(i), i == c.under)
                << c.pages << " pages at " << c.position << ", page " << i;
        for (int child = 0; child < c.pages; ++child) {
            const float s = go->transform()->GetChild(child)->localScale().x;
            const float expected = c.under < 0 ? 1.f : (child == c.pages - 1 - c.under ? 1.f : 0.95f);
            EXPECT_FLOAT_EQ(s, expected) << c.pages << " pages at " << c.position << ", child " << child;
        }
        engine::Destroy(go);
        Step();
    }
}

} // namespace
} // namespace smtest
