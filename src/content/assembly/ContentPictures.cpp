#include "content/assembly/ContentPictures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <utility>

#include "content/assembly/ShoeSnapshot.h"
#include "content/shoes/PaintSetup.h"
#include "content/shoes/ShoeFile.h"
#include "content/shoes/ShoeKinds.h"
#include "platform/base/WorkerPriority.h"
#include "platform/geometry/Bvh.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/paint/TexelMap.h"

namespace content {

using namespace engine;

namespace {

// The same three-quarter view as the snapshots, for the software path.
constexpr float kYaw = -32.f, kPitch = 14.f, kMargin = 0.06f;
const Color kSilhouette{0.13f, 0.13f, 0.16f, 1.f};

SpritePtr SpriteOf(const TexturePtr& t, const std::string& name) {
    if (!t) return nullptr;
    auto s = Sprite::Create(t, Rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())});
    s->name = name;
    return s;
}

// Spreads an edge over one texel: a distance of -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); } // d: signed distance in texels

// Draws c over the texel with straight alpha. Coordinates outside the picture are ignored, so
// shapes may run past its edge.
void Blend(Texture2D& t, int x, int y, Color c, float a) {
    if (a <= 0 || x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
    Color32& p = t.Data()[y * t.width() + x];
    const Color d = p.ToColor();
    const float ca = c.a * a;
    const float oa = ca + d.a * (1 - ca);
    Color o{0, 0, 0, oa};
    // Dividing by the resulting alpha keeps soft edges from darkening: gold at half coverage over
    // an empty texel stays pure gold with alpha 0.5. An alpha of 0 would divide by zero, so the
    // colour stays black there.
    if (oa > 0) {
        o.r = (c.r * ca + d.r * d.a * (1 - ca)) / oa;
        o.g = (c.g * ca + d.g * d.a * (1 - ca)) / oa;
        o.b = (c.b * ca + d.b * d.a * (1 - ca)) / oa;
    }
    p = Color32::From(o);
}

// Signed distance to a box with corner radius r, negative inside. The box is shrunk by r and the
// distance then reduced by r, which rounds the corners. For half sizes 40 and 30 with r = 6, the
// centre gives q = (-34, -24), hence -24 - 6 = -30, the way to the nearest side.
float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float r) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// A padlock in the lower right corner of a locked icon.
void DrawPadlock(Texture2D& t) {
    // Every size is a fraction of the width, so the padlock scales with the icon. Row 0 is the
    // bottom of the picture: 0.2 lies low.
    const float s = static_cast<float>(t.width());
    const Vec2 body{s * 0.76f, s * 0.2f};
    const Color gold{1.f, 0.82f, 0.2f, 1.f}, dark{0.35f, 0.24f, 0.05f, 1.f};
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Shackle: a ring's upper half above the body.
            const Vec2 sc{body.x, body.y + s * 0.07f};
            const float ring = std::fabs(glm::length(p - sc) - s * 0.075f) - s * 0.02f;
            // Adding 1000 below the ring's centre pushes the distance out of reach, so nothing is
            // drawn there. The cut is 0.07 of the width above the body's centre, under the body's
            // top at 0.09, and the body painted later hides it.
            const float shackle =
                p.y > sc.y ? ring : RoundedBoxDistance(p, sc, {s * 0.095f, s * 0.001f}, 0) + 1e3f;
            // Each shape is first laid down dark and 1.5 texels larger, then in gold, which leaves
            // a dark outline.
            Blend(t, x, y, dark, Coverage(std::min(shackle, 1e3f) - 1.5f));
            Blend(t, x, y, gold, Coverage(shackle));
            const float box = RoundedBoxDistance(p, body, {s * 0.12f, s * 0.09f}, s * 0.025f);
            Blend(t, x, y, dark, Coverage(box - 1.5f));
            Blend(t, x, y, gold, Coverage(box));
            const float hole =
                std::min(glm::length(p - body - Vec2(0, s * 0.015f)) - s * 0.022f,
                         RoundedBoxDistance(p, body - Vec2(0, s * 0.025f), {s * 0.008f, s * 0.03f}, 0));
            Blend(t, x, y, dark, Coverage(hole));
        }
    t.MarkAllDirty();
}

