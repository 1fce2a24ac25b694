// Lets a component draw its own geometry in every camera pass that sees its layer (particle
// systems, trails). Register with RenderHooks::AddDrawable while the component is enabled and
// remove it when disabled or destroyed; registration needs no GL context, so the component
// behaves the same in logic tests, where nothing is ever drawn.
#pragma once
#include "platform/base/Math.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Material.h"

namespace engine {

class GameObject;

class CustomDrawable {
public:
    virtual ~CustomDrawable() = default;
    // Whose layer decides which cameras draw this; not drawn while it is inactive.
    virtual const GameObject* DrawableObject() const = 0;
    // As a material's render queue: below kRenderQueueFirstTransparent it draws with the
    // opaque geometry, otherwise among the blended geometry, back to front by DrawSortPoint.
    virtual int DrawQueue() const { return kRenderQueueTransparent; }
    virtual Vec3 DrawSortPoint() const;
    virtual void Draw(DrawContext& context) = 0;
};

} // namespace engine
