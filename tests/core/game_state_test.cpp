// The controller's saved progress, start-up paths, category lookups, small services and the
// paint colours as the brush shows them.
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "core/Brush.h"
#include "core/ButtonClicked.h"
#include "core/GameSceneFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "scene_controls/SaveFailureNotice.h"

namespace smtest {
namespace {

// Drives the game controller inside a loaded test scene and checks what it stores, restores, looks
// up and shows. A test usually calls Load with a category list, then Play and RunPart to finish a
// part, and uses Step or StepSeconds so that work such as scene loads and object removal takes
// effect before the checks. The controller's coins and level number are static and the settings
// store outlives a scene, so tests about restoring reset or overwrite these before loading again.
// Reads made after RestartStore show what reached the store.
class GameStateTest : public GameSceneTest {
protected:
    // The category holds one level with a single red part, so one RunPart(1.f) completes the
    // level. With the Tiger kind its completion is stored under Solemark_Level_Tiger0, the kind
    // followed by the level's index.
    CategoriePtr Simple(const std::string& name, TypeOfShoes kind, bool autoUnlock, int price) {
        return TestCategory(name, kind, {TestLevel(name + "_0", kind, 0, {{selectColors::Red, 1.f}})},
                            autoUnlock, price);
    }
};

TEST_F(GameStateTest, FirstLaunchTakesTheTutorialPathWithDefaults) {
    // Has to come before Load, because the checks below read the results of start-up as soon as
    // Load returns.
    FirstStart();
    Load({Simple("Cat_A", TypeOfShoes::Tiger, true, 0)});
    EXPECT_EQ(gm().coins, 0);
    EXPECT_EQ(gm().levelNumber, 1);
    EXPECT_TRUE(Logged("No save data is available"));
    EXPECT_TRUE(gm().currentLevel) << "the tutorial's level";
    EXPECT_TRUE(gm().PaintingInputHeld()) << "held by the privacy notice over it";
    // The normal start-up's last steps did not run: the reward buttons keep their scene alpha.
    EXPECT_EQ(gm().ButtonRewardSimpleCanvasGroup->alpha(), 1.f);
    EXPECT_FALSE(gm().VictoryScreenPanel->activeSelf());
    EXPECT_FALSE(gm().MetaPopUp->gameObject()->activeSelf());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
}

TEST_F(GameStateTest, AFinishedLevelIsSavedAndRestoredAfterARestart) {
    auto cat = Simple("Cat_A", TypeOfShoes::Tiger, true, 0);
    Load({cat});
    PlayerPrefs::DeleteKey("HasFinishFTUE"); // for the finish to write
    Play(cat);
    RunPart(1.f);
    ASSERT_TRUE(gm().isLevelCompleted);
    // Set after the finish, so whatever the finish did to the coins cannot change the 250 expected
    // from the store.
    gm().coins = 250;
    gm().LoadNextLevel();
    // The reload takes effect in this step: Load counted as the first scene load, this one makes
    // two.
    Step();
    EXPECT_EQ(world().sceneLoadCount(), 2u);
    RestartStore();
    // The level number began at 1 and the finish added one.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("Solemark_Level_Tiger0", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("HasFinishFTUE", 0), 1);

    // The counters are static and would survive the reload by themselves. Back at their defaults,
    // they can reach 250 and 2 below only by being read from the store.
    newScripts::GameManager::coins = 0;
    newScripts::GameManager::levelNumber = 1;
    // Drops the lines of the first start-up, so the check for the missing save data message judges
    // this load alone.
    Log::ClearCaptured();
    world().LoadScene(0);
    Step(2);
    EXPECT_EQ(gm().coins, 250);
    EXPECT_EQ(gm().levelNumber, 2);
    EXPECT_FALSE(Logged("No save data is available"));
    // The normal start-up: labels refreshed, reward buttons faded out.
    EXPECT_EQ(gm().coinsText->text(), "250");
    EXPECT_EQ(gm().ButtonRewardSimpleCanvasGroup->alpha(), 0.f);
    EXPECT_EQ(gm().levelCountText->text(), "LEVEL  2");
}

// Values from an outside edit or an older build: brought into range with one line each, and a
// level number at the top stays there when the level is finished instead of wrapping.
TEST_F(GameStateTest, LoadedCountersAreBroughtIntoRangeAndFinishesSaturate) {
    // One stored state and what loading must make of it. The store function runs after good values
    // have been written, level and coins are the expected counters, and a null line means that no
    // log check is made.
    struct Case {
        std::function<void()> store;
        int level, coins;
        const char* line;
    } const cases[] = {
        {[] { PlayerPrefs::SetInt("LevelNumber", -4); }, 1, 10,
         "Saved LevelNumber -4 is out of range, using 1"},
        {[] { PlayerPrefs::SetInt("LevelNumber", 0); }, 1, 10,
         "Saved LevelNumber 0 is out of range, using 1"},
        {[] { PlayerPrefs::SetInt("Coins", -300); }, 6, 0, "Saved Coins -300 is out of range, using 0"},
        {[] {
             // The largest int is a valid value and is kept as it is. It also sets up the overflow
             // checks: neither the finish nor the gift of coins has room to add anything.
             PlayerPrefs::SetInt("LevelNumber", 2147483647);
             PlayerPrefs::SetInt("Coins", 2147483647);
         },
         2147483647, 2147483647, nullptr},
        // An outside edit of another kind: a text, a float, a number past the int range.
        {[] { PlayerPrefs::SetString("LevelNumber", "12"); }, 12, 10,
         "Saved LevelNumber '12' is not a whole number in range, using 12"},
        {[] { PlayerPrefs::SetFloat("LevelNumber", 12.5f); }, 12, 10,
         "Saved LevelNumber 12.5 is not a whole number in range, using 12"},
        {[] { PlayerPrefs::store().SetFloat("Coins", 1099511627776.f); }, 6, 2147483647,
         "Saved Coins 1099511627776 is not a whole number in range, using 2147483647"},
        {[] { PlayerPrefs::SetString("LevelNumber", "twelve"); }, 1, 10,
         "Saved LevelNumber 'twelve' is not a whole number in range, using 1"},
        // An integer past the int range, as only an outside edit of the file can store it.
        {[this] {
             // Writes the row to the database file first, since the UPDATE below changes an
             // existing row and would match nothing without one.
             ASSERT_TRUE(PlayerPrefs::Save());
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open((dataDir() / "settings.db").c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 1099511627776 WHERE key = 'LevelNumber'",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
             // Reopens the store so that the load sees the edited row instead of the value held in
             // memory. The stored 1099511627776 is 2 to the power of 40, which is brought down to
             // the largest int, 2147483647.
             RestartStore();
         },
         2147483647, 10, "Saved LevelNumber 1099511627776 is not a whole number in range, using 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Log::ClearCaptured();
        // Good values for both counters, of which a case then spoils one or both. The untouched
        // one must come through unchanged: with Coins at -300 the level stays 6 while the coins
        // become 0.
        PlayerPrefs::SetInt("LevelNumber", 6);
        PlayerPrefs::SetInt("Coins", 10);
        c.store();
        PlayerPrefs::SetInt("HasFinishFTUE", 1);
        auto cat = Simple("Cat_A", TypeOfShoes::Tiger, true, 0);
        Load({cat});
        EXPECT_EQ(gm().levelNumber, c.level);
        EXPECT_EQ(gm().coins, c.coins);
        if (c.line) {
            EXPECT_TRUE(Logged(c.line));
        }
        Play(cat);
        RunPart(1.f);
        ASSERT_TRUE(gm().isLevelCompleted);
        // A finish adds one, so 1 becomes 2 and 12 becomes 13, but 2147483647 stays, as one more
        // would not fit in an int.
        EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 0), c.level == 2147483647 ? c.level : c.level + 1);
        gm().GiveMoney();
        // An addition that wrapped round would leave a negative number, which this comparison
        // catches even where the coins already stand at the largest int.
        EXPECT_GE(gm().coins, c.coins);
    }
}

// The disk fills (a file size limit, which the kernel enforces as it would a full disk): the
// saves of a finish fail, a notice says so on screen for as long as they fail, and once there is
// room again the retry saves what was kept and the notice goes. The finish's save folds the WAL.
TEST_F(GameStateTest, WhileSavesFailTheScreenSaysSoAndTheProgressIsSavedOnceThereIsRoom) {
    auto cat = Simple("Cat_A", TypeOfShoes::Tiger, true, 0);
    Load({cat});
    GameObject* holder = GameObject::Find("SaveFailureNotice");
    ASSERT_NE(holder, nullptr);
    GameObject* card = holder->GetComponent<SaveFailureNotice>()->card.get();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->activeSelf());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction quiet = {}, old = {};
    // A write past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, and the saving code gets to handle it.
    quiet.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &quiet, &old);
    rlimit full = saved;
    // Lowers the soft limit and leaves the hard one alone, so the process can raise it again
    // without special rights.
    full.rlim_cur = 1; // no file may grow
    setrlimit(RLIMIT_FSIZE, &full);
    Play(cat);
    RunPart(1.f);
    ASSERT_TRUE(gm().isLevelCompleted);
    Step();
    // Kept in a variable and checked after the limit is lifted, because a failure report written
    // to a file would itself run into the limit.
    const bool shown = card->activeSelf();
    // The limit goes before the old signal action comes back. In the other order a write in
    // between could still end the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(holder->GetComponent<SaveFailureNotice>()->label->text().empty());
    EXPECT_FALSE(LogLinesWith("Settings: save failed: ").empty());
    // No further finish or save is asked for here, so the recovery has to come from the retry,
    // within these 5.5 seconds.
    StepSeconds(5.5f);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(Logged("Settings: saves reach the store again"));
    // An ordinary checkpoint leaves the WAL file at its size. Zero bytes means that its content
    // was moved into the database and the file then truncated.
    EXPECT_EQ(std::filesystem::file_size(dataDir() / "settings.db-wal"), 0u) << "folded after the save";
    RestartStore();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Solemark_Level_Tiger0", 0), 1);
}