// Calls cover(x, y, w0, w1, w2) for the centre of every cell of a width x height grid that the
// triangle (x and y in cells) covers, with that centre's barycentric weights: the one
// rasteriser of the pictures drawn without a renderer and of the part map the colour aid's
// marks are placed from.
template <class Cover>
void ForEachCoveredCell(const std::array<Vec3, 3>& v, int width, int height, Cover&& cover) {
    const float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
    if (std::fabs(area) < 1e-9f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].x, v[1].x, v[2].x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({v[0].x, v[1].x, v[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].y, v[1].y, v[2].y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({v[0].y, v[1].y, v[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = ((v[1].x - px) * (v[2].y - py) - (v[2].x - px) * (v[1].y - py)) / area;
            const float w1 = ((v[2].x - px) * (v[0].y - py) - (v[0].x - px) * (v[2].y - py)) / area;
            const float w2 = 1.f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            cover(x, y, w0, w1, w2);
        }
}

TexturePtr Picture(const GeneratedShoe& shoe, const std::vector<Color>& colors, int size, bool silhouette,
                   const TexturePtr& mask = nullptr) {
    if (CanRenderSnapshots()) {
        SnapshotView view;
        view.width = view.height = size;
        view.yawDegrees = kYaw;
        view.pitchDegrees = kPitch;
        view.margin = kMargin;
        view.silhouette = silhouette;
        ShoeLook look;
        look.partColors = colors;
        look.mask = mask;
        if (auto t = RenderShoeSnapshot(shoe, look, view)) return t;
    }
    return RasteriseShoe(shoe, colors, size, size, silhouette);
}

// Touched by the main thread only: a worker gets a kind and hands back its shoe through the
// future, and nothing else.
struct ShoeStore {
    // The definitions a worker reads are made first, so that they are destroyed after the store,
    // whose futures wait at exit for the workers still running.
    ShoeStore() { ShoeDefFor(ShoeKind::WhiteShoes); }
    // The futures below wait for their workers, which nobody waits for at exit: each stops at
    // its next step.
    ~ShoeStore() { StopWorkers(); }
    // Has every worker whose shoe nobody waits for stop at its next step, put among the normal
    // threads so that it gets there soon.
    void StopWorkers() {
        for (auto& [k, w] : workers) {
            w->stop = true;
            RestoreThreadPriority(w->thread);
        }
    }
    std::map<ShoeKind, GeneratedShoe> made;
    std::map<ShoeKind, std::future<GeneratedShoe>> coming;
    // Of each shoe coming: which worker makes it, whether the main thread waits for it (then it
    // is made whole), and whether it is to stop.
    struct Worker {
        std::atomic<long> thread{0};
        std::atomic<bool> awaited{false};
        std::atomic<bool> stop{false};
        std::atomic<bool> stopped{false}; // it stopped before the shoe was whole
    };
    std::map<ShoeKind, std::shared_ptr<Worker>> workers;
    // Made in steps on this thread, in the order asked: without workers the shoes asked for, and
    // the rest of those ShoeOf made on the spot.
    std::map<ShoeKind, ShoeSteps> stepping;
    std::vector<ShoeKind> steppingOrder;
    std::set<ShoeKind> asked; // since the last TakeAskedShoes
};

ShoeStore& Store() {
    static ShoeStore store;
    return store;
}

std::string& MadeAheadFolder() {
    static std::string folder;
    return folder;
}

// The kind's shoe from the made-ahead folder, when it holds one; a file there that cannot be used
// is said, and the shoe is generated.
bool MadeAheadShoe(ShoeKind kind, GeneratedShoe& shoe) {
    if (MadeAheadFolder().empty()) return false;
    const std::string path = MadeAheadFolder() + "/" + std::string(ShoeKindName(kind)) + ".shoe";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    std::string error;
    if (LoadShoe(path, kind, shoe, error)) return true;
    Log::Line("Shoes: " + error + "; the shoe is generated");
    return false;
}

// Maps a value outside 1 to kShoeKindCount - 1 to WhiteShoes. Every entry to the store goes
// through it, so preparing, polling and fetching agree on the key.
ShoeKind KnownKind(ShoeKind kind) {
    return static_cast<int>(kind) >= 1 && static_cast<int>(kind) < kShoeKindCount ? kind
                                                                                  : ShoeKind::WhiteShoes;
}

// The work of a hierarchy's step (BvhBuild units): under a millisecond on a desktop core.
constexpr std::size_t kHierarchyWork = 30'000;
// The work of a texel map's step and of the mask's (texels walked): about as long.
constexpr std::size_t kTexelWork = 40'000;
constexpr std::size_t kMaskWork = 160'000;

// The shoe of a kind with every step run; on a worker, nothing once it is told to stop, unless
// the main thread waits for the shoe.
GeneratedShoe PreparedShoe(ShoeKind kind, ShoeStore::Worker* worker = nullptr) {
    ShoeSteps steps(kind);
    while (!steps.Step())
        if (worker && worker->stop && !worker->awaited) {
            worker->stopped = true;
            return {};
        }
    return steps.Take();
}

} // namespace

bool ShoeSteps::done() const {
    const GeneratedShoe* shoe = Current();
    return shoe && next_ == 2 * shoe->parts.size() + shoe->fixed.size() + 1;
}

const char* ShoeSteps::next() const {
    const GeneratedShoe* shoe = Current();
    if (!shoe) return generation_ ? generation_->next() : "surface";
    const std::size_t parts = shoe->parts.size();
    if (next_ < 2 * parts) return next_ % 2 == 0 ? "hierarchy" : "texel map";
    return next_ < 2 * parts + shoe->fixed.size() ? "hierarchy" : "mask";
}

bool ShoeSteps::Step() {
    if (!Current()) {
        if (!generation_) generation_.emplace(ShoeDefFor(kind_));
        if (generation_->Step()) {
            shoe_ = generation_->Take();
            generation_.reset();
        }
        return done();
    }
    if (done()) return true;
    const GeneratedShoe& shoe = *Current();
    const std::size_t parts = shoe.parts.size(), fixed = shoe.fixed.size();
    const std::size_t i = next_;
    // A hierarchy is built over several steps (a large part's takes a few milliseconds whole);
    // the parts' hierarchies are the collider's too. A piece made already (whole, by something
    // that needed it sooner) is not made again.
    auto hierarchy = [this](const Mesh& mesh) {
        if (mesh.bvhCache && mesh.bvhVersion == mesh.Version()) {
            bvh_.reset();
            return true;
        }
        if (!bvh_) bvh_.emplace(mesh);
        if (!bvh_->Step(kHierarchyWork)) return false;
        bvh_->Keep(mesh);
        bvh_.reset();
        return true;
    };
    bool pieceDone = true;
    if (i < 2 * parts) {
        const Mesh& mesh = *shoe.parts[i / 2].mesh;
        if (i % 2 == 0) {
            pieceDone = hierarchy(mesh);
        } else { // the painter's map of the part, so that the first stroke on the shoe does not make it
            const bool made =
                std::any_of(mesh.texelMapCache.begin(), mesh.texelMapCache.end(), [&](const auto& m) {
                    return m->Matches(mesh, kPaintTextureSize, kPaintTextureSize, kPaintSeamMargin);
                });
            if (made)
                map_.reset();
            else if (!map_)
                map_.emplace(mesh, kPaintTextureSize, kPaintTextureSize, kPaintSeamMargin);
            pieceDone = !map_ || map_->Step(kTexelWork);
            if (pieceDone && map_) {
                map_->Keep(mesh);
                map_.reset();
            }
        }
    } else if (i < 2 * parts + fixed) {
        pieceDone = hierarchy(*shoe.fixed[i - 2 * parts].mesh);
    } else { // the mask kept for the copies
        const bool made = shoe.maskTemplate && shoe.maskTemplateSize == kPaintTextureSize;
        if (made)
            mask_.reset();
        else if (!mask_)
            mask_.emplace(shoe);
        pieceDone = !mask_ || mask_->Step(kMaskWork);
        if (pieceDone && mask_) {
            mask_->Keep();
            mask_.reset();
        }
    }
    if (pieceDone) ++next_;
    return done();
}

GeneratedShoe ShoeSteps::Take() {
    assert(!kept_);
    while (!Step()) {
    }
    return std::move(*shoe_);
}

void UseMadeAheadShoes(const std::string& folder) { MadeAheadFolder() = folder; }

void ShoeSteps::MoveShoeTo(GeneratedShoe& keep) {
    while (!Current())
        Step();
    if (kept_) return;
    keep = std::move(*shoe_);
    shoe_.reset();
    kept_ = &keep;
    mask_.reset(); // it kept the shoe's old place: begun again over the new one
}

void ShoeSteps::Adopt(GeneratedShoe& keep) {
    generation_.reset();
    shoe_.reset();
    kept_ = &keep;
    next_ = 0;
}

const GeneratedShoe& ShoeOf(ShoeKind kind) {
    ShoeStore& store = Store();
    const ShoeKind k = KnownKind(kind);
    store.asked.insert(k);
    auto it = store.made.find(k);
    if (it != store.made.end()) return it->second;
    if (auto c = store.coming.find(k); c != store.coming.end()) {
        // A worker of the idle class would wait for every other thread of the machine: it is put
        // back among the normal ones first.
        if (auto w = store.workers.find(k); w != store.workers.end()) {
            w->second->awaited = true;
            RestoreThreadPriority(w->second->thread);
            store.workers.erase(w);
        }
        GeneratedShoe shoe = c->second.get();
        store.coming.erase(c);
        return store.made.emplace(k, std::move(shoe)).first->second;
    }
    // Made here, as a shoe asked for before anything prepared it (the first level's at start-up):
    // read from a made-ahead file when there is one, else only generated now. Its hierarchies,
    // texel maps and mask follow in the next frames' steps (AdvancePreparedShoes), first of all,
    // unless something needs one sooner (and makes it whole). The shoe is the same either way.
    auto s = store.stepping.find(k);
    const bool begun = s != store.stepping.end();
    if (!begun) s = store.stepping.emplace(k, ShoeSteps(k)).first;
    std::erase(store.steppingOrder, k);
    store.steppingOrder.insert(store.steppingOrder.begin(), k);
    GeneratedShoe& kept = store.made[k];
    if (GeneratedShoe file; !begun && MadeAheadShoe(k, file)) {
        kept = std::move(file);
        s->second.Adopt(kept);
    } else {
        s->second.MoveShoeTo(kept);
    }
    return kept;
}

void PrepareShoe(ShoeKind kind) {
    ShoeStore& store = Store();
    const ShoeKind k = KnownKind(kind);
    store.asked.insert(k);
    if (store.made.count(k) || store.coming.count(k) || store.stepping.count(k)) return;
    if (!ShoesPreparedOnWorkers()) {
        store.stepping.emplace(k, ShoeSteps(k));
        store.steppingOrder.push_back(k);
        return;
    }
    try {
        auto worker = std::make_shared<ShoeStore::Worker>();
        store.coming.emplace(k, std::async(std::launch::async, [k, worker] {
                                 worker->thread = ThisThreadsId();
                                 LowerThisThreadsPriority(); // the frames come first
                                 // Waited for, or told to stop, before it began: it gets there soon.
                                 if (worker->awaited || worker->stop) RestoreThreadPriority(worker->thread);
                                 return PreparedShoe(k, worker.get());
                             }));
        store.workers.emplace(k, std::move(worker));
    } catch (const std::system_error&) {
        store.made.emplace(k, PreparedShoe(k)); // no thread to be had: made now, as ShoeOf would
    }
}

bool ShoesPreparedOnWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false; // a browser page built without threads cannot start one
#else
    return true;
#endif
}

void AdvancePreparedShoes(double budgetMs) {
    ShoeStore& store = Store();
    const auto start = std::chrono::steady_clock::now();
    while (!store.steppingOrder.empty()) {
        const ShoeKind k = store.steppingOrder.front();
        auto s = store.stepping.find(k);
        if (s->second.Step()) {
            if (!store.made.count(k)) store.made.emplace(k, s->second.Take());
            store.stepping.erase(s);
            store.steppingOrder.erase(store.steppingOrder.begin());
        }
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
            budgetMs)
            return;
    }
}

// True means ShoeOf will neither wait nor generate. A kind that was neither prepared nor fetched
// reads false, and polling does not start it.
bool ShoeReady(ShoeKind kind) {
    ShoeStore& store = Store();
    const ShoeKind k = KnownKind(kind);
    if (store.made.count(k)) return true;
    const auto c = store.coming.find(k);
    // A wait of zero seconds only asks for the state and does not block.
    return c != store.coming.end() &&
           c->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ReleaseShoe(ShoeKind kind) {
    ShoeStore& store = Store();
    const ShoeKind k = KnownKind(kind);
    // Steps still going over the made shoe go with it.
    if (store.made.count(k) && store.stepping.count(k)) {
        store.stepping.erase(k);
        std::erase(store.steppingOrder, k);
    }
    store.made.erase(k);
    // A future that is not ready would wait for its worker in its destructor.
    if (auto c = store.coming.find(k);
        c != store.coming.end() && c->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        store.coming.erase(c);
        store.workers.erase(k);
    }
}

std::size_t StopPreparingShoes() {
    ShoeStore& store = Store();
    store.StopWorkers();
    std::size_t halfMade = 0;
    for (auto w = store.workers.begin(); w != store.workers.end();) {
        const auto c = store.coming.find(w->first);
        if (c != store.coming.end()) {
            c->second.wait();
            if (w->second->stopped) {
                store.coming.erase(c);
                ++halfMade;
            }
        }
        w = store.workers.erase(w);
    }
    return halfMade;
}

std::vector<ShoeKind> HeldShoes() {
    ShoeStore& store = Store();
    std::vector<ShoeKind> held;
    for (const auto& [k, shoe] : store.made)
        held.push_back(k);
    for (const auto& [k, future] : store.coming)
        if (future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) held.push_back(k);
    return held;
}

std::set<ShoeKind> TakeAskedShoes() { return std::exchange(Store().asked, {}); }

std::vector<Color> LevelColors(const LevelDef& level) {
    std::vector<Color> c;
    for (PaintColor p : level.partColors)
        c.push_back(PaintColorValue(p));
    return c;
}

// Cached by the level's key name, so levels that share the name share the picture. A failed
// picture leaves the slot empty and is tried again at the next call.
SpritePtr TargetPicture(const LevelDef& level) {
    static std::map<std::string, SpritePtr> cache;
    auto& slot = cache[LevelKeyName(level)];
    if (!slot) slot = TargetPicture(level, ShoeOf(level.kind));
    return slot;
}

SpritePtr TargetPicture(const LevelDef& level, const GeneratedShoe& shoe, int size) {
    return SpriteOf(Picture(shoe, LevelColors(level), size, false), "Target_" + LevelKeyName(level));
}

int ShownPictureSize(float canvasUnits, int most) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w <= 0 || h <= 0) return most;
    // The canvas's own fit (Canvas::ScaleMode::Expand): the reference canvas inside the screen.
    const float perUnit = std::min(static_cast<float>(w) / 1080.f, static_cast<float>(h) / 1920.f);
    const int shown = static_cast<int>(std::ceil(canvasUnits * perUnit / 8.f)) * 8; // whole texel rows of 8
    return std::clamp(shown, 32, most);
}

