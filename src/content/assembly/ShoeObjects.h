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
// being painted.
ShoeObjects BuildShoeObjects(engine::Transform* parent, const GeneratedShoe& shoe,
                             const std::vector<engine::Color>& partColors, bool paintable,
                             const std::string& name = {});

// A level's template: the root and one object per part (named as the shoe's parts, in painting
// order) with its paintable (disabled) and an empty path, and nothing else: no mesh, material,
// collider, paint texture or path points. A template is read for its values (its parts, their
// names and order) and is never shown, painted or hit, so it needs no shoe and holds none of a
// shoe's data.
ShoeObjects BuildShoeOutline(engine::Transform* parent, const std::vector<std::string>& partNames,
                             const std::string& name);
// The names of the parts of the kind's shoe, in painting order, without making the shoe.
std::vector<std::string> PartNamesOf(const ShoeDef& def);
std::vector<std::string> PartNamesOf(const GeneratedShoe& shoe);

} // namespace content