TEST_F(GameStateTest, ASecondControllerRemovesItself) {
    Load({Simple("Cat_A", TypeOfShoes::Tiger, true, 0)});
    auto* first = newScripts::GameManager::Instance();
    GameObject::Create("extra")->AddComponent<newScripts::GameManager>();
    // The extra controller has this step to go. Checking the instance as well as the count shows
    // that the newcomer left and the first one stayed.
    Step();
    EXPECT_EQ(newScripts::GameManager::Instance(), first);
    EXPECT_EQ(world().FindObjectsOfType<newScripts::GameManager>().size(), 1u);
}

TEST_F(GameStateTest, CategoryLookupsWalkTheListInOrder) {
    auto a = Simple("Cat_A", TypeOfShoes::Tiger, true, 0);
    // The dearer locked category stands before the cheaper one, so getting this one from
    // GetCategorieNotUnlock shows that list order decides, not price.
    auto b = Simple("Cat_B", TypeOfShoes::Murica, false, 300);
    auto c = Simple("Cat_C", TypeOfShoes::BlueAce, false, 200);
    auto d = Simple("Cat_D", TypeOfShoes::FireAce, true, 0);
    Load({a, b, c, d});
    EXPECT_EQ(gm().GetCategorieUnlock(), a);
    EXPECT_EQ(gm().GetCategorieNotUnlock(), b);
    EXPECT_EQ(gm().GetFirstCategorieUnlockWithoutLine(), a);
    // Gives the category a row, after which the lookup for an owned one without a row passes over
    // it and over the locked b and c to reach d.
    a->LineCategorie(0);
    EXPECT_EQ(gm().GetFirstCategorieUnlockWithoutLine(), d);
    d->LineCategorie(1);
    EXPECT_EQ(gm().GetFirstCategorieUnlockWithoutLine(), nullptr); // only locked ones have no row
    // The ID is the row given by LineCategorie, not the place in the list: d stands fourth but
    // answers to 1.
    EXPECT_EQ(gm().GetCategorieByID(1), d);
    EXPECT_EQ(gm().GetCategorieByID(5), nullptr);

    gm().coins = 199;
    EXPECT_FALSE(gm().CanBuyNewCategorie());
    // Exactly the price is enough. The 200 matches c, though b comes first and costs 300, so the
    // check looks beyond the first locked category.
    gm().coins = 200;
    EXPECT_TRUE(gm().CanBuyNewCategorie());
    gm().UpdateGold();
    EXPECT_TRUE(gm().iconNew->gameObject()->activeSelf());
    b->Unlock();
    c->Unlock();
    EXPECT_FALSE(gm().CanBuyNewCategorie());
    EXPECT_EQ(gm().GetCategorieNotUnlock(), nullptr);
    // By now b and c are unlocked too, so four categories add their share to the base of 1. Using
    // a's value for each relies on Simple building them alike.
    EXPECT_FLOAT_EQ(gm().TotalMutliplicator(), 1.f + 4 * a->multiplicator);
}