int TilePictureSize() { return ShownPictureSize(250, kTilePictureSize); }

SpritePtr ShoePicture(const GeneratedShoe& shoe, const std::vector<Color>& colors, int size, bool silhouette,
                      const TexturePtr& mask, const std::string& name) {
    return SpriteOf(Picture(shoe, colors, size, silhouette, mask), name);
}

SpritePtr CategoryIcon(const CategoryDef& category, bool locked, int size) {
    static std::map<std::pair<std::string, bool>, SpritePtr> cache;
    auto& slot = cache[{category.assetName, locked}];
    if (slot || category.levels.empty()) return slot;
    const LevelDef& showcase = category.levels.front();
    TexturePtr t = Picture(ShoeOf(showcase.kind), LevelColors(showcase), size, locked);
    if (t && locked) DrawPadlock(*t);
    slot = SpriteOf(t, category.assetName + (locked ? "_Lock" : "_Unlock"));
    return slot;
}

SpritePtr RewardSpriteFor(RewardSprite which) {
    static std::map<RewardSprite, SpritePtr> cache;
    auto& slot = cache[which];
    if (slot) return slot;
    const int n = 128;
    auto t = std::make_shared<Texture2D>(n, n);
    t->Fill({0, 0, 0, 0});
    const Color gold{1.f, 0.8f, 0.15f, 1}, rim{0.85f, 0.55f, 0.05f, 1}, shine{1.f, 0.95f, 0.6f, 1};
    auto coin = [&](Vec2 c, float r) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                // For r = 48 the rim is 0.16 * 48 = 7.68 texels wide, and the highlight, of radius
                // 10.56, sits 14.4 texels left of and above the centre.
                const float d = glm::length(p - c) - r;
                Blend(*t, x, y, rim, Coverage(d));
                Blend(*t, x, y, gold, Coverage(d + r * 0.16f));
                Blend(*t, x, y, shine,
                      0.8f * Coverage(glm::length(p - c - Vec2(-r * 0.3f, r * 0.3f)) - r * 0.22f));
            }
    };
    if (which == RewardSprite::Coins) {
        coin({64, 64}, 48);
    } else if (which == RewardSprite::CoinPile) {
        coin({44, 44}, 30);
        coin({84, 46}, 30);
        // Drawn last, so the top coin overlaps the two below.
        coin({64, 80}, 32);
    } else {
        // A gift box with a ribbon: what the big prize hides.
        const Color box{0.55f, 0.25f, 0.9f, 1}, lid{0.65f, 0.35f, 1.f, 1}, ribbon{1.f, 0.85f, 0.2f, 1};
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                Blend(*t, x, y, box, Coverage(RoundedBoxDistance(p, {64, 46}, {40, 30}, 6)));
                Blend(*t, x, y, lid, Coverage(RoundedBoxDistance(p, {64, 82}, {46, 10}, 5)));
                Blend(*t, x, y, ribbon, Coverage(RoundedBoxDistance(p, {64, 58}, {7, 44}, 2)));
                // Stretching y by 1.6 before measuring turns the circle into a flat oval, 14
                // texels to each side but only 8.75 up and down.
                const float bowL = glm::length((p - Vec2(50, 100)) * Vec2(1, 1.6f)) - 14;
                const float bowR = glm::length((p - Vec2(78, 100)) * Vec2(1, 1.6f)) - 14;
                Blend(*t, x, y, ribbon, Coverage(std::min(bowL, bowR)));
            }
    }
    t->MarkAllDirty();
    slot = SpriteOf(t, which == RewardSprite::MysteryShoe ? "Reward_Mystery" : "Reward_Coins");
    return slot;
}

