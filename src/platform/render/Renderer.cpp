/*
 * Draws a frame in a fixed order, then runs whatever was registered to follow the scene.
 * RenderFrame resets the figures, draws through the main camera or just clears when there is none,
 * and then walks the lists and overlays by order. The passes share one FrameContext, so DrawScene
 * fills in camera, light and shadow values before collecting, and collects before the first pass
 * draws. Present is a separate, later step, which leaves room for other drawing in between.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/DecalPass.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FrameContext.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/MeshPass.h"
#include "platform/render/OutlinePass.h"
#include "platform/render/QuadPass.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/SilhouettePass.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {

Renderer* gCurrent = nullptr;

}  // namespace

// The passes over the frame they share; each pass keeps its own GL objects and scratch lists.
struct Renderer::Impl {
    Impl(GraphicsDevice& d, const Settings& s) : ctx(d, d.ShaderVersionLine()), shadow(s.shadowMapSize) {}

    FrameContext ctx;
    ShadowPass shadow;
    DecalPass decals;
    OutlinePass outlines;
    SilhouettePass silhouettes;
    QuadPass quads;

    // An entry is either a triangle list or an overlay; a non-null list decides which. Lists carry
    // id 0, which no overlay gets because overlay ids start at 1.
    struct ListEntry {
        const TriangleDrawList* list;
        std::function<void(Renderer&)> overlay;
        int order;
        int id;
    };
    std::vector<ListEntry> lists;
    int nextOverlayId = 1;
    std::vector<std::string> screenshots;
    Engine* engine = nullptr;
    Engine::SystemId drawSystem = 0, presentSystem = 0;

    void DrawScene(Camera& cam, const Settings& settings) {
        ctx.SetCamera(cam);

        DirectionalLight* sun = DirectionalLight::Main();
        glm::vec3 lightForward =
            sun ? sun->GetNode()->Forward() : math::Euler(50.f, -30.f, 0.f) * glm::vec3(0, 0, 1);
        // Shading wants the direction towards the light, the reverse of the way it shines.
        ctx.toLight = -glm::normalize(lightForward);
        ctx.lightColor = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(1.f, 0.94f, 0.82f);
        ctx.ambient = sun ? glm::vec3(sun->ambientColor) : glm::vec3(0.50f, 0.55f, 0.64f);
        // With no sun in the scene, shadows stay on at strength 0.6 as long as the map has a size.
        // A sun's own strength is clamped, so 1.4 counts as 1.
        bool shadows = settings.shadowMapSize > 0 && (!sun || sun->shadows);
        ctx.shadowStrength = shadows ? (sun ? std::clamp(sun->shadowStrength, 0.f, 1.f) : 0.6f) : 0.f;
        // Called even with shadows off, because it then zeroes the matrix that the mesh programs
        // would otherwise keep from an earlier frame.
        shadow.Prepare(ctx, lightForward, settings.shadowDistance, shadows);

        Frustum frustum(ctx.viewProj);
        Frustum shadowFrustum(shadow.LightViewProj());
        SceneCollector::Collect(ctx, cam, frustum, shadows ? &shadowFrustum : nullptr);

        if (shadows) shadow.Draw(ctx);
        shadow.BindMap();

        // The shadow pass leaves its own framebuffer bound, so the target must be bound again
        // before the clear.
        ctx.device.BindTarget();
        glm::vec4 clear = cam.clearColor;
        // glClear obeys the write masks: with depth or stencil writes off, the old values would
        // survive into this frame.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(clear.r, clear.g, clear.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so an extra material pass over the same shape is not rejected by the
        // depth the first one wrote.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);

        MeshPass::Draw(ctx, ctx.opaque);
        decals.Draw(ctx);
        outlines.Draw(ctx);
        silhouettes.Draw(ctx);

        glEnable(GL_CULL_FACE);
        MeshPass::Draw(ctx, ctx.blended);

        glDisable(GL_CULL_FACE);
        // Quads are still tested against the scene's depth but write none, so one quad cannot cut
        // holes in another drawn after it.
        glDepthMask(GL_FALSE);
        quads.Draw(ctx);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glUseProgram(0);
    }
};

Renderer::Renderer(GraphicsDevice& device) : Renderer(device, Settings{}) {}

Renderer::Renderer(GraphicsDevice& device, Settings settings)
    : device_(device), settings_(settings), impl_(std::make_unique<Impl>(device, settings)) {
    // The collector counts through this pointer, so it must be set before the first frame.
    impl_->ctx.stats = &stats_;
    gCurrent = this;
    if (settings_.registerWithEngine) {
        // With no current engine, or with registration off, the owner has to call RenderFrame and
        // Present itself.
        if (Engine* e = Engine::CurrentOrNull()) {
            impl_->engine = e;
            impl_->drawSystem = e->AddSystem(Phase::Render, 0, [this] { RenderFrame(); });
            impl_->presentSystem = e->AddSystem(Phase::Render, 1000, [this] { Present(); });
        }
    }
}

Renderer::~Renderer() {
    // The registered steps capture this object and must go with it. An engine that is no longer
    // the current one is left alone.
    if (impl_->engine && Engine::CurrentOrNull() == impl_->engine) {
        impl_->engine->RemoveSystem(impl_->drawSystem);
        impl_->engine->RemoveSystem(impl_->presentSystem);
    }
    // A renderer made later may have taken over as current; it keeps its place.
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::Current() {
    return gCurrent;
}

void Renderer::RenderFrame() {
    stats_ = RenderStats{};
    ++impl_->ctx.frame;
    device_.BeginFrame();
    Camera* cam = Camera::Main();
    impl_->ctx.haveCamera = cam != nullptr;
    if (cam) {
        impl_->DrawScene(*cam, settings_);
    } else {
        device_.BindTarget();
        glDepthMask(GL_TRUE);
        glClearColor(0.58f, 0.78f, 0.92f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Lists and overlays in order; an overlay may add or remove entries while it runs.
    auto& lists = impl_->lists;
    // The stable sort keeps entries of equal order in the sequence they were added: orders 5, 0, 5
    // become 0, 5, 5 with the earlier 5 still ahead.
    std::stable_sort(lists.begin(), lists.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    // Uses an index and rereads the size, since an overlay that adds an entry may reallocate the
    // vector.
    for (size_t i = 0; i < lists.size(); ++i) {
        if (lists[i].list) {
            impl_->quads.DrawList(impl_->ctx, *lists[i].list);
        } else if (lists[i].overlay) {
            // Runs a copy, because an overlay that removes itself destroys the stored function
            // while it is still running.
            auto fn = lists[i].overlay;
            fn(*this);
        }
    }
    impl_->ctx.gpu.Sweep(impl_->ctx.frame);
}

void Renderer::Present() {
    // Results are not checked here: a path that fails is dropped with the rest, not retried next
    // frame.
    for (const std::string& path : impl_->screenshots) Screenshot(path);
    impl_->screenshots.clear();
    device_.Present();
}

void Renderer::DrawTriangles(const TriangleDrawList& list) {
    device_.BindTarget();
    impl_->quads.DrawList(impl_->ctx, list);
}

void Renderer::AddTriangleList(const TriangleDrawList* list, int order) {
    if (!list) return;
    // Adding a list again moves it instead of drawing it twice: added at order 0 and then at 10,
    // it stays only at 10.
    RemoveTriangleList(list);
    impl_->lists.push_back(Impl::ListEntry{list, nullptr, order, 0});
}

void Renderer::RemoveTriangleList(const TriangleDrawList* list) {
    std::erase_if(impl_->lists, [list](const Impl::ListEntry& e) { return e.list == list; });
}

int Renderer::AddOverlay(std::function<void(Renderer&)> draw, int order) {
    int id = impl_->nextOverlayId++;
    impl_->lists.push_back(Impl::ListEntry{nullptr, std::move(draw), order, id});
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(impl_->lists, [id](const Impl::ListEntry& e) { return !e.list && e.id == id; });
}

void Renderer::RequestScreenshot(std::string path) {
    impl_->screenshots.push_back(std::move(path));
}

bool Renderer::Screenshot(const std::string& path) {
    return device_.Screenshot(path);
}

}  // namespace holdout
