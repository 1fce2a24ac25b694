// A CPU-side RGBA8 image that the renderer mirrors on the GPU.
//
// Pixels live on the CPU (the painting toolkit writes them directly); every write records a
// dirty rectangle and the renderer uploads only the union of what changed since its last
// upload. Row 0 is the bottom row (texture coordinate v = 0), as in OpenGL.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace engine {

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const IntRect&, const IntRect&) = default;
    IntRect Union(const IntRect& o) const;
    IntRect Intersect(const IntRect& o) const;
};

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    std::uint64_t Serial() const { return serial_; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // Direct texel access for hot loops; callers that write must call MarkDirty.
    Color32* Data() { return pixels_.data(); }
    const Color32* Data() const { return pixels_.data(); }
    std::vector<Color32>& Pixels() { return pixels_; }
    const std::vector<Color32>& Pixels() const { return pixels_; }

    Color32 GetPixel(int x, int y) const; // clamped to the edges
    void SetPixel(int x, int y, Color32 c);
    Color GetPixelBilinear(float u, float v) const;
    void Fill(Color32 c);
    void SetPixels(const std::vector<Color32>& pixels); // same size, marks all dirty
    void Resize(int width, int height);

    // Every writer calls this; it also moves ContentVersion on, which tells texel counters
    // that somebody other than the painter (which reports its own changes) wrote texels.
    void MarkDirty(const IntRect& r);
    void MarkAllDirty() { MarkDirty({0, 0, width_, height_}); }
    const IntRect& DirtyRect() const { return dirty_; }
    // The renderer takes the pending rectangle when it uploads.
    IntRect TakeDirtyRect();
    // Bumped whenever the texel storage is replaced (resize), so mirrors re-create their copy.
    std::uint32_t StorageVersion() const { return storageVersion_; }
    // Bumped by every MarkDirty (so by every write that follows the contract above).
    std::uint64_t ContentVersion() const { return contentVersion_; }

    // Serials of textures destroyed since the last call, so the renderer frees their GPU copies.
    static std::vector<std::uint64_t> TakeReleasedSerials();

private:
    int width_, height_;
    TextureFormat format_;
    std::uint64_t serial_;
    std::uint32_t storageVersion_ = 1;
    std::uint64_t contentVersion_ = 1;
    std::vector<Color32> pixels_;
    IntRect dirty_;
};

using TexturePtr = std::shared_ptr<Texture2D>;

// A rectangle of a texture with a pivot, as shown by UI images and sprites.
struct Sprite {
    TexturePtr texture;
    Rect rect;               // in texels
    Vec2 pivot{0.5f, 0.5f};  // normalised within rect
    Vec4 border{0, 0, 0, 0}; // nine-slice borders in texels: left, bottom, right, top
    std::string name;

    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect = {}, Vec2 pivot = {0.5f, 0.5f});
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