TexturePtr RasteriseShoe(const GeneratedShoe& shoe, const std::vector<Color>& colors, int width, int height,
                         bool silhouette) {
    auto out = std::make_shared<Texture2D>(width, height);
    out->Fill({0, 0, 0, 0});
    // View: the shoe turned by kYaw, seen from a camera kPitch above, looking down -z; the
    // picture's +x is world -x (the toe points left, as in the renderer's pictures).
    const Quat turn = AngleAxis(kYaw, {0, 1, 0});
    const Quat tilt = AngleAxis(kPitch, {1, 0, 0});
    const Vec3 centre = shoe.bounds.Center();
    auto toView = [&](Vec3 p) {
        const Vec3 q = tilt * (turn * (p - centre));
        return Vec3(-q.x, q.y, q.z);
    };
    struct Item {
        const Mesh* mesh;
        Color color;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < shoe.parts.size(); ++i)
        items.push_back({shoe.parts[i].mesh.get(), i < colors.size() ? colors[i] : Color::White()});
    for (const auto& f : shoe.fixed)
        items.push_back({f.mesh.get(), f.color});
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& it : items)
        for (const Vec3& p : it.mesh->positions) {
            const Vec3 v = toView(p);
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    const float scale = std::min(width / (hi.x - lo.x), height / (hi.y - lo.y)) * (1.f - 2.f * kMargin);
    const Vec2 offset{0.5f * width - 0.5f * (lo.x + hi.x) * scale,
                      0.5f * height - 0.5f * (lo.y + hi.y) * scale};
    std::vector<float> depth(static_cast<std::size_t>(width * height), -1e9f);
    const Vec3 light = glm::normalize(Vec3(-0.4f, 0.8f, 0.6f));
    for (const auto& it : items) {
        const auto idx = it.mesh->AllIndices();
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            std::array<Vec3, 3> v;
            std::array<Vec3, 3> n;
            for (int k = 0; k < 3; ++k) {
                const Vec3 p = toView(it.mesh->positions[idx[t + k]]);
                v[k] = {p.x * scale + offset.x, p.y * scale + offset.y, p.z};
                const Vec3 nn = tilt * (turn * it.mesh->normals[idx[t + k]]);
                n[k] = {-nn.x, nn.y, nn.z};
            }
            ForEachCoveredCell(v, width, height, [&](int x, int y, float w0, float w1, float w2) {
                const float z = w0 * v[0].z + w1 * v[1].z + w2 * v[2].z;
                float& d = depth[static_cast<std::size_t>(y * width + x)];
                if (z <= d) return;
                d = z;
                Vec3 nn = glm::normalize(n[0] * w0 + n[1] * w1 + n[2] * w2);
                if (nn.z < 0) nn = -nn; // both faces lit, as the renderer does
                const float lambert = std::max(0.f, glm::dot(nn, light));
                const Color base = silhouette ? kSilhouette : it.color;
                const float k = silhouette ? 0.85f + 0.15f * lambert : 0.45f + 0.6f * lambert;
                out->Data()[y * width + x] = Color32::From(
                    {std::min(1.f, base.r * k), std::min(1.f, base.g * k), std::min(1.f, base.b * k), 1.f});
            });
        }
    }
    out->MarkAllDirty();
    return out;
}

