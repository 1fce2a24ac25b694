/*
 * Converts between PNG data and RGBA pixels of four bytes each whose rows are stored bottom to
 * top, while PNG stores them top to bottom. WritePng goes through EncodePng, which checks the
 * buffer against the dimensions and hands Encode a pointer to the picture's top row, the last one
 * in memory; Encode then walks backwards. SM_PNG_ZLIB selects one of two Encode bodies with the
 * same contract, where an empty vector means failure. DecodePng goes the other way and flips the
 * rows while copying them out of stb's buffer.
 */
#include "platform/resources/Png.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <stb_image.h>
#ifdef SM_PNG_ZLIB
#include <zlib.h>
#else
#include <stb_image_write.h>
#endif

namespace engine {

namespace {

// A failure to create the folder is dropped here, because the fopen that follows in WritePng then
// fails and reports it. A bare file name has an empty parent and needs no folder.
void MakeParentFolder(const std::string& path) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

#ifdef SM_PNG_ZLIB
// A kept frame is written while the run waits, so speed matters more than size: every row with
// the "up" filter (a screen's flat areas repeat row after row) and zlib's fastest level, about
// five times faster than the best-size search and a tenth larger.
constexpr int kZlibLevel = 1;
constexpr std::uint8_t kFilterUp = 2;

// Most significant byte first, as PNG wants its integers: 258 becomes 0, 0, 1, 2.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    // Taken after the length field, since the checksum covers the type and the data but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutBigEndian(
        out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

std::vector<std::uint8_t> Encode(const std::uint8_t* lastRow, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // One extra byte per row holds its filter type: a 2x2 picture takes (8 + 1) * 2 = 18 bytes.
    std::vector<std::uint8_t> filtered((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row =
            lastRow - static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(rowBytes);
        std::uint8_t* out = filtered.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        out[0] = kFilterUp;
        // The top row has nothing above it and the filter counts the missing row as zeros, so its
        // differences are the bytes themselves.
        if (y == 0) {
            std::copy(row, row + rowBytes, out + 1);
        } else {
            const std::uint8_t* above = row + rowBytes; // the frame's rows run bottom to top
            // Differences wrap modulo 256, and the reader's addition wraps back: 10 under 250 is
            // stored as 16, and 250 + 16 gives 10 again.
            for (std::size_t i = 0; i < rowBytes; ++i)
                out[1 + i] = static_cast<std::uint8_t>(row[i] - above[i]);
        }
    }
    // Goes in as the buffer's capacity and comes back as the length really written. The vector
    // keeps its larger size, so the IDAT chunk must use packedSize.
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()),
                  kZlibLevel) != Z_OK)
        return {};

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", packed.data(), packedSize);
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}
#else
// Where zlib is not at hand (the browser build) stb encodes.
std::vector<std::uint8_t> Encode(const std::uint8_t* lastRow, int width, int height) {
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // The negative stride makes stb step back through memory from the top row, so no flipped copy
    // is needed.
    if (stbi_write_png_to_func(append, &png, width, height, 4, lastRow, -width * 4) == 0) return {};
    return png;
}
#endif

// Needs a height of at least 1, which Fits ensures beforehand. For 2x3 pixels the offset is 2 * 2
// * 4 = 16 bytes.
const std::uint8_t* LastRow(const std::vector<std::uint8_t>& rgba, int width, int height) {
    return rgba.data() + static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(width) * 4;
}

// The signs are tested before the cast, which would turn a negative width into a huge one. A
// buffer longer than needed passes, and its tail is ignored.
bool Fits(const std::vector<std::uint8_t>& rgba, int width, int height) {
    return width > 0 && height > 0 && rgba.size() >= static_cast<std::size_t>(width) * height * 4;
}

} // namespace

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Encoding comes before the file is opened, so a frame that cannot be encoded leaves an
    // existing file untouched.
    const std::vector<std::uint8_t> png = EncodePng(rgba, width, height);
    if (png.empty()) return false;
    MakeParentFolder(path);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    return file && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
}

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (!Fits(rgba, width, height)) return {};
    // PNG rows run top to bottom; the frame comes bottom row first.
    return Encode(LastRow(rgba, width, height), width, height);
}

bool DecodePng(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& rgba, int& width,
               int& height, std::string& error, int maxSide) {
    // stb takes the length as an int, so larger inputs are refused before the casts below.
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        error = "no picture";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The size is read from the header first, so a forged one never makes the decoder allocate.
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) == 0) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG";
        return false;
    }
    // A side of exactly maxSide is still accepted.
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "a picture of " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    // The final 4 asks stb for RGBA whatever the file holds, so the row size below does not depend
    // on channels.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4), &stbi_image_free);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "a damaged PNG";
        return false;
    }
    // The outputs are written only from here on; on every earlier return just error has changed.
    width = w;
    height = h;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    rgba.resize(row * static_cast<std::size_t>(h));
    // Bottom row first.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.get() + static_cast<std::size_t>(h - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    return true;
}

} // namespace engine
