// What a frame of 2,000 mesh renderers costs the CPU to build and submit: culling, batching into
// instanced draws, the shadow pass and the main pass, on an offscreen target.
//   Time     wall time of a frame up to the rasteriser's finish.
//   CPU      this thread's time: building and submitting, plus whatever the driver does on the
//            calling thread (Mesa's llvmpipe shades every vertex there; a GPU would not).
//   buildMs  the renderer's own share: culling, batching, sorting, packing instance data.
// Counters also give the draw calls of the frame (shadow pass included) and the instances drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GL.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {

constexpr int kInstances = 2000;

struct Field {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<MeshRenderer*> renderers;

    // `shapes` x `materialCount` kinds of renderer, spread over a 50 x 40 m field; with `tinted`
    // every renderer has its own "_Color" in a property block.
    Field(int shapes, int materialCount, bool tinted, std::string& error) {
        GraphicsDevice::Settings s;
        s.offscreen = true;
        device = GraphicsDevice::Create(s, error);
        if (!device) return;
        Renderer::Settings rs;
        rs.registerWithEngine = false;
        renderer = std::make_unique<Renderer>(*device, rs);

        Node* cam = Node::Create("Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0.f, 150.f, -30.f});
        cam->LookAt({0.f, 0.f, 0.f});
        cam->AddComponent<Camera>();
        Node* sun = Node::Create("Sun");
        sun->SetEulerAngles({50.f, -30.f, 0.f});
        sun->AddComponent<DirectionalLight>();

        // Materials that differ in more than "_Color" cannot share a batch.
        for (int m = 0; m < materialCount; ++m) {
            materials.push_back(
                Material::Create(ShaderKind::Lit, glm::vec4(0.3f + 0.2f * m, 0.7f, 0.4f, 1.f)));
            materials.back()->SetFloat("_Variant", static_cast<float>(m));
        }
        std::vector<PrimitiveShape> kinds;
        const PrimitiveKind round[] = {PrimitiveKind::Box, PrimitiveKind::Cylinder, PrimitiveKind::Sphere,
                                       PrimitiveKind::Capsule, PrimitiveKind::Cone};
        for (int k = 0; k < shapes; ++k) {
            PrimitiveShape p;
            p.kind = round[k % 5];
            p.size = glm::vec3(0.6f);
            p.radius = 0.3f + 0.01f * static_cast<float>(k / 5);
            p.height = 0.8f;
            kinds.push_back(p);
        }
        for (int i = 0; i < kInstances; ++i) {
            Node* n = Node::Create("Item");
            n->SetPosition({static_cast<float>(i % 50) - 25.f, 0.5f, static_cast<float>(i / 50) - 20.f});
            auto* r = n->AddComponent<MeshRenderer>();
            r->SetShape(kinds[static_cast<size_t>(i) % kinds.size()]);
            r->SetSharedMaterial(
                materials[static_cast<size_t>(i / static_cast<int>(kinds.size())) % materials.size()].get());
            if (tinted) {
                MaterialPropertyBlock b;
                b.SetColor("_Color", glm::vec4(static_cast<float>(i % 7) / 7.f, 0.6f, 0.5f, 1.f));
                r->SetPropertyBlock(b);
            }
            renderers.push_back(r);
        }
    }
    void Frame() {
        renderer->RenderFrame();
        renderer->Present();
        glFinish();
    }
    // A quarter of the renderers move every frame, as carried items and characters do.
    void Move(int frame) {
        for (size_t i = static_cast<size_t>(frame % 4); i < renderers.size(); i += 4) {
            Node* n = renderers[i]->GetNode();
            glm::vec3 p = n->Position();
            p.y = 0.5f + 0.2f * std::sin(0.1f * static_cast<float>(frame) + static_cast<float>(i));
            n->SetPosition(p);
            n->SetEulerAngles({0.f, static_cast<float>((frame * 3 + static_cast<int>(i)) % 360), 0.f});
        }
    }
};

void Report(benchmark::State& state, const Renderer& r, double buildMs) {
    const RenderStats& s = r.Stats();
    state.counters["buildMs"] = benchmark::Counter(buildMs, benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["shadowDraws"] = s.shadowDrawCalls;
    state.counters["instances"] = s.instances;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["triangles"] = s.triangles;
}

// Equal mesh and material: the ideal batch.
void BM_Frame2000EqualBoxes(benchmark::State& state) {
    std::string error;
    Field f(1, 1, false, error);
    if (!f.device) {
        state.SkipWithError(error.c_str());
        return;
    }
    f.Frame();
    double build = 0.0;
    for (auto _ : state) {
        f.Frame();
        build += f.renderer->Stats().buildMs;
    }
    Report(state, *f.renderer, build);
}
BENCHMARK(BM_Frame2000EqualBoxes)->Unit(benchmark::kMillisecond);

// A world-like mix: 20 shapes x 3 materials, every renderer tinted by its own property block,
// a quarter of them moving each frame.
void BM_Frame2000MixedMoving(benchmark::State& state) {
    std::string error;
    Field f(20, 3, true, error);
    if (!f.device) {
        state.SkipWithError(error.c_str());
        return;
    }
    f.Frame();
    int frame = 0;
    double build = 0.0;
    for (auto _ : state) {
        f.Move(frame++);
        f.Frame();
        build += f.renderer->Stats().buildMs;
    }
    Report(state, *f.renderer, build);
}
BENCHMARK(BM_Frame2000MixedMoving)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