std::vector<std::optional<Vec2>> PartAnchors(const GeneratedShoe& shoe) {
    // Which part is seen at each texel of the picture, nearest surface first: a thin part (a
    // stripe, a heel tab) may be a texel or two wide.
    constexpr int kGrid = kTargetPictureSize;
    constexpr auto kCells = static_cast<std::size_t>(kGrid) * kGrid;
    const Quat turn = AngleAxis(kYaw, {0, 1, 0});
    const Quat tilt = AngleAxis(kPitch, {1, 0, 0});
    const Vec3 centre = shoe.bounds.Center();
    // One rotation for the view, and every vertex turned once.
    const Quat view = tilt * turn;
    std::vector<const Mesh*> meshes;
    for (const auto& part : shoe.parts)
        meshes.push_back(part.mesh.get());
    for (const auto& f : shoe.fixed)
        meshes.push_back(f.mesh.get());
    std::vector<std::vector<Vec3>> turned(meshes.size());
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        turned[m].reserve(meshes[m]->positions.size());
        for (const Vec3& p : meshes[m]->positions) {
            const Vec3 q = view * (p - centre);
            turned[m].emplace_back(-q.x, q.y, q.z);
        }
    }
    // The picture's framing: the renderer's fits the turned box (ShoeSnapshot), the software
    // path the drawn vertices.
    float scale = 1;
    Vec2 offset{0.5f * kGrid};
    if (CanRenderSnapshots()) {
        const Vec3 size = shoe.bounds.Size();
        const float yaw = glm::radians(kYaw), pitch = glm::radians(kPitch);
        const float halfW = 0.5f * (std::fabs(std::cos(yaw)) * size.x + std::fabs(std::sin(yaw)) * size.z);
        const float depth = std::fabs(std::sin(yaw)) * size.x + std::fabs(std::cos(yaw)) * size.z;
        const float halfH = 0.5f * (std::cos(pitch) * size.y + std::sin(pitch) * depth);
        const float fit = std::max(halfH, halfW) / (1.f - 2.f * kMargin);
        scale = 0.5f * kGrid / std::max(fit, 1e-6f);
    } else {
        Vec3 lo(1e9f), hi(-1e9f);
        for (const auto& points : turned)
            for (const Vec3& v : points) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
        if (hi.x <= lo.x || hi.y <= lo.y) return std::vector<std::optional<Vec2>>(shoe.parts.size());
        scale = std::min(kGrid / (hi.x - lo.x), kGrid / (hi.y - lo.y)) * (1.f - 2.f * kMargin);
        offset = {0.5f * kGrid - 0.5f * (lo.x + hi.x) * scale, 0.5f * kGrid - 0.5f * (lo.y + hi.y) * scale};
    }
    std::vector<float> depth(kCells, -1e9f);
    std::vector<int> seen(kCells, -1);
    auto draw = [&](std::size_t m, int id) {
        const auto idx = meshes[m]->AllIndices();
        std::vector<Vec3> onGrid(turned[m].size());
        for (std::size_t k = 0; k < onGrid.size(); ++k)
            onGrid[k] = {turned[m][k].x * scale + offset.x, turned[m][k].y * scale + offset.y,
                         turned[m][k].z};
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const std::array<Vec3, 3> v{onGrid[idx[t]], onGrid[idx[t + 1]], onGrid[idx[t + 2]]};
            ForEachCoveredCell(v, kGrid, kGrid, [&](int x, int y, float w0, float w1, float w2) {
                const float z = w0 * v[0].z + w1 * v[1].z + w2 * v[2].z;
                const auto cell = static_cast<std::size_t>(y * kGrid + x);
                if (z <= depth[cell]) return;
                depth[cell] = z;
                seen[cell] = id;
            });
        }
    };
    for (std::size_t m = 0; m < meshes.size(); ++m)
        draw(m, m < shoe.parts.size() ? static_cast<int>(m) : -1);

    // Each cell's distance (in cells, chessboard) to the nearest cell of another part or of the
    // background: two sweeps over the box the parts cover.
    int bx0 = kGrid, by0 = kGrid, bx1 = -1, by1 = -1;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            if (seen[static_cast<std::size_t>(y * kGrid + x)] >= 0) {
                bx0 = std::min(bx0, x);
                bx1 = std::max(bx1, x);
                by0 = std::min(by0, y);
                by1 = std::max(by1, y);
            }
    std::vector<int> inside(kCells, 0);
    auto at = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= kGrid || y >= kGrid) return 0;
        return inside[static_cast<std::size_t>(y * kGrid + x)];
    };
    auto same = [&](int x, int y, int id) {
        return x >= 0 && y >= 0 && x < kGrid && y < kGrid &&
               seen[static_cast<std::size_t>(y * kGrid + x)] == id;
    };
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            const int id = seen[static_cast<std::size_t>(y * kGrid + x)];
            if (id < 0) continue;
            int d = kGrid;
            for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {-1, -1}, {1, -1}})
                d = std::min(d, same(x + dx, y + dy, id) ? at(x + dx, y + dy) + 1 : 1);
            inside[static_cast<std::size_t>(y * kGrid + x)] = d;
        }
    for (int y = by1; y >= by0; --y)
        for (int x = bx1; x >= bx0; --x) {
            const int id = seen[static_cast<std::size_t>(y * kGrid + x)];
            if (id < 0) continue;
            int d = inside[static_cast<std::size_t>(y * kGrid + x)];
            for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}})
                d = std::min(d, same(x + dx, y + dy, id) ? at(x + dx, y + dy) + 1 : 1);
            inside[static_cast<std::size_t>(y * kGrid + x)] = d;
        }
    std::vector<std::optional<Vec2>> anchors(shoe.parts.size());
    std::vector<int> best(shoe.parts.size(), 0);
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            const int id = seen[static_cast<std::size_t>(y * kGrid + x)];
            if (id < 0) continue;
            const auto i = static_cast<std::size_t>(id);
            const int d = inside[static_cast<std::size_t>(y * kGrid + x)];
            if (d <= best[i]) continue;
            best[i] = d;
            anchors[i] = Vec2{(x + 0.5f) / kGrid, (y + 0.5f) / kGrid};
        }
    return anchors;
}

} // namespace content
