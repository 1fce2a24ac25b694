/*
 * Sorts a drawable by its object's world position, or by the world origin when it has no object.
 */
#include "platform/render/CustomDrawable.h"

#include "platform/scene/GameObject.h"

namespace engine {

Vec3 CustomDrawable::DrawSortPoint() const {
    const GameObject* go = DrawableObject();
    return go ? go->transform()->position() : Vec3(0);
}

} // namespace engine
