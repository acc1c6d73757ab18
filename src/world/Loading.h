// The loading screen: loads the world's scene in the background with its activation held, shows
// the progress creeping up at most 0.006 a frame, and lets the world in once the displayed progress
// has caught up, the screen's own animation has called OnLoadingDone, and one more second passed.
#pragma once

#include <memory>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Image;
class Text;
class SceneLoadOperation;

class Loading : public Component {
public:
    /// The fill bar of the displayed progress; may be empty.
    Ref<Image> progressBar;
    /// Shows the displayed progress in percent; may be empty.
    Ref<Text> progressText;

    bool IsLoadingDone() const { return isLoadingDone_; }
    /// The progress shown now, 0..1.
    float DisplayedProgress() const { return displayed_; }
    /// Called by the end of the loading screen's own animation.
    void OnLoadingDone() { isLoadingDone_ = true; }

    void OnStart() override;

    static void Describe(Schema<Loading>& s);

private:
    Routine Load();
    void Show(float progress);

    bool isLoadingDone_ = false;
    float displayed_ = 0.f;
    std::shared_ptr<SceneLoadOperation> operation_;
};

}  // namespace holdout