TEST_F(GameStateTest, SmallServices) {
    Load({Simple("Cat_A", TypeOfShoes::Tiger, true, 0)});
    // A known text, to show that GiveMoney changes the counter alone and that the label follows
    // once UpdateGold runs.
    gm().coinsText->SetText("0");
    gm().GiveMoney();
    EXPECT_EQ(gm().coins, 1000);
    EXPECT_EQ(gm().coinsText->text(), "0");
    gm().UpdateGold();
    EXPECT_EQ(gm().coinsText->text(), "1000");

    pulses().clear();
    gm().hapticToggle->Press();
    EXPECT_FALSE(engine::Haptics::enabled());
    EXPECT_TRUE(gm().hapticDisable->gameObject()->activeSelf());
    EXPECT_TRUE(pulses().empty()); // switched off before the pulse
    gm().ToggleHaptic();
    EXPECT_TRUE(engine::Haptics::enabled());
    EXPECT_FALSE(gm().hapticDisable->gameObject()->activeSelf());
    // Switching on flips the setting before the pulse is asked for, so this direction gives one
    // light pulse where switching off gave none.
    EXPECT_EQ(pulses(), std::vector<engine::HapticPulse>{engine::HapticPulse::Light});

    PlayerPrefs::SetInt("Anything", 3);
    gm().ClearSavedSettings();
    EXPECT_FALSE(PlayerPrefs::HasKey("Anything"));
    EXPECT_TRUE(Logged("Stats Data cleared"));

    // The retry button comes with a level.
    gm().PlayRandomLevel();
    Step();
    gm().retryButton->Press();
    Step();
    EXPECT_EQ(world().sceneLoadCount(), 2u);

    // The switch outlives the reload, and the new scene's mark shows it.
    gm().ToggleHaptic();
    ASSERT_FALSE(engine::Haptics::enabled());
    gm().ReloadScene();
    Step();
    EXPECT_EQ(world().sceneLoadCount(), 3u);
    EXPECT_TRUE(gm().hapticDisable->gameObject()->activeSelf());
    // Switched on again, since the off state has just been shown to outlive a scene.
    gm().ToggleHaptic();
}

