// The colour aid in the game scene: its switch is saved and brings the marks, the target picture
// and the brush carry the marks of the parts, and, drawn by the real renderer, every level's
// colour panel can be told apart by colour or by mark for each of the three common
// colour-vision deficiencies.
#include <algorithm>
#include <set>
#include <sstream>

#include "content/tables/Catalog.h"
#include "content/tables/ColourSymbols.h"
#include "content/tables/ColourVision.h"
#include "core/GameSceneFixture.h"
#include "game_controls/ColourAid.h"
#include "platform/base/Utf8.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDump.h"
#include "support/GlWorld.h"

namespace smtest {
namespace {

using engine::Color;
using engine::GameObject;

// One line of the interface's dump (platform/ui/UiDump.h).
struct Drawn {
    // DrawnNow fills the four strings by position, so their order has to match the order of its
    // initialiser; the numbers start at zero and are set afterwards.
    std::string kind, name, parent, text;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, alpha = 0;
};

// Each line of the dump becomes one element. The cells are parted by tabs: 0 to 2 hold kind, name
// and parent, 3 the rectangle, 4 the alpha and 6 the text.
std::vector<Drawn> DrawnNow(const engine::World& world) {
    std::vector<Drawn> out;
    std::stringstream all(engine::DescribeUi(world));
    for (std::string row; std::getline(all, row);) {
        std::vector<std::string> f;
        std::stringstream cells(row);
        for (std::string cell; std::getline(cells, cell, '\t');)
            f.push_back(cell);
        // The size check keeps the reads up to f[6] in range. Button rows are dropped because the
        // checks here look only at images and texts.
        if (f.size() < 7 || f[0] == "button") continue;
        Drawn d{f[0], f[1], f[2], f[6]};
        // The rectangle is a single cell with its four numbers parted by spaces, so it comes
        // through the split on tabs whole.
        std::stringstream(f[3]) >> d.x0 >> d.y0 >> d.x1 >> d.y1;
        // stof throws when the cell does not start with a number, so a changed dump layout fails
        // the test instead of passing as alpha 0.
        d.alpha = std::stof(f[4]);
        out.push_back(d);
    }
    return out;
}

std::string Mark(selectColors c) { return engine::Utf8(content::ColourSymbol(c)); }

// False both when nothing has the name and when the object or one of its parents is inactive.
bool Shown(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
}

class ColourAidInGame : public GameSceneTest {
protected:
    // Presses the component directly, so nothing lying over the button matters, then runs a frame
    // before the caller looks. A missing button ends only this helper; the test goes on with the
    // failure recorded.
    void PressAid() {
        GameObject* b = GameObject::Find("ButtonColourAid");
        ASSERT_NE(b, nullptr);
        b->GetComponent<engine::Button>()->Press();
        Step();
    }
    // What the match panel's marks show: the symbol of each shown mark, in part order.
    std::vector<std::string> PictureMarks() {
        std::vector<std::string> shown;
        // Marks are named by the constant with an index after it, and indices 0 to 7 are tried.
        // Hidden ones are left out, so an empty result means that none shows.
        for (int i = 0; i < 8; ++i)
            if (engine::Transform* m = gm().matchSneakerImage->transform()->Find(ColourAid::kPictureMarkName +
                                                                                 std::to_string(i));
                m && m->gameObject()->activeInHierarchy())
                shown.push_back(m->Find("Symbol")->GetComponent<engine::Text>()->text());
        return shown;
    }
    std::string BrushMark() {
        GameObject* go = GameObject::Find(ColourAid::kBrushMarkName);
        // A missing mark and a hidden one both give an empty string, so a single comparison covers
        // the aid being off.
        if (!go || !go->activeInHierarchy()) return "";
        return go->transform()->Find("Symbol")->GetComponent<engine::Text>()->text();
    }
    // Three different colours, so that the order of the marks can be checked as well as their
    // number.
    CategoriePtr ThreeParts() {
        return TestCategory(
            "Aid", TypeOfShoes::WhiteShoes,
            {TestLevel("AidShoe", TypeOfShoes::WhiteShoes, 1,
                       {{selectColors::Blue}, {selectColors::Purple}, {selectColors::Green}})});
    }
};

TEST_F(ColourAidInGame, TheSwitchIsSavedAndShowsAMarkOnEverySwatch) {
    const CategoriePtr cat = ThreeParts();
    Load({cat});
    Play(cat);
    Step();
    // Off for a new player: no mark anywhere, the switch's slash shown.
    EXPECT_TRUE(Shown("ColourAidDisable"));
    EXPECT_TRUE(PictureMarks().empty());
    EXPECT_EQ(BrushMark(), "");
    // The mark has to exist even while the aid is off, since Find is dereferenced unchecked.
    // activeSelf looks at the mark's own switch, whatever the state of the panel around it.
    for (const auto& b : gm().colorButtons)
        EXPECT_FALSE(b->transform()->Find(ColourAid::kSwatchMarkName)->gameObject()->activeSelf());

    PressAid();
    // The default of -1 tells a key that was never written from a saved 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt(ColourAid::kEnabledKey, -1), 1);
    EXPECT_FALSE(Shown("ColourAidDisable"));
    for (const auto& b : gm().colorButtons) {
        engine::Transform* mark = b->transform()->Find(ColourAid::kSwatchMarkName);
        EXPECT_TRUE(mark->gameObject()->activeSelf());
        // The expected symbol comes from the button's own colour, so the check holds in whatever
        // order the panel puts its swatches.
        EXPECT_EQ(mark->GetComponent<engine::Text>()->text(), Mark(b->ColorInformation->RealColor()));
    }

    // Kept across a restart of the scene, and off again with a second press.
    RestartStore();
    // Nothing presses the switch or writes the key between the restart and the checks, so the aid
    // can be on only through the first press.
    Load({cat});
    EXPECT_TRUE(ColourAid::enabled());
    EXPECT_FALSE(Shown("ColourAidDisable"));
    PressAid();
    EXPECT_EQ(PlayerPrefs::GetInt(ColourAid::kEnabledKey, -1), 0);
    EXPECT_TRUE(Shown("ColourAidDisable"));
}

TEST_F(ColourAidInGame, ThePictureMarksEachPartAndTheBrushTheCurrentOne) {
    PlayerPrefs::SetInt(ColourAid::kEnabledKey, 1);
    const CategoriePtr cat = ThreeParts();
    Load({cat});
    Play(cat);
    Step();
    EXPECT_EQ(PictureMarks(), (std::vector<std::string>{Mark(selectColors::Blue), Mark(selectColors::Purple),
                                                        Mark(selectColors::Green)}));
    EXPECT_EQ(BrushMark(), Mark(selectColors::Blue));
    // Each part's mark sits on its own spot of the picture.
    std::set<std::pair<float, float>> spots;
    for (int i = 0; i < 3; ++i) {
        auto* rt = gm().matchSneakerImage->transform()
                       ->Find(ColourAid::kPictureMarkName + std::to_string(i))
                       ->GetComponent<engine::RectTransform>();
        // Anchors are fractions of the parent, so 0 to 1 on x keeps the mark within the picture's
        // width. The set drops repeats, so three entries at the end mean three different spots.
        spots.insert({rt->anchorMin().x, rt->anchorMin().y});
        EXPECT_GE(rt->anchorMin().x, 0.f);
        EXPECT_LE(rt->anchorMin().x, 1.f);
    }
    EXPECT_EQ(spots.size(), 3u);

    // Painting the whole length of the first part's path finishes that part, and the brush takes
    // the mark of the second.
    RunPart(part(0).PathColor->length());
    EXPECT_EQ(BrushMark(), Mark(selectColors::Purple));
    // Off: every mark goes at once.
    PressAid();
    EXPECT_TRUE(PictureMarks().empty());
    EXPECT_EQ(BrushMark(), "");
}

// Drawn: every level of the catalogue, its colours on the panel with the aid on.
class ColourAidPanel : public GlWorldOf<540, 960, GameSceneTest> {};

// Normal vision is tested too: two paints that look alike to everyone need different marks just as
// much.
constexpr content::ColourVision kVisions[] = {
    content::ColourVision::Normal, content::ColourVision::Protanopia, content::ColourVision::Deuteranopia,
    content::ColourVision::Tritanopia};

// What one swatch showed: its colour (the median of a ring of texels clear of the mark) and the
// texels inside, where the mark is.
struct SwatchPixels {
    std::string colourName, mark;
    Color colour;
    std::vector<Color> inside;
};

// Taken by value because nth_element reorders it. An even count gives the upper middle: for {1, 2,
// 3, 4} the index is 2 and the result 3. The vector must not be empty; Read checks that first.
float Median(std::vector<float> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The dump's coordinates index the frame directly, so both must share one size and row order, and
// the swatch must lie wholly on the screen. The mark is found as the visible text with the same
// parent as the swatch.
SwatchPixels Read(const Drawn& swatch, const std::vector<Drawn>& ui,
                  const std::vector<engine::Color32>& frame, int width) {
    SwatchPixels s;
    // The caller has already matched this prefix; what follows it is the paint's name, later
    // looked up among the level's colours.
    s.colourName = swatch.parent.substr(std::string("ColorButton_").size());
    for (const Drawn& d : ui)
        if (d.kind == "text" && d.name == ColourAid::kSwatchMarkName && d.parent == swatch.parent &&
            d.alpha > 0.5f)
            s.mark = d.text;
    const float cx = 0.5f * (swatch.x0 + swatch.x1), cy = 0.5f * (swatch.y0 + swatch.y1);
    const float r = 0.5f * (swatch.x1 - swatch.x0);
    std::vector<float> red, green, blue;
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            // Distance from the centre to the middle of the texel, as a share of the radius: 20
            // pixels out on a radius of 40 gives 0.5.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / r;
            const Color c = frame[static_cast<std::size_t>(y * width + x)].ToColor();
            if (d < 0.5f) s.inside.push_back(c);
            // The bands leave gaps at 0.5 to 0.62 and beyond 0.85, so blended texels at the edge
            // of the mark or of the swatch count for neither sample.
            if (d > 0.62f && d < 0.85f) {
                red.push_back(c.r);
                green.push_back(c.g);
                blue.push_back(c.b);
            }
        }
    s.colour = red.empty() ? Color(0, 0, 0, 0) : Color(Median(red), Median(green), Median(blue), 1.f);
    return s;
}

TEST_F(ColourAidPanel, EveryLevelsSwatchesDifferByColourOrByMarkForEveryEye) {
    // The same size as the fixture's template arguments and the width given to Read, so a dump
    // position is also a texel position.
    world().input().SetScreenSize(540, 960);
    PlayerPrefs::SetInt(ColourAid::kEnabledKey, 1);
    std::vector<engine::PrefabPtr> levels;
    std::vector<const content::LevelDef*> defs;
    for (const auto& category : content::Categories())
        for (const auto& l : category.levels) {
            std::vector<TestPart> parts;
            for (content::PaintColor c : l.partColors)
                parts.push_back({c});
            levels.push_back(TestLevel(category.assetName + std::to_string(l.ID), l.kind, l.ID, parts));
            // levels and defs grow together, so one index finds both the built level and its
            // catalogue entry.
            defs.push_back(&l);
        }
    const CategoriePtr all = TestCategory("EveryLevel", TypeOfShoes::WhiteShoes, levels);
    world().renderFrames = false;
    Load({all});
    float closest = 1e9f;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::string(content::ShoeKindName(defs[i]->kind)) + " " +
                     std::to_string(defs[i]->ID));
        // The previous round left drawing on. Only the frame that is read needs drawing, so the
        // settling time runs without it.
        world().renderFrames = false;
        Play(all, static_cast<int>(i));
        StepSeconds(0.5f);
        world().renderFrames = true;
        Step();
        // The dump and the frame are taken with no step between them, so the rectangles describe
        // the very pixels that are read.
        const std::vector<Drawn> ui = DrawnNow(world());
        const std::vector<engine::Color32> frame = gl_->ReadFrame();
        std::vector<SwatchPixels> swatches;
        for (const Drawn& d : ui)
            if (d.kind == "image" && d.name == "Swatch" && d.parent.rfind("ColorButton_", 0) == 0)
                swatches.push_back(Read(d, ui, frame, 540));
        // The panel has one swatch per colour, not per part: parts of red, blue and red must give
        // two swatches, so repeats are dropped before counting.
        std::set<content::PaintColor> colours(defs[i]->partColors.begin(), defs[i]->partColors.end());
        ASSERT_EQ(swatches.size(), colours.size());

