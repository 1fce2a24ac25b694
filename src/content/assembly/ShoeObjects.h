// Scene objects for a generated shoe: one child object per part (mesh filter, Lit mesh
// renderer in the part's colour, and for a paintable shoe a paintable mesh and the part's
// Bézier path), the fixed meshes, a mesh collider on the root, and for a paintable shoe the
// paint texture with a channel counter.
//
// A level's prefab recipe calls BuildShoeObjects(parent, shoe, colours, true) for the live copy
// the player paints, and with paintable false for the display model (victory screen, level
// tiles, shop showcase), which shows the target colours and carries no paint components.
#pragma once
#include <string>
#include <vector>

#include "content/shoes/ShoeGenerator.h"
#include "platform/base/Color.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/GameObject.h"

namespace engine {
class BezierPath;
class ChannelCounter;
class MeshRenderer;
class PaintableMesh;
} // namespace engine

namespace content {

struct ShoeObjects {
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> parts;         // in painting order
    std::vector<engine::PaintableMesh*> paintables; // empty unless paintable
    std::vector<engine::BezierPath*> paths;         // empty unless paintable
    std::vector<engine::MeshRenderer*> renderers;
    engine::ChannelCounter* counter = nullptr;
    engine::TexturePtr paintTexture;
};

// The tag the rotation control looks for on the collider it turns.
inline constexpr const char* kShoeColliderTag = "avatar_model";

// Builds under parent (local placement at the origin). partColors: one colour per part (white
// for missing ones). A paintable shoe's paintables start disabled: the game enables the part
// being painted. withPaintTexture false leaves a paintable shoe without its paint texture (none on
// the materials, paintables and counter): a level's template, which is read for its values and
// never shown or painted, so it does not hold a texture of its own for the whole run.
ShoeObjects BuildShoeObjects(engine::Transform* parent, const GeneratedShoe& shoe,
                             const std::vector<engine::Color>& partColors, bool paintable,
                             const std::string& name = {}, bool withPaintTexture = true);

} // namespace content
