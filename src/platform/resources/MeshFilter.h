// Holds the mesh of a game object (drawn by its mesh renderer, hit by its mesh collider,
// painted by its paintable mesh).
#pragma once
#include "platform/resources/Mesh.h"
#include "platform/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshPtr mesh;
    MeshPtr sharedMesh() const { return mesh; }
};

} // namespace engine
