/*
 * Turns shoe data into a tree of scene objects and hands back pointers to its pieces, either as a
 * full shoe or as a bare outline of named parts. The lists in the result run in step with the part
 * order, so one index finds a part's object, renderer, paintable and path. PartNamesOf supplies
 * names in that same order, from a definition or from a finished shoe, for use by the outline.
 */
#include "content/assembly/ShoeObjects.h"

#include "content/shoes/PaintSetup.h"
#include "content/tables/Primer.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/MeshFilter.h"

namespace content {

using namespace engine;

// With paintable false, the paintables and paths lists stay empty, and counter and paintTexture
// stay null; parts and renderers are filled either way. An empty name takes the shoe's own.
ShoeObjects BuildShoeObjects(Transform* parent, const GeneratedShoe& shoe,
                             const std::vector<Color>& partColors, bool paintable, const std::string& name) {
    ShoeObjects out;
    out.root = GameObject::Create(name.empty() ? shoe.name : name, parent);
    // Made before the parts because one texture is shared by each part's material mask, each
    // paintable and the counter on the root. What is painted on a part therefore shows in its
    // material and can be counted without copying.
    if (paintable) out.paintTexture = MakePaintTexture(shoe);

    for (std::size_t i = 0; i < shoe.parts.size(); ++i) {
        const ShoePart& part = shoe.parts[i];
        GameObject* go = GameObject::Create(part.name, out.root->transform());
        go->AddComponent<MeshFilter>()->mesh = part.mesh;
        auto* renderer = go->AddComponent<MeshRenderer>();
        const Color c = i < partColors.size() ? partColors[i] : Color::White();
        // Each part gets a material of its own, since its colour and the primer worked out from
        // that colour differ from part to part.
        MaterialPtr m = Material::Create(ShaderKind::Lit, c, shoe.name + "/" + part.name);
        m->SetPrimerColor(PrimerUnder(c));
        if (paintable) m->SetMaskTexture(out.paintTexture);
        renderer->SetSharedMaterial(m);
        out.renderers.push_back(renderer);
        if (paintable) {
            auto* pm = go->AddComponent<PaintableMesh>();
            pm->SetPaintTexture(out.paintTexture);
            pm->SetSeamMargin(kPaintSeamMargin);
            pm->SetPaintOverride(kMaskPaintedColor, PaintBlendMode::Replace);
            pm->SetEnabled(false);
            out.paintables.push_back(pm);
            auto* path = go->AddComponent<BezierPath>();
            // Normals first: each setter resamples the curve, and without points that is free.
            path->SetAnchorNormals(part.path.normals);
            path->SetControlPoints(part.path.points);
            out.paths.push_back(path);
        }
        out.parts.push_back(go);
    }
    // Fixed meshes are left out of the result's lists. Adding them to parts or renderers would
    // break the match between those indices and shoe.parts.
    for (const auto& f : shoe.fixed) {
        GameObject* go = GameObject::Create(f.name, out.root->transform());
        go->AddComponent<MeshFilter>()->mesh = f.mesh;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(
            Material::Create(ShaderKind::Lit, f.color, shoe.name + "/" + f.name));
    }
    // One collider on the root takes the shoe's separate collider meshes, and the tag goes on the
    // same object, so whatever finds the collider by its tag gets the root, and turning that turns
    // the whole shoe.
    auto* collider = out.root->AddComponent<MeshCollider>();
    collider->sharedMeshes = shoe.colliderMeshes;
    out.root->SetTag(kShoeColliderTag);
    if (paintable) {
        out.counter = out.root->AddComponent<ChannelCounter>();
        out.counter->SetTexture(out.paintTexture);
    }
    return out;
}

// Works from the roles alone. These names must stay equal to those of the generated parts, or an
// outline would no longer match the shoe it stands for.
std::vector<std::string> PartNamesOf(const ShoeDef& def) {
    std::vector<std::string> names;
    for (PartRole role : def.parts)
        names.emplace_back(PartRoleName(role)); // as GenerateShoe names them
    return names;
}

std::vector<std::string> PartNamesOf(const GeneratedShoe& shoe) {
    std::vector<std::string> names;
    for (const ShoePart& part : shoe.parts)
        names.push_back(part.name);
    return names;
}

// Fills the same four lists as a paintable shoe, one entry a part, so code that walks them by
// index works on either.
ShoeObjects BuildShoeOutline(Transform* parent, const std::vector<std::string>& partNames,
                             const std::string& name) {
    ShoeObjects out;
    out.root = GameObject::Create(name, parent);
    for (const std::string& partName : partNames) {
        GameObject* go = GameObject::Create(partName, out.root->transform());
        auto* pm = go->AddComponent<PaintableMesh>();
        pm->SetEnabled(false);
        out.paintables.push_back(pm);
        out.paths.push_back(go->AddComponent<BezierPath>());
        // A null entry keeps this list as long as parts; code that reads renderers from an outline
        // has to expect null.
        out.renderers.push_back(nullptr);
        out.parts.push_back(go);
    }
    return out;
}

} // namespace content
