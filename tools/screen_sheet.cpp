// screen_sheet [--phone TOP,BOTTOM] OUT.png CELL_HEIGHT IN.png... : lays screenshots side by side
// in one row, each scaled down to CELL_HEIGHT pixels high (box filter), on a dark strip. --phone
// draws a phone's notch in the top TOP pixels and its home indicator in the bottom BOTTOM pixels
// of each screenshot, as the phone would cover them, so the sheet shows what stays in view. The sheets of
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

// Darkens the bands the phone covers, then draws the notch (a black island in the middle of the
// top band) and the home indicator (a light bar in the middle of the bottom band).
void DrawPhone(Picture& p, int top, int bottom) {
    const auto at = [&p](int x, int y) { return &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4]; };
    const auto paint = [&](int x0, int y0, int x1, int y1, float keep, std::uint8_t add) {
        for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
                for (int c = 0; c < 3; ++c)
                    at(x, y)[c] = static_cast<std::uint8_t>(at(x, y)[c] * keep + add);
    };
    paint(0, 0, p.width, top, 0.55f, 0);
    paint(0, p.height - bottom, p.width, p.height, 0.55f, 0);
    const int notchW = p.width * 36 / 100, notchH = top * 7 / 10;
    paint((p.width - notchW) / 2, 0, (p.width + notchW) / 2, notchH, 0.f, 0);
    const int barW = p.width * 34 / 100, barH = std::max(2, bottom / 10);
    const int barY = p.height - bottom / 2 - barH / 2;
    paint((p.width - barW) / 2, barY, (p.width + barW) / 2, barY + barH, 0.f, 235);
}

} // namespace

int main(int argc, char** argv) {
    int phoneTop = 0, phoneBottom = 0;
    if (argc > 2 && std::string(argv[1]) == "--phone") {
        if (std::sscanf(argv[2], "%d,%d", &phoneTop, &phoneBottom) != 2 || phoneTop < 0 || phoneBottom < 0) {
            std::fprintf(stderr, "screen_sheet: --phone takes TOP,BOTTOM in pixels, not '%s'\n", argv[2]);
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: screen_sheet [--phone TOP,BOTTOM] OUT.png CELL_HEIGHT IN.png...\n");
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
        if (phoneTop > 0 || phoneBottom > 0) DrawPhone(p, phoneTop, phoneBottom);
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
