/*
 * Fits a root canvas to the screen, turns the rect transforms below it into one batch of vertices
 * and draw commands, and answers which graphics lie under a screen point. UpdateScreen sets the
 * scale and screen size that the rest relies on. BuildBatch then walks the tree through
 * CollectGraphics and EmitGraphic, which fill shared scratch lists, and regroups the result by
 * texture. Raycast makes a separate walk through HitTest, with similar group and mask rules, and
 * does not need a built batch.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/UiService.h"

namespace engine {

namespace {

// Stands for an unbounded edge in pixels; negated or swapped, it also seeds the min/max searches.
constexpr float kNoClip = 1e9f;

// Strict comparisons: boxes that only share an edge do not overlap, so neighbours laid side by
// side can stay on one batching level.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

// At least 1 on each axis, because UpdateScreen divides by it. The dirty flag makes the next
// UpdateScreen refit even when the window has not changed.
void Canvas::SetReferenceResolution(Vec2 r) {
    referenceResolution_ = glm::max(r, Vec2{1, 1});
    screenDirty_ = true;
}
void Canvas::SetScaleMode(ScaleMode m) {
    scaleMode_ = m;
    screenDirty_ = true;
}
void Canvas::SetMatchWidthOrHeight(float m) {
    match_ = Clamp01(m);
    screenDirty_ = true;
}

// Sorting order 3 at depth 50 gives 50.0003. The clamp keeps the shift within 0.0999 either way,
// so canvases whose depths differ by 0.2 or more never swap; orders beyond 999 tie.
float Canvas::EffectiveDepth() const {
    return drawDepth_ + static_cast<float>(std::clamp(sortingOrder_, -999, 999)) * 1e-4f;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Walks all the way up and keeps overwriting the result, so with nested canvases the outermost one
// wins. Null when t is null or has no canvas on it or above it.
Canvas* Canvas::Of(const Transform* t) {
    Canvas* found = nullptr;
    for (; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::OnEnable() {
    SM_CHECK_SAY(rectTransform(), "Canvas on " + gameObject()->name() +
                                      " needs a RectTransform (GameObject::CreateWith<RectTransform>)");
    // Registered and fitted at once, so the canvas has a size and scale before its first batch is
    // built.
    auto& ui = gameObject()->world().Service<UiService>();
    ui.RegisterCanvas(this);
    const InputState& in = gameObject()->world().input();
    UpdateScreen(in.screenWidth(), in.screenHeight());
}

// Looks the service up without requiring it, so disabling also works in a world that has none.
void Canvas::OnDisable() {
    if (auto* ui = gameObject()->world().FindService<UiService>()) ui->UnregisterCanvas(this);
}

// Example with the 1080x1920 reference on a 1080x2400 screen: sw is 1 and sh is 1.25. Expand takes
// 1, giving a canvas of 1080x2400 units; Shrink takes 1.25, giving 864x1920. A size of zero or
// less is ignored and the previous fit stays.
void Canvas::UpdateScreen(int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (Canvas::Of(transform()->parent())) return; // a nested canvas follows its root
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float sw = static_cast<float>(w) / referenceResolution_.x;
    const float sh = static_cast<float>(h) / referenceResolution_.y;
    float s = 1;
    switch (scaleMode_) {
    case ScaleMode::MatchWidthOrHeight:
        // Blending in log space keeps 0.5 the geometric middle of the two fits.
        s = std::exp2(Lerp(std::log2(sw), std::log2(sh), match_));
        break;
    case ScaleMode::Expand:
        s = std::min(sw, sh);
        break;
    case ScaleMode::Shrink:
        s = std::max(sw, sh);
        break;
    case ScaleMode::ConstantPixelSize:
        s = 1;
        break;
    }
    if (!screenDirty_ && w == screenW_ && h == screenH_ && s == scaleFactor_) return;
    screenDirty_ = false;
    screenW_ = w;
    screenH_ = h;
    scaleFactor_ = s;
    // The size is in canvas units, so size times scale is again the full window in pixels. The
    // position is set last, in world space, to put the centre pivot at the middle of the screen.
    rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {static_cast<float>(w) / s, static_cast<float>(h) / s},
            rt->anchoredPosition());
    rt->SetLocalScale({s, s, 1});
    rt->SetPosition({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0});
}

// Half the height as orthographic size makes one world unit one pixel: 1080x1920 gives position
// (540, 960, -2000) and size 960. With the default clip planes, depths from -1999 to 2000 are
// visible. Needs UpdateScreen to have run, since the stored screen size starts at zero.
Canvas::OverlayCamera Canvas::OverlayCameraPlacement() const {
    OverlayCamera c;
    const float w = static_cast<float>(screenW_), h = static_cast<float>(screenH_);
    c.position = {w * 0.5f, h * 0.5f, -2000.f};
    c.orthographicSize = h * 0.5f;
    return c;
}

// The returned reference is to a member that the next rebuild overwrites. A hidden canvas gives an
// empty batch and forgets what it was built from, so showing it again forces a full build.
const UiBatch& Canvas::BuildBatch() {
    RectTransform* root = rectTransform();
    if (!root || !gameObject()->activeInHierarchy()) {
        batch_.Clear();
        builtFrom_.valid = false;
        return batch_;
    }
    // Taken before the walk: glyphs rasterised while it runs move the atlas, and the texts
    // laid out before that must be laid out again on the next frame.
    const BuiltFrom now{root->uiVersion(),
                        Font::AtlasVersion(),
                        ShapeSprites::LayoutVersion(),
                        Font::Default().get(),
                        screenW_,
                        screenH_,
                        true};
    if (now == builtFrom_) return batch_;
    builtFrom_ = now;
    ++batchBuilds_;
    batch_.Clear();
    elements_.clear();
    scratchIndices_.clear();

    WalkState s{{}, {-kNoClip, -kNoClip, kNoClip, kNoClip}};
    // Nothing outside the screen is drawn.
    s.clip[0] = 0;
    s.clip[1] = 0;
    // Before a screen size is known, a very large limit stands in, so that not everything is
    // culled.
    s.clip[2] = static_cast<float>(screenW_ > 0 ? screenW_ : 1 << 20);
    s.clip[3] = static_cast<float>(screenH_ > 0 ? screenH_ : 1 << 20);
    CollectGraphics(root, s);

    // Batching: an element must draw after every earlier element it overlaps; where the
    // texture differs it goes one level up. Sorting by (level, texture) then keeps the look of
    // hierarchy order while grouping textures. Earlier elements are found through a coarse
    // grid of screen cells, so each element is tested only against its neighbours.
    const std::size_t n = elements_.size();
    // A 1080x1920 screen gives cells of 120 pixels, in 9 columns and 16 rows. The floor of 32
    // keeps small windows from being cut into tiny cells.
    const float cell = std::max(32.f, static_cast<float>(std::max(screenW_, screenH_)) / 16.f);
    const int cols =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(std::max(screenW_, 1)) / cell)));
    const int rows =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(std::max(screenH_, 1)) / cell)));
    cells_.resize(static_cast<std::size_t>(cols) * rows);
    for (auto& c : cells_)
        c.clear();
    // The stamp holds the last element that was compared with this one. It starts at a value no
    // index reaches, as zero would look like already compared with element 0.
    stamp_.assign(n, std::numeric_limits<std::uint32_t>::max());
    for (std::size_t i = 0; i < n; ++i) {
        Element& e = elements_[i];
        // The clamp matters at the far edge: a box ending at x = 1080 with 120 pixel cells
        // computes column 9, while the last one is 8.
        const int cx0 = std::clamp(static_cast<int>(e.box.x / cell), 0, cols - 1);
        const int cy0 = std::clamp(static_cast<int>(e.box.y / cell), 0, rows - 1);
        const int cx1 = std::clamp(static_cast<int>((e.box.x + e.box.width) / cell), 0, cols - 1);
        const int cy1 = std::clamp(static_cast<int>((e.box.y + e.box.height) / cell), 0, rows - 1);
        int depth = 0;
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx) {
                auto& list = cells_[static_cast<std::size_t>(cy) * cols + cx];
                for (std::uint32_t j : list) {
                    // Two boxes may share several cells; the stamp lets the pair be tested only
                    // once.
                    if (stamp_[j] == i) continue;
                    stamp_[j] = static_cast<std::uint32_t>(i);
                    const Element& o = elements_[j];
                    // An element that could not raise the level even with a different texture is
                    // skipped before the rectangle test.
                    if (o.depth + 1 <= depth || !Overlaps(e.box, o.box)) continue;
                    depth = std::max(depth, o.depth + (o.key == e.key ? 0 : 1));
                }
                list.push_back(static_cast<std::uint32_t>(i));
            }
        // Example: panel, label, panel, label, where each label lies on its own panel and the
        // pairs are apart. The levels are 0, 1, 0, 1, so both panels sort before both labels and
        // two commands do instead of four.
        e.depth = depth;
    }
    // Textures numbered by first appearance, so the order does not depend on addresses.
    std::vector<const void*> textures;
    std::vector<int> texIndex(n);
    for (std::size_t i = 0; i < n; ++i) {
        const void* t = elements_[i].key;
        auto it = std::find(textures.begin(), textures.end(), t);
        texIndex[i] = static_cast<int>(it - textures.begin());
        if (it == textures.end()) textures.push_back(t);
    }
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        order_[i] = static_cast<std::uint32_t>(i);
    // Must be stable: overlapping elements with the same texture share a level, and only their
    // original order keeps the later one on top.
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (elements_[a].depth != elements_[b].depth) return elements_[a].depth < elements_[b].depth;
        return texIndex[a] < texIndex[b];
    });

    batch_.indices.reserve(scratchIndices_.size());
    const void* lastKey = nullptr;
    for (std::uint32_t idx : order_) {
        const Element& e = elements_[idx];
        // The empty test is needed because an untextured element has a null key, which equals the
        // initial lastKey. A run may continue across levels when the texture stays the same.
        if (batch_.commands.empty() || lastKey != e.key) {
            lastKey = e.key;
            UiDrawCommand cmd;
            cmd.texture = e.texture;
            cmd.renderTexture = e.renderTexture;
            cmd.firstIndex = static_cast<std::uint32_t>(batch_.indices.size());
            batch_.commands.push_back(std::move(cmd));
        }
        batch_.indices.insert(batch_.indices.end(), scratchIndices_.begin() + e.firstIndex,
                              scratchIndices_.begin() + e.firstIndex + e.indexCount);
        batch_.commands.back().indexCount += e.indexCount;
    }
    return batch_;
}

// The state is passed by value, so a group or mask affects its own branch and never leaks to
// siblings.
void Canvas::CollectGraphics(Transform* t, WalkState state) {
    // Only rect transforms carry UI; a plain transform's subtree (a 3D model under a tile) is
    // drawn by cameras, not by the canvas.
    auto* rt = dynamic_cast<RectTransform*>(t);
    GameObject* go = t->gameObject();
    if (!rt || !go->activeInHierarchy() || go->IsDestroyPending()) return;
    const RectTransform::UiParts& parts = rt->uiParts();
    if (const CanvasGroup* g = parts.group; g && g->enabled()) {
        // Resets only the group values; the clip rectangle of masks above still applies. Alpha 0.5
        // under 0.5 gives 0.25, or 0.5 when this group ignores its parents.
        if (g->ignoreParentGroups()) state.group = {};
        state.group.alpha *= g->alpha();
    }
    // A fully transparent branch draws nothing (its children included).
    if (state.group.alpha <= 0.f) return;
    // Nested masks intersect, and the mask's own graphics are clipped too. An empty intersection
    // ends the branch.
    if (const RectMask2D* m = parts.mask; m && m->enabled()) {
        const Rect r = rt->WorldRect();
        state.clip[0] = std::max(state.clip[0], r.x);
        state.clip[1] = std::max(state.clip[1], r.y);
        state.clip[2] = std::min(state.clip[2], r.x + r.width);
        state.clip[3] = std::min(state.clip[3], r.y + r.height);
        if (state.clip[2] <= state.clip[0] || state.clip[3] <= state.clip[1]) return;
    }
    // Own graphics go before the children, which puts a parent beneath them.
    for (Graphic* g : parts.graphics)
        if (g->enabled()) EmitGraphic(*g, state);
    for (Transform* child : t->Children())
        CollectGraphics(child, state);
}

void Canvas::EmitGraphic(Graphic& g, const WalkState& state) {
    const Color fc = g.FinalColor();
    const float alpha = fc.a * state.group.alpha;
    if (alpha <= 0.f) return;
    const UiMeshBuilder& mesh = g.Geometry();
    if (mesh.indices.empty()) return;

    const Mat4& m = g.transform()->localToWorldMatrix();
    // The matrix is indexed column first. Only the x and y parts are used, as the vertices are
    // flat.
    const float m00 = m[0][0], m01 = m[0][1], m10 = m[1][0], m11 = m[1][1], tx = m[3][0], ty = m[3][1];
    // Screen bounds from the local bounds' corners: culled before any vertex is touched.
    float x0 = kNoClip, y0 = kNoClip, x1 = -kNoClip, y1 = -kNoClip;
    const float cx[2] = {mesh.x0, mesh.x1}, cy[2] = {mesh.y0, mesh.y1};
    // All four corners are needed, since under rotation or a negative scale any of them can be the
    // extreme one.
    for (float lx : cx)
        for (float ly : cy) {
            const float wx = m00 * lx + m10 * ly + tx, wy = m01 * lx + m11 * ly + ty;
            x0 = std::min(x0, wx);
            x1 = std::max(x1, wx);
            y0 = std::min(y0, wy);
            y1 = std::max(y1, wy);
        }
    x0 = std::max(x0, state.clip[0]);
    y0 = std::max(y0, state.clip[1]);
    x1 = std::min(x1, state.clip[2]);
    y1 = std::min(y1, state.clip[3]);
    if (x1 <= x0 || y1 <= y0) return;

    // Colour factors in 16-bit fixed point: rounds like the float product, exact at both ends.
    auto fixed = [](float v) {
        // 1 becomes 65536, which leaves a byte unchanged in scale: 255 stays 255. With 0.5 the
        // factor is 32768 and 255 becomes 128. The largest product still fits in 32 bits.
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 65536.f));
    };
    const std::uint32_t fr = fixed(fc.r), fg = fixed(fc.g), fb = fixed(fc.b), fa = fixed(alpha);
    const bool plain = fr == 65536 && fg == 65536 && fb == 65536 && fa == 65536;
    auto scale = [](std::uint8_t c, std::uint32_t f) {
        return static_cast<std::uint8_t>((c * f + 32768u) >> 16);
    };

    // Taken before the resize: it is the offset that turns the mesh's own indices into batch-wide
    // ones.
    const auto base = static_cast<std::uint32_t>(batch_.vertices.size());
    batch_.vertices.resize(base + mesh.vertices.size());
    UiVertex* out = batch_.vertices.data() + base;
    for (const UiVertex& v : mesh.vertices) {
        UiVertex& o = *out++;
        o = v;
        o.x = m00 * v.x + m10 * v.y + tx;
        o.y = m01 * v.x + m11 * v.y + ty;
        if (!plain) {
            // This value marks vertices that take the tint; the others keep their own red, green
            // and blue and only fade. The outline likewise only fades.
            if (v.params[3] > 0.5f) {
                o.color.r = scale(v.color.r, fr);
                o.color.g = scale(v.color.g, fg);
                o.color.b = scale(v.color.b, fb);
            }
            o.color.a = scale(v.color.a, fa);
            o.outline.a = scale(v.outline.a, fa);
        }
        // The clip travels with each vertex, so elements under different masks can share one draw
        // command.
        o.clip[0] = state.clip[0];
        o.clip[1] = state.clip[1];
        o.clip[2] = state.clip[2];
        o.clip[3] = state.clip[3];
    }
    Element e;
    e.renderTexture = g.mainRenderTexture();
    // A render texture takes precedence, and the key is the address of whichever is used.
    if (!e.renderTexture) e.texture = g.mainTexture();
    e.key = e.renderTexture ? static_cast<const void*>(e.renderTexture.get())
                            : static_cast<const void*>(e.texture.get());
    e.box = {x0, y0, x1 - x0, y1 - y0};
    e.firstIndex = static_cast<std::uint32_t>(scratchIndices_.size());
    e.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    e.depth = 0;
    for (std::uint32_t i : mesh.indices)
        scratchIndices_.push_back(base + i);
    elements_.push_back(std::move(e));
}

// The walk finds hits in drawing order, so reversing puts the topmost first. Only the hits added
// here are reversed; entries already in the list keep their places.
void Canvas::Raycast(Vec2 screen, std::vector<UiRaycastHit>& hits) {
    RectTransform* root = rectTransform();
    if (!root || !isActiveAndEnabled()) return;
    WalkState s{{}, {-kNoClip, -kNoClip, kNoClip, kNoClip}};
    const std::size_t first = hits.size();
    HitTest(root, s, screen, hits);
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
}

// Unlike drawing, alpha 0 does not end the walk here; only a group's effective flags can stop
// presses. An uninteractable branch still reports hits, with the flag passed along in the hit's
// group.
void Canvas::HitTest(Transform* t, WalkState state, Vec2 screen, std::vector<UiRaycastHit>& hits) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    GameObject* go = t->gameObject();
    if (!rt || !go->activeInHierarchy() || go->IsDestroyPending()) return;
    const RectTransform::UiParts& parts = rt->uiParts();
    if (const CanvasGroup* g = parts.group; g && g->enabled()) {
        if (g->ignoreParentGroups()) state.group = {};
        state.group.alpha *= g->alpha();
        state.group.interactable = state.group.interactable && g->EffectiveInteractable();
        state.group.blocksRaycasts = state.group.blocksRaycasts && g->EffectiveBlocksRaycasts();
    }
    // A masked-out part of a list is not pressable.
    if (const RectMask2D* m = parts.mask; m && m->enabled() && !rt->ContainsScreenPoint(screen)) return;
    // Only this object's hit is withheld; the walk goes on because a group further down may ignore
    // its parents and take presses again.
    if (state.group.blocksRaycasts) {
        for (Graphic* g : parts.graphics) {
            if (!g->enabled() || !g->raycastTarget() || !rt->ContainsScreenPoint(screen)) continue;
            hits.push_back({g, go, state.group});
            // One hit per object is enough, even if it carries several graphics.
            break;
        }
    }
    for (Transform* child : t->Children())
        HitTest(child, state, screen, hits);
}

} // namespace engine