TEST_F(GameStateTest, CanActiveBrushOnlyAfterTheMarge) {
    Load({Simple("Cat_A", TypeOfShoes::Tiger, true, 0)});
    Step(30);
    const float now = engine::Time::time();
    // The press time whose marge ends exactly now, as the floats add up.
    float t = now - gm().marge;
    // Subtracting marge and adding it back can miss now by a rounding step. These loops move t one
    // representable float at a time until the sum lands on now.
    while (t + gm().marge > now)
        t = std::nextafter(t, -1.f);
    while (t + gm().marge < now)
        t = std::nextafter(t, 1.f);
    // Rounding may leave no t whose sum is exactly now. Stopping here keeps the boundary check
    // below from testing some other moment.
    ASSERT_EQ(t + gm().marge, now);
    gm().timeInputDown = t;
    EXPECT_FALSE(gm().CanActiveBrush());
    // Goes on to the nearest earlier press time whose sum is below now. The two checks together
    // pin a strict comparison: equal is refused, the smallest step beyond is allowed.
    while (t + gm().marge >= now)
        t = std::nextafter(t, -1.f);
    gm().timeInputDown = t;
    EXPECT_TRUE(gm().CanActiveBrush());
}

TEST(ColorsTest, PaletteValuesAndWhiteOutsideTheTable) {
    EXPECT_EQ(ColorInformations(selectColors::Black).Color(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(ColorInformations(selectColors::White).Color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(ColorInformations(selectColors::Purple).Color(), engine::Color(0.7773685f, 0, 1, 1));
    // Neither 23 nor -1 has an entry in the palette, and the lookup answers white for them.
    EXPECT_EQ(ColorInformations(static_cast<selectColors>(23)).Color(), engine::Color::White());
    EXPECT_EQ(ColorInformations(static_cast<selectColors>(-1)).Color(), engine::Color::White());
    // Two assets of one value are one colour.
    EXPECT_EQ(ColorInformations(selectColors::Red).RealColor(), ColorAsset(selectColors::Red)->RealColor());
    engine::Color c;
    EXPECT_TRUE(newScripts::ButtonClicked::ColorOf(newScripts::ButtonClicked::colorButton::Orange, c));
    EXPECT_EQ(c, engine::Color(0, 0.5615010f, 0, 1));
    // Here a value outside the table is reported by returning false, where ColorInformations falls
    // back to white.
    EXPECT_FALSE(
        newScripts::ButtonClicked::ColorOf(static_cast<newScripts::ButtonClicked::colorButton>(13), c));
}

TEST_F(GameStateTest, TheBrushTakesThePaintColourWithTheLiteralSprayAlphas) {
    Load({Simple("Cat_A", TypeOfShoes::Tiger, true, 0)});
    const engine::Color blue = ColorAsset(selectColors::Blue)->Color();
    gm().ChangeBrushColor(blue);
    EXPECT_EQ(gm().brushTipMaterial->color(), blue);
    EXPECT_EQ(gm().brushTouchPoint->GetComponent<engine::MeshRenderer>()->materials()[1]->color(), blue);
    EXPECT_EQ(gm().paintParticles->GetComponent<engine::ParticleSystemRenderer>()->material()->color(), blue);
    Brush& brush = *gm().visualBrush;
    EXPECT_EQ(brush.m_renderer->materials()[1]->color(), blue);
    const auto& start = brush.m_particleSystem->main().startColor;
    EXPECT_EQ(start.mode, engine::ParticleSystemGradientMode::TwoColors);
    // The alphas must arrive as exactly 185 and 216, so nothing on the way may clamp them or scale
    // them to 0..1.
    EXPECT_EQ(start.colorMin, engine::Color(blue.r, blue.g, blue.b, 185.0f));
    EXPECT_EQ(start.colorMax, engine::Color(blue.r, blue.g, blue.b, 216.0f));
}

TEST_F(GameStateTest, AFinishedPartsButtonCannotBePressedUntilTheNextLevel) {
    // Two parts, so that finishing the red one leaves the level unfinished and its button can be
    // tried in between.
    auto cat = TestCategory(
        "Cat_A", TypeOfShoes::Tiger,
        {TestLevel("T0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}, {selectColors::Blue, 1.f}})});
    Load({cat});
    Play(cat);
    RunPart(1.f);
    ColorButton* red = Button(selectColors::Red);
    EXPECT_FALSE(red->button->IsInteractable());
    const int before = gm().currentColor;
    red->button->Press();
    EXPECT_EQ(gm().currentColor, before);
    // Starting the category again reuses the same button object: it can be pressed once more and
    // points at part 0, the red one.
    Play(cat);
    EXPECT_TRUE(red->button->interactable());
    EXPECT_EQ(red->idButton, 0);
}

TEST_F(GameStateTest, TheOlderColourButtonTakesTheValueOfTheSelectedElement) {
    using Older = newScripts::ButtonClicked;
    Load({Simple("Cat_A", TypeOfShoes::Tiger, true, 0)});
    // Gets no controller of its own, so a colour change while it is selected must go through the
    // controller of the component whose SwitchColor is called.
    auto* purple = GameObject::Create("Purple")->AddComponent<Older>();
    purple->currentButtonColor = Older::colorButton::Purple;
    auto* outside = GameObject::Create("Outside")->AddComponent<Older>();
    outside->currentButtonColor = static_cast<Older::colorButton>(13);
    outside->gameManager = &gm();
    GameObject* plain = GameObject::Create("Plain");
    const engine::Color before(0.1f, 0.2f, 0.3f, 1.f);
    struct Case {
        GameObject* selected;
        engine::Color expected;
    };
    const Case cases[] = {
        {nullptr, before},
        {plain, before},
        {outside->gameObject(), before},
        // The selected element's value, with the controller of the component that was called.
        {purple->gameObject(), engine::Color(0.7773685f, 1, 1, 1)},
    };
    for (const auto& c : cases) {
        // Resets the brush each round, so a round that should change nothing cannot pass or fail
        // on the colour left by the one before.
        gm().ChangeBrushColor(before);
        engine::EventSystem::current()->SetSelectedGameObject(c.selected);
        // Called on the component whose own value has no colour, so the purple result can come
        // only from the selected element.
        outside->SwitchColor();
        EXPECT_EQ(gm().brushTipMaterial->color(), c.expected)
            << "selected " << (c.selected ? c.selected->name() : "none");
    }
}

TEST_F(GameStateTest, AHiddenColourButtonKeepsItsLookUntilChangedWhileShown) {
    Load({Simple("Cat_A", TypeOfShoes::Tiger, true, 0)});
    ColorButton* red = Button(selectColors::Red);
    red->SetCurrentButton(true); // hidden with its panel
    EXPECT_FALSE(red->animator->GetBool("selected"));
    // The button has to be active in the hierarchy for the change to show, so both its panel and
    // its own object are switched on.
    gm().EnableColorPanel(true);
    red->gameObject()->SetActive(true);
    red->SetCurrentButton(true);
    EXPECT_TRUE(red->animator->GetBool("selected"));
    red->gameObject()->SetActive(false);
    // A change made while hidden is dropped, not kept for later: the button still looks selected
    // when it is shown again.
    red->SetCurrentButton(false);
    red->gameObject()->SetActive(true);
    EXPECT_TRUE(red->animator->GetBool("selected"));
}

TEST_F(GameStateTest, ButtonsThatOutliveTheirHandlersDoNothing) {
    Load({Simple("Cat_A", TypeOfShoes::Tiger, true, 0)});
    // Kept in references of their own, because the controller that leads to these buttons is
    // destroyed before they are pressed.
    engine::Ref<engine::Button> random = gm().buttonPlayRandomLevel;
    engine::Ref<engine::Button> haptic = gm().hapticToggle;
    ColorButton* red = Button(selectColors::Red);
    gm().EnableColorPanel(true);
    red->gameObject()->SetActive(true);
    Step(); // the colour button binds its press before its first frame
    engine::Ref<engine::Button> redButton = red->button;
    // Removes the colour button's component but not its object, so the plain button beneath it is
    // still there to press.
    engine::Destroy(red);
    engine::Destroy(gm().gameObject());
    Step();
    ASSERT_EQ(newScripts::GameManager::Instance(), nullptr);
    random->Press();
    haptic->Press();
    redButton->Press();
    // Haptics still being on shows that the toggle's press did nothing, and the empty event list
    // that the random level button started no level.
    EXPECT_TRUE(engine::Haptics::enabled());
    EXPECT_TRUE(Events().empty());
}

} // namespace
} // namespace smtest
