/*
 * Stores whether a tutorial step is still to be done, under keyPrefix plus the step's key. The
 * flag is not cached, so a change made by TutorialBase is seen by the manager's next lookup.
 */
#include "tasks/TutorialHelper.h"

#include "core/Prefs.h"

namespace holdout {

bool TutorialHelper::IsThisAvailable() const {
    // The default is true, so a step with no saved entry counts as still to be done.
    return Prefs::GetBool(Prefs::Key(keyPrefix, key), true);
}

void TutorialHelper::SetIsThisAvailable(bool available) const {
    Prefs::SetBool(Prefs::Key(keyPrefix, key), available);
}

void TutorialHelper::Describe(Schema<TutorialHelper>& s) {
    s.Custom("key",
             [](TutorialHelper& h, const Json& value, LoadContext& ctx, const std::string& path) {
                 FieldCodec<std::string>::Read(h.key, value, ctx, path);
                 // Steps without a key would share one flag, and completing one would complete
                 // them all.
                 if (h.key.empty()) ctx.Error(path, "a tutorial step needs a non-empty key");
             })
        .Field("arrowActive", &TutorialHelper::arrowActive)
        .Field("areaActive", &TutorialHelper::areaActive)
        .Field("pointerArrowActive", &TutorialHelper::pointerArrowActive)
        .Field("originOffset", &TutorialHelper::originOffset)
        .Field("targetOffset", &TutorialHelper::targetOffset)
        .Field("tutorialAreaRotation", &TutorialHelper::tutorialAreaRotation)
        .Field("arrowObjectOffset", &TutorialHelper::arrowObjectOffset)
        .Field("areaObjectOffset", &TutorialHelper::areaObjectOffset)
        .Field("pointerAreaSize", &TutorialHelper::pointerAreaSize)
        .Field("reachRadious", &TutorialHelper::reachRadious);
}

}  // namespace holdout
