// An off-screen GL context for tests that look at pixels:
//
//     smtest::GlTestContext gl(64, 64);
//     if (!gl.ok()) SM_SKIP_UNLESS_CI(gl.error());   // support/MachineSkip.h
//     engine::InstallRenderer(world);   // after the context, in the world under test
//
// Declare it before the World so that the world's renderer is destroyed while the context is
// still current. Only the renderer (and modules drawing through it) need this; logic tests
// make no context and never install a renderer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/headless/EglContext.h"
#include "platform/base/Color.h"

namespace smtest {
using namespace engine;

class GlTestContext {
public:
    explicit GlTestContext(int width = 64, int height = 64);
    bool ok() const { return context_.valid(); }
    const std::string& error() const { return error_; }
    int width() const { return context_.width(); }
    int height() const { return context_.height(); }
    // The off-screen framebuffer (what the renderer treats as the screen), bottom row first.
    std::vector<Color32> ReadFrame();
    Color32 PixelAt(int x, int y);
    // Writes the frame as a PNG (for looking at a failing test); false when it cannot.
    bool WritePng(const std::string& path);
    EglContext& context() { return context_; }

private:
    EglContext context_;
    std::string error_;
};

} // namespace smtest
