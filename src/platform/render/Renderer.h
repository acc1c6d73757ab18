// Draws the world each frame through Camera::Main(): the sun's shadow map, opaque meshes in
// instanced batches (equal mesh and material: one draw call with a matrix and a colour per
// instance), decals, outlines, then blended meshes, lines, lightning, sprites, particles and 3D
// text back to front, then triangle lists (world-space panels and the screen UI).
// Headless runs make no Renderer: every component works without one.
//
// In the engine's render phase the renderer draws at order 0 and presents at order 1000, so
// another facility may draw in between (DrawTriangles), e.g. the UI at order 500.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderStats.h"
#include "platform/render/TriangleDrawList.h"

namespace holdout {

class GraphicsDevice;

class Renderer {
public:
    struct Settings {
        /// Square size of the shadow map in texels; 0 turns shadows off.
        int shadowMapSize = 2048;
        /// Half the width of the shadowed square around the camera's focus, in metres.
        float shadowDistance = 26.f;
        /// Register the draw and present steps with the current engine's render phase.
        bool registerWithEngine = true;
    };

    Renderer(GraphicsDevice& device, Settings settings);
    explicit Renderer(GraphicsDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The live renderer, or null (headless).
    static Renderer* Current();

    /// Draws the 3D scene, then the registered lists and overlays, into the device's target.
    void RenderFrame();
    /// Writes requested screenshots, then shows the frame.
    void Present();

    /// Draws a triangle list now (after RenderFrame, before Present).
    void DrawTriangles(const TriangleDrawList& list);

    /// A list drawn after the 3D scene every frame, lower `order` first, until removed. The caller
    /// keeps it alive.
    void AddTriangleList(const TriangleDrawList* list, int order = 0);
    void RemoveTriangleList(const TriangleDrawList* list);
    /// A callback run after the 3D scene every frame (lower `order` first, with the lists) that may
    /// call DrawTriangles. Returns an id for RemoveOverlay.
    int AddOverlay(std::function<void(Renderer&)> draw, int order = 0);
    void RemoveOverlay(int id);

    /// Saves the next presented frame to a PNG file.
    void RequestScreenshot(std::string path);
    /// Saves what has been drawn so far; false (logged) on failure.
    bool Screenshot(const std::string& path);

    /// Figures of the last RenderFrame.
    const RenderStats& Stats() const { return stats_; }
    GraphicsDevice& Device() { return device_; }
    const Settings& GetSettings() const { return settings_; }

private:
    struct Impl;
    GraphicsDevice& device_;
    Settings settings_;
    RenderStats stats_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace holdout
