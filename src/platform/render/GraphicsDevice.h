// The drawing surface: an SDL2 window with an OpenGL ES 3.0 context (portrait 540 x 960 by
// default, resizable, high-DPI aware), or an offscreen target for tests and screenshots (EGL
// without any surface, else SDL's offscreen driver). Sizes are drawable pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace holdout {

class GraphicsDevice {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        std::string title = "Holdout";
        /// No window: draw into an offscreen target of width x height.
        bool offscreen = false;
        bool resizable = true;
        bool vsync = true;
        /// Multisampling; 0 turns it off.
        int samples = 4;
    };

    /// Null (with `error`) when no context can be made. A window needs a display: where SDL would
    /// fall back to its invisible offscreen or dummy driver, a window request fails ("no display").
    static std::unique_ptr<GraphicsDevice> Create(const Settings& settings, std::string& error);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    bool Offscreen() const { return offscreen_; }
    /// True for an OpenGL ES context, false for the desktop core fallback.
    bool IsES() const { return es_; }
    /// The first line of every shader for this context.
    const char* ShaderVersionLine() const { return es_ ? "#version 300 es\n" : "#version 330 core\n"; }
    /// "OpenGL ES 3.2 Mesa ... / llvmpipe ...".
    const std::string& Description() const { return description_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Picks up window resizes and binds the frame's target; updates Screen's size.
    void BeginFrame();
    /// Binds the frame's target (the window's back buffer or the offscreen framebuffer).
    void BindTarget() const;
    /// Shows the frame (window) or finishes it (offscreen).
    void Present();
    /// Offscreen: a new target size. Window: asks the window to resize.
    void Resize(int width, int height);

    /// The frame drawn so far as RGBA rows from the bottom up.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;
    /// Writes the frame drawn so far to a PNG file.
    bool Screenshot(const std::string& path, std::string* error = nullptr) const;

    SDL_Window* Window() const { return window_; }

private:
    GraphicsDevice() = default;
    bool CreateEglSurfaceless(const Settings& s, std::string& error);
    bool CreateSdl(const Settings& s, bool hidden, std::string& error);
    bool CreateOffscreenTarget(int width, int height, int samples);
    void DestroyOffscreenTarget();
    void ReadDriverInfo();

    bool offscreen_ = false;
    bool es_ = true;
    int width_ = 0, height_ = 0;
    int samples_ = 0;
    std::string description_;

    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    bool sdlVideoStarted_ = false;

    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;

    // Offscreen target: a multisampled framebuffer resolved into a plain one for reading.
    unsigned drawFbo_ = 0, resolveFbo_ = 0;
    unsigned drawColor_ = 0, drawDepth_ = 0, resolveColor_ = 0;
};

}  // namespace holdout
