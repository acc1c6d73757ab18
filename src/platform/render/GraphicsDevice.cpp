/*
 * Obtains an OpenGL context, either in an SDL window or without a display, and manages the
 * framebuffer that frames are drawn into. Create picks the route and builds the offscreen target
 * if one is wanted. After that, a frame runs from BeginFrame, which settles the size and binds the
 * target, through drawing to Present. The width, height and framebuffer ids are shared state:
 * BindTarget and ReadPixels rely on them matching the current target. The context must be current
 * on the calling thread for every GL call here.
 */
#include "platform/render/GraphicsDevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/Images.h"
#include "platform/render/Screen.h"

namespace holdout {

// On failure the unique_ptr destroys the half-built device, so each setup step records what it
// made in a member at once and leaves the release to the destructor.
std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const Settings& s, std::string& error) {
    std::unique_ptr<GraphicsDevice> d(new GraphicsDevice());
    // A missing or negative size falls back to 540 by 960.
    d->width_ = s.width > 0 ? s.width : 540;
    d->height_ = s.height > 0 ? s.height : 960;
    if (s.offscreen) {
        d->offscreen_ = true;
        std::string eglError;
        // The EGL message is kept apart so that, if SDL fails too, the caller sees both reasons.
        if (!d->CreateEglSurfaceless(s, eglError)) {
            // Without EGL's surfaceless platform, SDL's offscreen driver still gives a context.
            std::string sdlError;
            if (!d->CreateSdl(s, true, sdlError)) {
                error = "no offscreen context: " + eglError + "; " + sdlError;
                return nullptr;
            }
        }
        if (!d->CreateOffscreenTarget(d->width_, d->height_, s.samples)) {
            error = "cannot create the offscreen framebuffer";
            return nullptr;
        }
    } else if (!d->CreateSdl(s, false, error)) {
        return nullptr;
    }
    // Both calls need the finished context and target. BeginFrame runs here so that Screen has a
    // size and the target is bound before the first real frame.
    d->ReadDriverInfo();
    d->BeginFrame();
    return d;
}

GraphicsDevice::~GraphicsDevice() {
    // Teardown runs in reverse of setup: GL objects go while their context still exists, then the
    // context, then its window, then SDL video. If setup failed before there was a context, all
    // ids are 0 and no GL call is made.
    DestroyOffscreenTarget();
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL video is shut down only if this object started it, since other code in the process may
    // be using it.
    if (sdlVideoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (eglDisplay_) {
        EGLDisplay dpy = static_cast<EGLDisplay>(eglDisplay_);
        // EGL defers destroying a context that is still current, so it is released first.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext_) eglDestroyContext(dpy, static_cast<EGLContext>(eglContext_));
        eglTerminate(dpy);
    }
}

// Builds a context with no window or display server. There is no surface and so no usable default
// framebuffer, which is why Create always follows this with an offscreen target.
bool GraphicsDevice::CreateEglSurfaceless(const Settings&, std::string& error) {
    // This entry point belongs to an extension, so it is looked up at run time rather than linked.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        error = "EGL surfaceless platform unavailable";
        return false;
    }
    // Stored as soon as the display is initialised, so the destructor terminates it even if a
    // later step fails.
    eglDisplay_ = dpy;
    const char* ext = eglQueryString(dpy, EGL_EXTENSIONS);
    if (!ext || !std::strstr(ext, "EGL_KHR_surfaceless_context")) {
        error = "EGL lacks surfaceless contexts";
        return false;
    }
    EGLConfig config = EGL_NO_CONFIG_KHR;
    // With this extension a context needs no config, and EGL_NO_CONFIG_KHR is passed on as it is.
    // Otherwise the first config able to render ES 3 is taken.
    if (!std::strstr(ext, "EGL_KHR_no_config_context")) {
        const EGLint attrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(dpy, attrs, &config, 1, &count) || count == 0) {
            error = "EGL has no OpenGL ES 3 configuration";
            return false;
        }
    }
    // eglCreateContext makes a context for the API bound on this thread, so this must come first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint ctxAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttrs);
    if (ctx == EGL_NO_CONTEXT) {
        error = "EGL cannot create an OpenGL ES 3.0 context";
        return false;
    }
    eglContext_ = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        error = "EGL cannot make the context current";
        return false;
    }
    es_ = true;
    return true;
}

// Tries a list of context settings in order and keeps the first that yields both a window and a
// context. The return value tells success, not error: an earlier failed attempt leaves its text
// there even when a later one works. If all fail, error holds the last reason.
bool GraphicsDevice::CreateSdl(const Settings& s, bool hidden, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL reads the driver hint during video start-up, so setting it after the call below
        // would have no effect.
        if (hidden) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display (") + SDL_GetError() + ")";
            return false;
        }
        sdlVideoStarted_ = true;
    }
    // With no display SDL quietly picks its offscreen (or dummy) driver, whose windows nobody can
    // see: a window asked for there is no window at all.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!hidden && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error = std::string("no display (SDL video driver '") + driver + "')";
        return false;
    }
    struct Attempt {
        bool es;
        int samples;
    };
    std::vector<Attempt> attempts;
    // OpenGL ES comes before desktop GL, and multisampling before none. With 4 samples the order
    // is ES 4, ES 0, core 4, core 0; with 0 samples it is just ES, then core.
    for (bool es : {true, false}) {
        if (s.samples > 0) attempts.push_back({es, s.samples});
        attempts.push_back({es, 0});
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    for (const Attempt& a : attempts) {
        // GL attributes are global to SDL and persist, so each attempt starts from defaults. They
        // must be set before the window is created, because they decide its pixel format.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            a.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
        SDL_Window* w = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         s.width, s.height, flags);
        if (!w) {
            error = std::string("cannot open a window (") + SDL_GetError() + ")";
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            error = std::string("cannot create a GL context (") + SDL_GetError() + ")";
            // The window goes as well, since its pixel format was chosen for this attempt and the
            // next one asks for another.
            SDL_DestroyWindow(w);
            continue;
        }
        window_ = w;
        sdlContext_ = ctx;
        es_ = a.es;
        samples_ = a.samples;
        if (!a.es) Log::Warning("graphics: OpenGL ES is unavailable; using a desktop core context");
        // The swap interval applies to the current context, which SDL_GL_CreateContext has just
        // made current. A hidden window never waits for the display.
        SDL_GL_SetSwapInterval(s.vsync && !hidden ? 1 : 0);
        return true;
    }
    return false;
}

