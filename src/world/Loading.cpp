/*
 * Runs one routine that starts the background load and then, frame by frame, moves the shown
 * progress toward the real one. Activation is allowed only when the shown value is no more than
 * 0.01 behind, the load has reached 0.9 and OnLoadingDone has been called.
 */
#include "world/Loading.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/LevelManager.h"

namespace holdout {

void Loading::OnStart() {
    StartRoutine(Load());
}

void Loading::Show(float progress) {
    displayed_ = progress;
    if (Image* bar = progressBar.Get()) bar->fillAmount = progress;
    if (Text* text = progressText.Get())
        text->SetText(math::FormatNumber(static_cast<int>(progress * 100.f)) + "%");
}

Routine Loading::Load() {
    operation_ = LevelManager::LoadLevelAsync();
    std::shared_ptr<SceneLoadOperation> op = operation_;
    if (!op) {
        Log::Error("the loading screen has no world scene to load");
        co_return;
    }
    op->allowSceneActivation = false;
    Show(0.f);
    for (;;) {
        const float p = op->progress;
        if (p - displayed_ > 0.01f) {
            // While the gap is at most 1, the floor of 0.006 sets the step: from 0 to within 0.01
            // of 0.9 takes about 149 frames. The min keeps the bar from passing the real progress.
            Show(std::min(p, std::max(displayed_ + (p - displayed_) * 0.006f, displayed_ + 0.006f)));
            co_await EndOfFrame();
            continue;
        }
        if (p < 0.9f) {
            if (op->isDone) co_return;
            co_await EndOfFrame();
            continue;
        }
        if (isLoadingDone_) {
            co_await Seconds(1.f);
            op->allowSceneActivation = true;
            while (!op->isDone) co_await NextFrame();
            co_return;
        }
        co_await EndOfFrame();
    }
}

void Loading::Describe(Schema<Loading>& s) {
    s.Field("progressBar", &Loading::progressBar).Field("progressText", &Loading::progressText);
}

}  // namespace holdout
