// The headless backend with graphics: an off-screen EGL context (see EglContext), a fixed
// frame clock, no window and no platform events (scripted input comes from the app).
#pragma once
#include <memory>

#include "platform/app/Backend.h"
#include "platform/backend/headless/EglContext.h"

namespace engine {

class EglBackend : public Backend {
public:
    bool Init(const AppOptions& options, std::string& error) override;
    void PollEvents(World& world) override;
    void Present(World& world) override;
    bool HasGraphics() const override { return context_.valid(); }
    int DrawableWidth() const override { return context_.width(); }
    int DrawableHeight() const override { return context_.height(); }
    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool FixedClock() const override { return true; }

private:
    EglContext context_;
};

std::unique_ptr<Backend> MakeEglBackend();

} // namespace engine
