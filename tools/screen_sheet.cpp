// screen_sheet OUT.png CELL_HEIGHT IN.png... : lays screenshots side by side in one row, each
// scaled down to CELL_HEIGHT pixels high (box filter), on a dark strip. The sheets of
// scripts/screens are made with it: a few hundred kB for every screen at one window size, where
// the full frames would take megabytes.
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/resources/Png.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first, as PNG rows run
};

bool Load(const std::string& path, Picture& out) {
    int n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &out.width, &out.height, &n, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 4);
    stbi_image_free(data);
    return true;
}

// Each target pixel averages the source pixels it covers: a plain resample would drop the thin
// outlines of the UI at a quarter of the size.
Picture ScaledToHeight(const Picture& src, int height) {
    Picture dst;
    dst.height = height;
    dst.width = std::max(1, static_cast<int>(static_cast<long>(src.width) * height / src.height));
    dst.rgba.resize(static_cast<std::size_t>(dst.width) * dst.height * 4);
    for (int y = 0; y < dst.height; ++y) {
        const int y0 = y * src.height / dst.height, y1 = std::max(y0 + 1, (y + 1) * src.height / dst.height);
        for (int x = 0; x < dst.width; ++x) {
            const int x0 = x * src.width / dst.width, x1 = std::max(x0 + 1, (x + 1) * src.width / dst.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += src.rgba[(static_cast<std::size_t>(sy) * src.width + sx) * 4 + c];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                dst.rgba[(static_cast<std::size_t>(y) * dst.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(sum[c] / count);
        }
    }
    return dst;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: screen_sheet OUT.png CELL_HEIGHT IN.png...\n");
        return 2;
    }
    const int cellHeight = std::atoi(argv[2]);
    if (cellHeight <= 0) {
        std::fprintf(stderr, "screen_sheet: bad cell height '%s'\n", argv[2]);
        return 2;
    }
    std::vector<Picture> cells;
    for (int i = 3; i < argc; ++i) {
        Picture p;
        if (!Load(argv[i], p)) {
            std::fprintf(stderr, "screen_sheet: cannot read %s\n", argv[i]);
            return 2;
        }
        cells.push_back(ScaledToHeight(p, cellHeight));
    }
    constexpr int kGap = 8;
    int width = kGap;
    for (const auto& c : cells)
        width += c.width + kGap;
    const int height = cellHeight + 2 * kGap;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = sheet[i + 1] = 40;
        sheet[i + 2] = 48;
        sheet[i + 3] = 255;
    }
    int left = kGap;
    for (const auto& c : cells) {
        // The sheet is written bottom row first, as a frame is.
        for (int y = 0; y < c.height; ++y)
            std::copy_n(&c.rgba[static_cast<std::size_t>(y) * c.width * 4], c.width * 4,
                        &sheet[(static_cast<std::size_t>(height - 1 - kGap - y) * width + left) * 4]);
        left += c.width + kGap;
    }
    if (!engine::WritePng(argv[1], sheet, width, height)) {
        std::fprintf(stderr, "screen_sheet: cannot write %s\n", argv[1]);
        return 2;
    }
    return 0;
}
