// A mesh collider: the triangles of a mesh, tested through the mesh's shared hierarchy.
// The mesh is sharedMesh when set, else the MeshFilter's mesh on the same object. A collider of
// several meshes in this object's space (sharedMeshes, when not empty) tests each through its own
// hierarchy, as one mesh of them all in that order would be tested: a hit's triangle is numbered
// past the triangles of the meshes before its own.
#pragma once
#include "platform/physics/Collider.h"
#include <vector>

#include "platform/resources/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshPtr sharedMesh;
    std::vector<MeshPtr> sharedMeshes;

    MeshPtr mesh() const;
    Bounds worldBounds() const override;
    bool RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

} // namespace engine
