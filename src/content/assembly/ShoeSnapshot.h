// Off-screen pictures of generated shoes: a shoe in given part colours on a transparent
// background, drawn by the game's renderer into a render texture and read back into a CPU
// texture (target pictures, icons, the showroom's contact sheet).
//
// Needs a renderer in the current world (a GL context); without one the functions return none
// and the caller falls back (a level without a target picture still plays).
#pragma once
#include <optional>
#include <vector>

#include "content/shoes/ShoeGenerator.h"
#include "platform/base/Color.h"
#include "platform/resources/Texture2D.h"

namespace content {

// The render layer the snapshot rig lives on while it draws (no game camera culls it in, and
// it exists only for the duration of one call).
inline constexpr int kSnapshotLayer = 30;

struct SnapshotView {
    int width = 256;
    int height = 256;
    float yawDegrees = -32.f;  // turn of the shoe about the vertical (negative: toe away-right)
    float pitchDegrees = 14.f; // camera height angle
    float margin = 0.06f;      // share of the picture left free round the shoe
    engine::Color background{0, 0, 0, 0};
    bool silhouette = false; // the shoe as a flat dark shape (locked icons)
};

struct ShoeLook {
    std::vector<engine::Color> partColors; // one per part; missing ones are drawn white
    // The live paint mask: unpainted texels show primer. None draws the shoe fully painted.
    engine::TexturePtr mask;
};

// The shoe drawn into a new RGBA texture of view.width x view.height (row 0 at the bottom).
engine::TexturePtr RenderShoeSnapshot(const GeneratedShoe& shoe, const ShoeLook& look,
                                      const SnapshotView& view);

// Whether pictures can be drawn here (a working renderer in the current world).
bool CanRenderSnapshots();

} // namespace content