        for (const SwatchPixels& s : swatches) {
            SCOPED_TRACE(s.colourName);
            // The ring read is the paint itself, and a mark shows, standing off its face for every eye.
            const auto it = std::find_if(colours.begin(), colours.end(), [&](content::PaintColor c) {
                return content::PaintColorName(c) == s.colourName;
            });
            ASSERT_NE(it, colours.end());
            // A ring that caught the mark or a border would drift from the paint's value, so this
            // vouches for the sample before the later comparisons rest on it.
            EXPECT_LT(content::DeltaE2000(s.colour, content::PaintColorValue(*it)), 3.f);
            EXPECT_EQ(s.mark, Mark(*it));
            for (content::ColourVision v : kVisions) {
                const Color face = content::SimulateVision(s.colour, v);
                const auto marked = std::count_if(s.inside.begin(), s.inside.end(), [&](const Color& c) {
                    return content::DeltaE2000(content::SimulateVision(c, v), face) >= 20.f;
                });
                // At least 8 % of the inner texels must differ from the face by 20 or more: 80 out
                // of 1000. A share works for any swatch size.
                EXPECT_GE(static_cast<double>(marked), 0.08 * static_cast<double>(s.inside.size()))
                    << "the mark hardly shows, vision " << static_cast<int>(v);
            }
        }
        for (std::size_t a = 0; a < swatches.size(); ++a)
            for (std::size_t b = a + 1; b < swatches.size(); ++b)
                for (content::ColourVision v : kVisions) {
                    const float dE = content::DeltaE2000(content::SimulateVision(swatches[a].colour, v),
                                                         content::SimulateVision(swatches[b].colour, v));
                    // Taken before the early continue, so pairs that pass by colour alone count
                    // towards the closest distance too.
                    closest = std::min(closest, dE);
                    if (dE >= 10.f) continue;
                    EXPECT_FALSE(swatches[a].mark.empty() || swatches[a].mark == swatches[b].mark)
                        << swatches[a].colourName << " and " << swatches[b].colourName << " look alike (dE "
                        << dE << ", vision " << static_cast<int>(v) << ") and show the same mark or none";
                }
    }
    // Reported even when all passes, so a palette creeping towards the limit of 10 can be noticed.
    RecordProperty("closestPairDeltaE", std::to_string(closest));
}

} // namespace
} // namespace smtest
