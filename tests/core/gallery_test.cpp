// The gallery of painted shoes: the painting kept with the finish and rebuilt exactly after a
// restart, a kill before the finish's save leaving neither the level nor its painting, damaged
// and foreign files set aside, and the gallery screen: its empty line, its cards, the viewer's
// shoe as painted and the saved picture.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/assembly/ContentPictures.h"
#include "core/Gallery.h"
#include "core/GameSceneFixture.h"
#include "menus/PopupGallery.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Png.h"

namespace smtest {
namespace {

namespace fs = std::filesystem;

class GalleryTest : public GameSceneTest {
protected:
    void SetUp() override {
        owned = TestCategory(
            "Cat_Own", TypeOfShoes::Tiger,
            {TestLevel("T0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}, {selectColors::Blue, 1.f}}),
             TestLevel("T1", TypeOfShoes::Tiger, 1, {{selectColors::Green, 1.f}})});
        Load({owned});
    }
    Gallery& gallery() { return Gallery::Current(); }
    fs::path folder() const { return dataDir() / "gallery"; }
    std::string key(int level) const {
        return owned->levels[static_cast<std::size_t>(level)]->CompletionKey();
    }

    // Paints level 0 to its end: the finish comes with the last release.
    void Finish() {
        Play(owned, 0);
        RunPart(1.f);
        RunPart(1.f);
        ASSERT_TRUE(gm().isLevelCompleted);
    }
    const engine::Texture2D& LivePaint() { return *level().part[0].PartColor->paintTexture(); }
    // What a start of the app reads: only what was saved, the gallery's folder read again.
    void Restart() {
        RestartStore();
        gallery().Close();
        world().LoadSceneNow(0);
        Step();
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    CategoriePtr owned;
};

TEST_F(GalleryTest, TheFinishKeepsThePaintingAndARestartRebuildsItTexelForTexel) {
    Finish();
    const std::vector<engine::Color32> painted = LivePaint().Pixels();
    const std::vector<engine::Color> colors = {ColorAsset(selectColors::Red)->Color(),
                                               ColorAsset(selectColors::Blue)->Color()};
    ASSERT_NE(gallery().Find(key(0)), nullptr);
    EXPECT_EQ(Files(), std::vector<std::string>{key(0) + ".png"});
    gm().LoadNextLevel(); // the reward's coin burst ends: the level is completed and saved
    Step();
    Restart();

    const GalleryPainting* painting = gallery().Find(key(0));
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(painting->colors, colors);
    EXPECT_EQ(painting->colourway, 0);
    const engine::TexturePtr rebuilt = gallery().PaintTexture(*painting);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->Pixels(), painted);
    // Some texels were painted and some not: the test compares a real painting.
    EXPECT_NE(std::count(painted.begin(), painted.end(), painted.front()),
              static_cast<std::ptrdiff_t>(painted.size()));
}

// At every scene start the gallery asks each level whether it is completed; a level of the
// game's tables answers from its completion record, without building its template (and shoe).
TEST_F(GalleryTest, ALevelWithACompletionRecordAnswersWithoutBuildingItsTemplate) {
    int builds = 0;
    const engine::PrefabPtr inner = TestLevel("C5", TypeOfShoes::Tiger, 5, {{selectColors::Red, 1.f}});
    const auto counted = engine::MakePrefab("Counted", [&builds, inner](engine::Transform* parent) {
        ++builds;
        return inner->Build(parent);
    });
    const std::string key = Levels::CompletionKeyOf(TypeOfShoes::Tiger, 5);
    for (const bool autoUnlock : {false, true})
        for (const int saved : {-1, 0, 1}) { // -1: nothing saved
            SCOPED_TRACE(std::to_string(autoUnlock) + " " + std::to_string(saved));
            if (saved < 0)
                PlayerPrefs::DeleteKey(key);
            else
                PlayerPrefs::SetInt(key, saved);
            const LevelTemplate level(counted, LevelCompletion{key, autoUnlock});
            EXPECT_EQ(level.CompletionKey(), key);
            EXPECT_EQ(level.LevelIsCompleted(), saved < 0 ? autoUnlock : saved == 1);
        }
    EXPECT_EQ(builds, 0);
    // The record says what the template says.
    EXPECT_EQ(LevelTemplate(counted)->CompletionKey(), key);
    EXPECT_EQ(LevelTemplate(counted).CompletionKey(), key);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(LevelTemplate().CompletionKey(), "") << "no level";
    EXPECT_FALSE(LevelTemplate(nullptr, LevelCompletion{key, true}).LevelIsCompleted());
}

TEST_F(GalleryTest, AKillAroundTheFinishLeavesTheLevelAndItsPaintingTogetherOrNeither) {
    Finish();
    ASSERT_TRUE(fs::exists(folder() / (key(0) + ".png")));
    // Killed on the victory screen: the finish's one save holds the completion with the painting.
    Restart();
    EXPECT_TRUE(owned->levels[0]->LevelIsCompleted());
    EXPECT_NE(gallery().Find(key(0)), nullptr);

    // Killed between the painting and the finish's save: the store never heard of the completion.
    PlayerPrefs::DeleteKey(owned->levels[0]->CompletionKey());
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(owned->levels[0]->LevelIsCompleted());
    EXPECT_EQ(gallery().Find(key(0)), nullptr);
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Logged("Gallery: dropped the painting of " + key(0) + ", a level not completed"));
}

TEST_F(GalleryTest, DamagedForeignAndHalfWrittenFilesAreSetAsideOrForgotten) {
    engine::Texture2D paint(16, 16);
    paint.Fill({0, 0, 0, 255});
    paint.SetPixel(3, 4, {255, 255, 255, 0});
    GalleryPainting record;
    record.key = key(0);
    record.colors = {engine::Color::White()};
    const std::vector<std::uint8_t> good = Gallery::Encode(record, paint);
    ASSERT_FALSE(good.empty());
    std::vector<std::uint8_t> flipped = good;
    // A byte of the record's text, past the signature and the header chunk.
    flipped[33 + 8 + 5] ^= 0x20;
    std::vector<std::uint8_t> plain;
    {
        std::vector<std::uint8_t> rgba(16 * 16 * 4, 200);
        plain = engine::EncodePng(rgba, 16, 16);
    }
    GalleryPainting other = record;
    other.key = "Solemark_Level_Nowhere7";
    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut", std::vector<std::uint8_t>(good.begin(),
                                          good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"flipped", flipped},
        {"plain PNG", plain},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"another name", good},
        {"unknown level", Gallery::Encode(other, paint)},
    };
    const auto write = [](const fs::path& p, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gallery().Close();
        fs::remove_all(folder());
        fs::create_directories(folder());
        const fs::path file = folder() / (c.name == "another name"    ? key(1) + ".png"
                                          : c.name == "unknown level" ? other.key + ".png"
                                                                      : key(0) + ".png");
        write(file, c.bytes);
        // A write that was cut off by a kill before its rename.
        write(folder() / (key(1) + ".png.writing"), good);
        Log::StartCapture();
        world().LoadSceneNow(0);
        Step();
        EXPECT_EQ(gallery().size(), 0u);
        const std::vector<std::string> files = Files();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].rfind(file.filename().string() + ".damaged-", 0), 0u) << files[0];
        EXPECT_EQ(LogLinesWith("moved aside to").size(), 1u);
    }
    // The good file under its own name is read.
    gallery().Close();
    fs::remove_all(folder());
    fs::create_directories(folder());
    write(folder() / (key(0) + ".png"), good);
    owned->levels[0]->Unlock();
    world().LoadSceneNow(0);
    Step();
    ASSERT_NE(gallery().Find(key(0)), nullptr);
    EXPECT_EQ(gallery().PaintTexture(*gallery().Find(key(0)))->Pixels(), paint.Pixels());
}

