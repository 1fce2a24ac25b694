/*
 * Keeps one registry per resource kind, created on first call, so a serial is unique only within
 * its kind.
 */
#include "platform/resources/ResourceSerials.h"

namespace engine {

ResourceSerials& ResourceSerials::Textures() {
    static auto* s = new ResourceSerials;
    return *s;
}
ResourceSerials& ResourceSerials::Meshes() {
    static auto* s = new ResourceSerials;
    return *s;
}
ResourceSerials& ResourceSerials::RenderTextures() {
    static auto* s = new ResourceSerials;
    return *s;
}

} // namespace engine
