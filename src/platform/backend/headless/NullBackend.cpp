/*
 * Keeps the window size from the options and hands it to the world's input at each poll, as if a
 * window had it.
 */
#include "platform/backend/headless/NullBackend.h"

#include "platform/scene/World.h"

namespace engine {

bool NullBackend::Init(const AppOptions& options, std::string&) {
    width_ = options.windowWidth;
    height_ = options.windowHeight;
    return true;
}

void NullBackend::PollEvents(World& world) { world.input().SetScreenSize(width_, height_); }

std::unique_ptr<Backend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

} // namespace engine