TEST_F(GalleryTest, TheScreenSaysHowToFillItThenShowsThePaintedShoeAndSavesItsPicture) {
    PopupGallery* screen = gm().popupGallery.get();
    ASSERT_NE(screen, nullptr);
    gm().buttonOpenGallery->Press();
    Step();
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(screen->emptyLine->activeInHierarchy());
    EXPECT_TRUE(screen->shownKeys().empty());
    screen->CloseMenu();

    Finish();
    const std::vector<engine::Color32> painted = LivePaint().Pixels();
    gm().LoadNextLevel();
    Step();
    // The home screen of the next scene.
    screen = gm().popupGallery.get();
    screen->OpenMenu();
    EXPECT_FALSE(screen->emptyLine->activeInHierarchy());
    ASSERT_EQ(screen->shownKeys(), std::vector<std::string>{key(0)});
    ASSERT_EQ(screen->grid->childCount(), 1);
    screen->grid->GetChild(0)->gameObject()->GetComponent<engine::Button>()->Press();
    Step();
    ASSERT_EQ(screen->viewedKey(), key(0));
    EXPECT_TRUE(screen->viewer->activeInHierarchy());
    ASSERT_NE(screen->viewedShoe(), nullptr);
    int masked = 0;
    for (auto* r : screen->viewedShoe()->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::TexturePtr& mask = r->sharedMaterial()->maskTexture();
        if (!mask) continue;
        ++masked;
        EXPECT_EQ(mask->Pixels(), painted);
    }
    EXPECT_EQ(masked, 2); // both parts

    const std::string saved = screen->SavePicture();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(fs::path(saved).parent_path(), dataDir() / "pictures");
    std::ifstream in(saved, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(engine::DecodePng(bytes.data(), bytes.size(), rgba, w, h, error)) << error;
    EXPECT_EQ(w, PopupGallery::kSavedPictureSize);
    EXPECT_TRUE(Logged("Gallery: saved a picture to " + saved));
    // A second save keeps the first.
    EXPECT_NE(screen->SavePicture(), saved);
    EXPECT_TRUE(fs::exists(saved));
}

} // namespace
} // namespace smtest
