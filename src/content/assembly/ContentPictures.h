// The derived pictures of the content, each drawn when first asked for: a target picture per
// level (its shoe in the target colours on a transparent background), an unlocked and a locked
// icon per category (the showcase shoe; a dark silhouette with a padlock), and the daily
// rewards' sprites. Drawn by the renderer when the world has one, else by a small software
// rasteriser, so logic tests and headless runs without graphics still get pictures of the right
// size. Each picture is made once and kept (same arguments, same sprite); a picture of a shoe
// given by the caller is drawn anew each time.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/shoes/PaintSetup.h"
#include "content/shoes/ShoeGenerator.h"
#include "content/tables/Catalog.h"
#include "content/tables/DailyRewards.h"
#include "platform/geometry/Bvh.h"
#include "platform/paint/TexelMap.h"
#include "platform/resources/Texture2D.h"

namespace content {

inline constexpr int kTargetPictureSize = 256;
inline constexpr int kCategoryIconSize = 192;
// The level popup's tiles and the gallery's grid.
inline constexpr int kTilePictureSize = 256;

// The side in pixels of a picture shown `canvasUnits` wide on the game's canvas (1080x1920 units
// fitted into the screen), at most `most` (what the largest phones show): a picture drawn at the
// size it is shown costs a small screen's frame a fraction of the drawing. `most` while the screen
// is not known.
int ShownPictureSize(float canvasUnits, int most);
// The level popup's tiles and the gallery's grid at the size they are shown (250 canvas units).
int TilePictureSize();

// The generated shoe of a kind, made on first use and kept until it is released (ReleaseShoe).
// When the kind is being prepared on a worker, waits for that instead of making it a second time.
// Made here, it is read from the made-ahead folder or only generated: its hierarchies, texel maps
// and mask follow in AdvancePreparedShoes's steps, or at once where something needs one sooner.
// Main thread only.
const GeneratedShoe& ShoeOf(ShoeKind kind);
// The folder of shoes made ahead ("<kind name>.shoe", content/shoes/ShoeFile.h): a shoe ShoeOf
// would generate on the spot is read from there when the folder holds it. Main thread only.
void UseMadeAheadShoes(const std::string& folder);
// Starts making the kind's shoe on a worker thread, with everything a level copy would otherwise
// make in its first frame (the hierarchies of its ray and paint tests, the unpainted mask), unless
// it is made or under way already; returns at once. A generated shoe depends on its kind alone,
// so what the game does with it is the same whichever thread made it. Main thread only.
void PrepareShoe(ShoeKind kind);
// Whether ShoeOf(kind) would return without making or waiting.
bool ShoeReady(ShoeKind kind);

// Letting go of shoes that cannot come up soon. A released shoe is no longer held here (whatever
// still shows it keeps its meshes until it goes) and the next ShoeOf or PrepareShoe makes it
// again: the same shoe, since a shoe depends on its kind alone. A reference ShoeOf gave for the
// kind must not be used after its release, so shoes are let go between frames only. A shoe still
// being made is left to finish. Main thread only.
void ReleaseShoe(ShoeKind kind);
// The kinds whose shoes are held: made, or made on a worker and not yet taken.
std::vector<ShoeKind> HeldShoes();
// Has the workers making shoes stop at their next step and waits for them: what they had made is
// let go (the next ShoeOf or PrepareShoe makes it again), a shoe they had finished is kept. A
// shoe the main thread waits for is always made whole; the game's end does the same for what is
// still being made, so that it is not held up by shoes nobody will see. Returns how many were
// let go half made. Main thread only.
std::size_t StopPreparingShoes();
// The kinds ShoeOf or PrepareShoe were asked for since the last call.
std::set<ShoeKind> TakeAskedShoes();
// Whether PrepareShoe hands its work to a worker thread; where it cannot (a browser page built
// without threads) the shoe is made in steps of a few milliseconds, some each frame
// (AdvancePreparedShoes), and ShoeOf finishes only its generation at once.
bool ShoesPreparedOnWorkers();
// Goes on with the shoes made in steps on this thread, one step after another, until about
// budgetMs have passed (at least one step): first the rest of those ShoeOf made on the spot
// (asked for before anything prepared them, as the first level's at start-up: their hierarchies,
// texel maps and mask, so that the first touch of such a shoe builds none), then, without
// workers, the shoes PrepareShoe was asked for.
void AdvancePreparedShoes(double budgetMs);

// A prepared shoe made one step at a time: the stages of the shoe's generation, then each part's
// hierarchy and texel map, each fixed mesh's hierarchy, and its mask. A worker runs every step in
// a row; the browser's one thread runs a few a frame.
class ShoeSteps {
public:
    explicit ShoeSteps(ShoeKind kind) : kind_(kind) {}
    // Runs the next step; true once every step has run.
    bool Step();
    bool done() const;
    // What the next step makes: a stage of the generation (ShoeGeneration::next), "hierarchy",
    // "texel map" or "mask" (for timings).
    const char* next() const;
    // The made shoe (every step run first); not after MoveShoeTo.
    GeneratedShoe Take();
    // Runs what is left of the generation and moves the shoe into `keep`, for a shoe wanted now:
    // the steps after it (hierarchies, maps, mask) then go on over the shoe kept there, which must
    // stay where it is until they are done or dropped.
    void MoveShoeTo(GeneratedShoe& keep);
    // Takes a shoe made elsewhere (read from a file) as this one's generation: the steps after it
    // go on over the shoe kept in `keep`, as after MoveShoeTo.
    void Adopt(GeneratedShoe& keep);

private:
    GeneratedShoe* Current() { return kept_ ? kept_ : shoe_ ? &*shoe_ : nullptr; }
    const GeneratedShoe* Current() const { return kept_ ? kept_ : shoe_ ? &*shoe_ : nullptr; }

