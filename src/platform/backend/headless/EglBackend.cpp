/*
 * Passes each backend call on to one off-screen EGL context, which Init creates at the size asked
 * for in the options.
 */
#include "platform/backend/headless/EglBackend.h"

#include "platform/scene/World.h"

namespace engine {

bool EglBackend::Init(const AppOptions& options, std::string& error) {
    return context_.Create(options.windowWidth, options.windowHeight, error);
}

void EglBackend::PollEvents(World& world) {
    world.input().SetScreenSize(context_.width(), context_.height());
    // The renderer draws into whatever framebuffer is bound when its frame starts.
    context_.BindFramebuffer();
}

void EglBackend::Present(World&) {}

bool EglBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // The sizes are written only after a successful read, so a failure leaves width and height as
    // the caller had them.
    if (!context_.ReadPixels(rgba)) return false;
    width = context_.width();
    height = context_.height();
    return true;
}

std::unique_ptr<Backend> MakeEglBackend() { return std::make_unique<EglBackend>(); }

} // namespace engine
