#include "support/GlTestContext.h"

#include <cstdlib>
#include <cstring>

#include "platform/resources/Png.h"

namespace smtest {

GlTestContext::GlTestContext(int width, int height) {
    // llvmpipe's rasteriser threads can crash the leak checker's stop-the-world pass at exit;
    // test pictures are small, so drawing on the calling thread costs nothing.
    setenv("LP_NUM_THREADS", "0", 0);
    context_.Create(width, height, error_);
}

std::vector<Color32> GlTestContext::ReadFrame() {
    std::vector<std::uint8_t> rgba;
    std::vector<Color32> out;
    if (!context_.ReadPixels(rgba)) return out;
    out.resize(rgba.size() / 4);
    std::memcpy(out.data(), rgba.data(), out.size() * sizeof(Color32));
    return out;
}

Color32 GlTestContext::PixelAt(int x, int y) {
    const auto frame = ReadFrame();
    if (x < 0 || y < 0 || x >= width() || y >= height() || frame.empty()) return {};
    return frame[static_cast<std::size_t>(y) * width() + x];
}

bool GlTestContext::WritePng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    return context_.ReadPixels(rgba) && engine::WritePng(path, rgba, width(), height());
}

} // namespace smtest
