/*
 * Places a label at the screen point where the main camera sees its target, and splits a joined
 * name into words for display.
 */
#include "scenes/ShowroomName.h"

#include <cctype>
#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

void ShowroomName::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !target) return;
    const engine::Vec3 screen = cam->WorldToScreenPoint(target->position() + offset);
    // An overlay canvas's world space is the screen's pixels.
    transform()->SetPosition({screen.x, screen.y, 0});
}

std::string ShowroomName::Words(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // std::isupper needs a value in unsigned char range; a negative char would be undefined
        // behaviour.
        const auto c = static_cast<unsigned char>(name[i]);
        // A run of capitals stays whole and digits count as non-capitals: "AirXL2Go" becomes "Air
        // XL2 Go".
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1]))) out += ' ';
        out += name[i];
    }
    return out;
}

} // namespace content