    ShoeKind kind_;
    std::optional<ShoeGeneration> generation_; // until the shoe is whole
    std::optional<GeneratedShoe> shoe_;
    GeneratedShoe* kept_ = nullptr; // where the shoe was moved
    std::size_t next_ = 0;          // pieces done after the generation
    // The piece under way, over several steps.
    std::optional<engine::BvhBuild> bvh_;
    std::optional<engine::TexelMapBuild> map_;
    std::optional<PaintMaskBuild> mask_;
};

std::vector<engine::Color> LevelColors(const LevelDef& level);

engine::SpritePtr TargetPicture(const LevelDef& level);
// The level's picture drawn from the given shoe instead of its kind's generated one.
engine::SpritePtr TargetPicture(const LevelDef& level, const GeneratedShoe& shoe,
                                int size = kTargetPictureSize);
// Made once a run, at the size of its first call.
engine::SpritePtr CategoryIcon(const CategoryDef& category, bool locked, int size = kCategoryIconSize);
// A square picture of a shoe in the given part colours, in the target pictures' view: with a
// paint mask, as painted (unpainted texels in primer; the software path draws it fully
// painted); as a dark silhouette when asked. Drawn anew at each call.
engine::SpritePtr ShoePicture(const GeneratedShoe& shoe, const std::vector<engine::Color>& colors, int size,
                              bool silhouette, const engine::TexturePtr& mask = nullptr,
                              const std::string& name = "ShoePicture");
engine::SpritePtr RewardSpriteFor(RewardSprite sprite);

// Where each part of the shoe shows in its target picture, as a fraction of the picture's width
// and height from its lower left corner: the point of what shows of the part that lies deepest
// inside it, furthest from its edges (the colour aid's marks sit there). None for a part the picture's view
// does not show. In the framing the picture is drawn with here (the renderer's when there is one).
std::vector<std::optional<engine::Vec2>> PartAnchors(const GeneratedShoe& shoe);

// The software path on its own (what TargetPicture falls back to), for tests.
engine::TexturePtr RasteriseShoe(const GeneratedShoe& shoe, const std::vector<engine::Color>& colors,
                                 int width, int height, bool silhouette);

} // namespace content
