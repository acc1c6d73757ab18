/*
 * Stores the led survivor as a reference plus a separate flag, which callers set on their own, and
 * reports its type only while both hold. On creation it hands itself to the player provider, where
 * a survivor can look it up.
 */
#include "workers/Savior.h"

#include "core/PlayerProvider.h"
#include "workers/Survivor.h"

namespace holdout {

void Savior::SetSurvivor(holdout::Survivor* survivor) {
    survivor_ = Ref<holdout::Survivor>(survivor);
}

// The view points into the survivor's own string, so it must not be kept beyond the survivor's
// life.
std::string_view Savior::LedSurvivorType() const {
    const holdout::Survivor* s = Survivor();
    return doesHaveSurvivor_ && s ? std::string_view(s->SurvivorType()) : std::string_view();
}

void Savior::RaiseReachedToWorkPlace() {
    if (ReachedToWorkPlaceEvent.HasSubscribers()) ReachedToWorkPlaceEvent.Invoke();
}

void Savior::OnCreate() {
    if (playerProvider) playerProvider->SetSavior(this);
}

void Savior::OnDestroy() {
    ReachedToWorkPlaceEvent.Clear();
}

void Savior::Describe(Schema<Savior>& s) {
    s.Field("playerProvider", &Savior::playerProvider);
}

}  // namespace holdout
