/*
 * Creates an OpenGL ES 3.0 context with no surface on one display shared by the process, and gives
 * it a framebuffer object of its own to draw into. Create stores its handles as soon as the
 * context is current, so that Destroy can undo a framebuffer that turns out incomplete. Binding
 * and reading act on whichever context is current, so after another context has been used,
 * MakeCurrent must come first.
 */
#include "platform/backend/headless/EglContext.h"

// No window system types: this context never talks to X11 or Wayland.
#define EGL_NO_X11
#define MESA_EGL_NO_X11_HEADERS
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Matches whole names in a space-separated list: a hit counts if it starts the list or follows a
// space, and ends at a space or the terminator. Looking for "EGL_A" in "EGL_A_b EGL_A" passes over
// the first hit, which is followed by '_', and accepts the second. A null list holds no names.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

std::string Hex(EGLint code) {
    static const char* digits = "0123456789abcdef";
    std::string s = "0x";
    // Takes four bits at a time from the top of the low 16: 0x3001 gives the digits 3, 0, 0, 1,
    // with leading zeros kept.
    for (int shift = 12; shift >= 0; shift -= 4)
        s += digits[(code >> shift) & 0xf];
    return s;
}

// One display for the process, initialised once.
EGLDisplay SharedDisplay(std::string& error) {
    // The first outcome is kept, good or bad: later calls return the same display, or the stored
    // failure text, without trying EGL again.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static bool tried = false;
    static std::string failure;
    if (tried) {
        error = failure;
        return display;
    }
    tried = true;
    // Asked without a display, EGL lists its client extensions, or returns null if it has no such
    // list; HasExtension takes null as none.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay d = EGL_NO_DISPLAY;
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (d == EGL_NO_DISPLAY) {
        // Older loaders: Mesa picks its platform from the environment.
        setenv("EGL_PLATFORM", "surfaceless", 0);
        // The final 0 in setenv keeps an EGL_PLATFORM that is already set, so the user's choice
        // wins over surfaceless.
        d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
        failure = "EGL: no off-screen display (" + Hex(eglGetError()) + ")";
        error = failure;
        return EGL_NO_DISPLAY;
    }
    display = d;
    return display;
}

} // namespace

EglContext::~EglContext() { Destroy(); }

bool EglContext::Create(int width, int height, std::string& error) {
    Destroy();
    EGLDisplay d = SharedDisplay(error);
    if (d == EGL_NO_DISPLAY) return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "EGL: OpenGL ES is not available";
        return false;
    }
    const char* ext = eglQueryString(d, EGL_EXTENSIONS);
    // Required because the context is made current below with EGL_NO_SURFACE for both drawing and
    // reading.
    if (!HasExtension(ext, "EGL_KHR_surfaceless_context")) {
        error = "EGL: the display cannot make a context current without a surface";
        return false;
    }
    EGLConfig config = nullptr;
    // With this extension a context can be created from the null config; without it, a real ES 3
    // config has to be chosen first.
    if (!HasExtension(ext, "EGL_KHR_no_config_context")) {
        const EGLint attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(d, attribs, &config, 1, &count) || count < 1) {
            error = "EGL: no OpenGL ES 3 configuration";
            return false;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
    if (c == EGL_NO_CONTEXT) {
        error = "EGL: cannot create an OpenGL ES 3.0 context (" + Hex(eglGetError()) + ")";
        return false;
    }
    if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
        error = "EGL: cannot make the context current (" + Hex(eglGetError()) + ")";
        // The context is not in context_ yet, so Destroy would not find it; it has to be destroyed
        // here.
        eglDestroyContext(d, c);
        return false;
    }
    display_ = d;
    context_ = c;
    // A zero-sized attachment makes a framebuffer incomplete, so sizes are raised to at least 1: 0
    // by -5 becomes 1 by 1.
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;

    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Stored before the completeness check, so that Destroy can delete them if it fails.
    fbo_ = fbo;
    color_ = color;
    depth_ = depth;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error =
            "EGL: cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) + " framebuffer";
        Destroy();
        return false;
    }
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

// Does nothing without a context, so Create and the destructor can both call it at any time. The
// width and height keep their last values.
void EglContext::Destroy() {
    if (!context_) return;
    auto d = static_cast<EGLDisplay>(display_);
    auto c = static_cast<EGLContext>(context_);
    // GL deletes names in the current context; with another one current, these ids could belong to
    // that context's objects.
    if (eglGetCurrentContext() != c) eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    // EGL puts off destroying a context while it is current, so it is released first.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d, c);
    context_ = nullptr;
    display_ = nullptr;
}

bool EglContext::MakeCurrent() {
    if (!context_) return false;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void EglContext::BindFramebuffer() {
    if (!context_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

bool EglContext::ReadPixels(std::vector<std::uint8_t>& rgba) {
    if (!context_) return false;
    // Four bytes a pixel: 540 by 960 needs 2,073,600 bytes. The product is taken in size_t so that
    // it does not overflow int.
    rgba.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    GLint previous = 0;
    // The caller's framebuffer binding is remembered and put back after the read.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

std::string EglContext::renderer() const {
    if (!context_) return {};
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "";
}

} // namespace engine
