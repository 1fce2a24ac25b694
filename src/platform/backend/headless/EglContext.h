// An off-screen OpenGL ES 3.0 context through EGL: Mesa's surfaceless platform (llvmpipe on a
// machine without a GPU or display), drawing into a framebuffer object of a fixed size.
//
// Several contexts may live in one process one after another (one per test); the EGL display
// stays initialised for the life of the process, since terminating it would pull the ground
// from under any other context of the same display.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current with its framebuffer bound and the viewport covering it;
    // false with one line in error.
    bool Create(int width, int height, std::string& error);
    void Destroy();
    bool valid() const { return context_ != nullptr; }
    bool MakeCurrent();
    // Binds the framebuffer and sets the viewport (something may have bound another).
    void BindFramebuffer();
    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return fbo_; }
    // RGBA, bottom row first, alpha forced opaque (a screen has no transparency).
    bool ReadPixels(std::vector<std::uint8_t>& rgba);
    std::string renderer() const; // GL_RENDERER text

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine
