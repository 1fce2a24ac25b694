// A mesh collider: the triangles of a mesh, tested through the mesh's shared hierarchy.
// The mesh is sharedMesh when set, else the MeshFilter's mesh on the same object.
#pragma once
#include "platform/physics/Collider.h"
#include "platform/resources/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshPtr sharedMesh;

    MeshPtr mesh() const;
    Bounds worldBounds() const override;
    bool RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

} // namespace engine