// Replaces the offscreen target. A single-sampled colour buffer always exists for reading back;
// with multisampling, a second framebuffer is added for drawing and ReadPixels resolves it into
// the first.
bool GraphicsDevice::CreateOffscreenTarget(int width, int height, int samples) {
    DestroyOffscreenTarget();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamps the request to what the driver offers: 8 with a maximum of 4 becomes 4, and a
    // negative count becomes 0, meaning no multisampling.
    samples_ = samples > maxSamples ? maxSamples : samples;
    if (samples_ < 0) samples_ = 0;

    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);

    if (samples_ > 0) {
        glGenFramebuffers(1, &drawFbo_);
        glGenRenderbuffers(1, &drawColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    }
    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    // Depth must have the same sample count as the colour buffer beside it, or the framebuffer is
    // incomplete.
    if (samples_ > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // Attaches to whichever framebuffer was bound last: the multisampled one if it was made, else
    // the resolve one. That is the one passes draw into, so keep this after both blocks above.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    width_ = width;
    height_ = height;
    return ok;
}

// Zeroing the ids makes repeated calls harmless and matters to BindTarget, which takes a nonzero
// drawFbo_ to mean that multisampling is on.
void GraphicsDevice::DestroyOffscreenTarget() {
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    if (drawColor_) glDeleteRenderbuffers(1, &drawColor_);
    if (drawDepth_) glDeleteRenderbuffers(1, &drawDepth_);
    resolveFbo_ = drawFbo_ = resolveColor_ = drawColor_ = drawDepth_ = 0;
}

void GraphicsDevice::ReadDriverInfo() {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString may return null, and a std::string cannot be built from that.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    description_ = str(GL_VERSION) + " / " + str(GL_RENDERER);
}

void GraphicsDevice::BeginFrame() {
    if (window_) {
        int w = 0, h = 0;
        // Asks for pixels rather than window units, as the two differ on high-density displays.
        // Polling each frame picks up resizes without handling events.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // A zero size, as a minimised window may report, keeps the last good one.
        if (w > 0 && h > 0) {
            width_ = w;
            height_ = h;
        }
    }
    Screen::SetSize(width_, height_);
    BindTarget();
}

void GraphicsDevice::BindTarget() const {
    // Framebuffer 0 is the window's own; offscreen drawing prefers the multisampled buffer when
    // there is one.
    GLuint fbo = offscreen_ ? (drawFbo_ ? drawFbo_ : resolveFbo_) : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width_, height_);
}

// Offscreen there is nothing to swap, so the flush just gets the queued commands started without
// waiting for them.
void GraphicsDevice::Present() {
    if (window_ && !offscreen_)
        SDL_GL_SwapWindow(window_);
    else
        glFlush();
}

// Offscreen, the change is immediate and the old picture is lost. For a window it is only a
// request, and the width and height follow at the next BeginFrame.
void GraphicsDevice::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (offscreen_) {
        CreateOffscreenTarget(width, height, samples_);
        BeginFrame();
    } else if (window_) {
        SDL_SetWindowSize(window_, width, height);
    }
}

// Returns tightly packed RGBA rows, bottom row first as GL stores them; 540 by 960 takes 2073600
// bytes. For a window, call it before Present, because the back buffer's contents are undefined
// after a swap.
bool GraphicsDevice::ReadPixels(std::vector<uint8_t>& rgba) const {
    rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    if (offscreen_) {
        // glReadPixels cannot read a multisampled framebuffer, so the samples are first blitted
        // into the resolve buffer. Such a blit needs source and destination rectangles of equal
        // size.
        if (drawFbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    bool ok = glGetError() == GL_NO_ERROR;
    // The read and draw bindings were changed above, so the target is bound again for any drawing
    // that follows.
    BindTarget();
    return ok;
}

// The error pointer is optional, and a failure is logged whether or not it is given.
bool GraphicsDevice::Screenshot(const std::string& path, std::string* error) const {
    std::vector<uint8_t> rgba;
    std::string err;
    bool ok = ReadPixels(rgba);
    if (!ok) err = "cannot read the frame back";
    if (ok) {
        // Blending leaves partial alpha in the target; a screenshot shows what the screen shows.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        ok = Images::WritePng(path, width_, height_, rgba.data(), true, err);
    }
    if (!ok) {
        Log::Error("screenshot: ", err);
        if (error) *error = err;
    }
    return ok;
}

}  // namespace holdout
