// The CPU cost of a screen canvas of 200 elements: laying it out and building its draw list
// (what a drawing frame does after LateUpdate), with the canvas still and with every count and
// fill changing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Images.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUtility.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace holdout;

// Counts heap allocations, so the figures show whether a steady frame allocates. The replaced
// global operators pair malloc with free themselves; g++ cannot see that and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static size_t gAllocations = 0;
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kRows = 40;  // five elements each

// Rows like the inventory bar's: a panel laid out in a row, an icon, a count, a progress ring
// and a button, stacked by a vertical layout group.
struct Board {
    Engine engine;
    UISystem ui{engine};
    std::unique_ptr<Sprite> ring, white;
    std::vector<Text*> counts;
    std::vector<Image*> rings;
    int elements = 0;

    Board() {
        Images::SetAssetRoot(std::string(HOLDOUT_SOURCE_DIR) + "/assets");
        Input::SetScreenSize(540, 960);
        ring = Sprite::FromImage(Images::Get("ui/ring.png"));
        white = Sprite::FromImage(Images::Get("ui/white.png"));
        RectTransform* canvas = CreateUIElement("Canvas", nullptr);
        canvas->GetNode()->AddComponent<Canvas>();
        RectTransform* list = CreateUIElement("List", canvas->GetNode());
        list->SetAnchors({0, 0}, {1, 1});
        list->SetSizeDelta({0, 0});
        auto* column = list->GetNode()->AddComponent<VerticalLayoutGroup>();
        column->spacing = 4;
        column->childControlWidth = true;
        for (int r = 0; r < kRows; ++r) {
            RectTransform* row = Element("Row", list->GetNode(), {1000, 44});
            auto* bg = row->GetNode()->AddComponent<Image>();
            bg->sprite = white.get();
            bg->color = glm::vec4(0.1f, 0.1f, 0.1f, 0.6f);
            auto* line = row->GetNode()->AddComponent<HorizontalLayoutGroup>();
            line->spacing = 12;
            line->padding.left = 8;
            line->childAlignment = UIAlignment::MiddleLeft;

            RectTransform* icon = Element("Icon", row->GetNode(), {40, 40});
            auto* iconImage = icon->GetNode()->AddComponent<Image>();
            iconImage->sprite = white.get();
            iconImage->preserveAspect = true;
            icon->GetNode()->AddComponent<AspectRatioFitter>()->aspectMode =
                AspectRatioFitter::Mode::HeightControlsWidth;

            RectTransform* count = Element("Count", row->GetNode(), {300, 40});
            auto* text = count->GetNode()->AddComponent<Text>();
            text->fontSize = 30;
            text->alignment = UIAlignment::MiddleLeft;
            text->text = std::to_string(r * 7) + " / 30";
            counts.push_back(text);

            RectTransform* progress = Element("Ring", row->GetNode(), {40, 40});
            auto* fill = progress->GetNode()->AddComponent<Image>();
            fill->sprite = ring.get();
            fill->type = Image::Type::Filled;
            fill->fillMethod = Image::FillMethod::Radial360;
            fill->fillOrigin = Image::Top;
            fill->SetFillAmount(0.3f);
            rings.push_back(fill);

            RectTransform* button = Element("Button", row->GetNode(), {120, 40});
            button->GetNode()->AddComponent<Image>()->sprite = white.get();
            button->GetNode()->AddComponent<Button>();
        }
        ui.SetDrawEnabled(true);
        ui.BuildDrawList();
    }
    RectTransform* Element(const char* name, Node* parent, glm::vec2 size) {
        RectTransform* rt = CreateUIElement(name, parent);
        rt->SetSizeDelta(size);
        ++elements;
        return rt;
    }
};

void Report(benchmark::State& state, const Board& b, size_t allocationsBefore) {
    const UIDrawList& list = b.ui.DrawList();
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["elements"] = b.elements;
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

}  // namespace

// Nothing changes: the layout pass and a fresh draw list every frame.
static void BM_Canvas200Still(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    Board b;
    const size_t before = gAllocations;
    for (auto _ : state) benchmark::DoNotOptimize(b.ui.BuildDrawList().vertices.data());
    Report(state, b, before);
}
BENCHMARK(BM_Canvas200Still)->Unit(benchmark::kMicrosecond);

// Every count text and every ring changes each frame (text layout runs again for all 40 counts).
static void BM_Canvas200Changing(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    Board b;
    int frame = 0;
    const size_t before = gAllocations;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < b.counts.size(); ++i) {
            b.counts[i]->SetText(std::to_string((frame + static_cast<int>(i)) % 31) + " / 30");
            b.rings[i]->SetFillAmount(static_cast<float>((frame + i) % 100) / 100.f);
        }
        benchmark::DoNotOptimize(b.ui.BuildDrawList().vertices.data());
    }
    Report(state, b, before);
}
BENCHMARK(BM_Canvas200Changing)->Unit(benchmark::kMicrosecond);

// The layout pass alone (it also runs in the input phase before buttons are hit-tested).
static void BM_Canvas200LayoutOnly(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    Board b;
    const size_t before = gAllocations;
    for (auto _ : state) b.ui.UpdateLayout();
    Report(state, b, before);
}
BENCHMARK(BM_Canvas200LayoutOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
