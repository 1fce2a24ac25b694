// A test world that draws: the suite shares one off-screen GL context of W x H pixels (making
// one costs llvmpipe tens of milliseconds), and every test installs the renderer into its own
// world. Without EGL the tests are skipped, not failed (support/MachineSkip.h: in CI they fail).
// A fixture that needs more in SetUp calls GlWorldOf::SetUp first and returns when IsSkipped()
// or HasFatalFailure().
#pragma once
#include <gtest/gtest.h>

#include "platform/render/RenderDevice.h"
#include "platform/render/gl/Renderer.h"
#include "support/GlTestContext.h"
#include "support/MachineSkip.h"
#include "support/TestWorld.h"

namespace smtest {

template <int W, int H, typename Base = TestWorld>
class GlWorldOf : public Base {
protected:
    static void SetUpTestSuite() { gl_ = new GlTestContext(W, H); }
    static void TearDownTestSuite() {
        delete gl_;
        gl_ = nullptr;
    }
    void SetUp() override {
        Base::SetUp();
        if (!gl_->ok()) SM_SKIP_UNLESS_CI("no off-screen GL context: " << gl_->error());
        gl_->context().BindFramebuffer();
        engine::InstallRenderer(this->world());
        ASSERT_TRUE(engine::RenderDevice::Of(this->world()) && engine::RenderDevice::Of(this->world())->ok());
    }
    static inline GlTestContext* gl_ = nullptr;
};

using GlWorld = GlWorldOf<64, 64>;

} // namespace smtest
