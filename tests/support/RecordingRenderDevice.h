// A render device that draws nothing and remembers what it was asked: plain render data and the
// UI toolkit are tested against it without a GL context.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/UiBatch.h"

namespace smtest {
using namespace engine;

class RecordingRenderDevice : public RenderDevice {
public:
    struct UiDraw {
        std::size_t commands = 0;
        std::size_t vertices = 0;
        ScreenTarget target;
    };
    struct Read {
        const RenderTexture* source = nullptr;
        Rect rect;
    };

    bool ok() const override { return true; }
    void RenderCamera(Camera& camera) override { cameras.push_back(&camera); }
    bool ReadPixels(const RenderTexture* source, Texture2D&, const Rect& rect, int, int) override {
        reads.push_back({source, rect});
        return true;
    }
    void DrawUiBatch(const UiBatch& batch, const ScreenTarget& target) override {
        uiDraws.push_back({batch.commands.size(), batch.vertices.size(), target});
    }

    // Makes the recorder the world's device and returns it (owned by the world).
    static RecordingRenderDevice& Install(World& world) {
        return world.ServiceAs<RenderDevice, RecordingRenderDevice>();
    }

    std::vector<Camera*> cameras;
    std::vector<Read> reads;
    std::vector<UiDraw> uiDraws;
};

} // namespace smtest
