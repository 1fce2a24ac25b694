// The small meshes of the brush rig, made once per run: the paintbrush the player sees and the
// ring with a paint dot that marks where it touches the shoe.
#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "platform/resources/Mesh.h"

namespace content {

// Adds a surface of revolution about +y through the (radius, height) profile as one submesh.
void Lathe(engine::Mesh& mesh, const std::vector<engine::Vec2>& profile, int segments);

// Handle (submesh 0), bristles (submesh 1, the one that takes the paint colour), ferrule (2).
engine::MeshPtr BrushMesh();
// The touch ring (submesh 0) and the paint dot inside it (submesh 1), one brush radius across.
engine::MeshPtr TipMesh();

} // namespace content
