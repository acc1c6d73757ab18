// An on-screen counter of a persisted int value: it shows the value whenever it changes.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace holdout {

/// T is a persisted int value (PlayerResourceCount, LevelNumber).
template <class T>
class GameResourceDisplayer : public Component {
public:
    T* resource = nullptr;
    Ref<Image> icon;
    Ref<Text> amountText;

    T* Resource() const { return resource; }

    /// Before the first frame: listen to the value and show it.
    void OnStart() override {
        if (resource) {
            resource->RegisterListener(
                Delegate<void(int)>::Bind(this, &GameResourceDisplayer::SetNewAnmount));
            SetNewAnmount(resource->value());
        }
    }
    void OnDestroy() override {
        if (resource)
            resource->UnRegisterListener(
                Delegate<void(int)>::Bind(this, &GameResourceDisplayer::SetNewAnmount));
    }
    /// Shows the value as it is now (read again, not the argument), then bounces.
    virtual void SetNewAnmount(int amount) {
        (void)amount;
        if (Text* t = amountText.Get(); t && resource) t->SetText(math::FormatNumber(resource->value()));
        PlayBounceAnima();
    }
    virtual void PlayBounceAnima() {}

    static void Describe(Schema<GameResourceDisplayer>& s) {
        s.Field("resource", &GameResourceDisplayer::resource)
            .Field("icon", &GameResourceDisplayer::icon)
            .Field("amountText", &GameResourceDisplayer::amountText);
    }
};

}  // namespace holdout
