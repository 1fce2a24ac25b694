// A headless backend without graphics: fixed frame time, no window, nothing drawn. Used by
// logic tests and when no off-screen GL context can be made and no screenshot is asked for.
#pragma once
#include <memory>

#include "platform/app/Backend.h"

namespace engine {

class NullBackend : public Backend {
public:
    bool Init(const AppOptions& options, std::string& error) override;
    void PollEvents(World& world) override;
    void Present(World&) override {}
    bool HasGraphics() const override { return false; }
    int DrawableWidth() const override { return width_; }
    int DrawableHeight() const override { return height_; }
    bool ReadFrame(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    bool FixedClock() const override { return true; }

private:
    int width_ = 540, height_ = 960;
};

std::unique_ptr<Backend> MakeNullBackend();

} // namespace engine
