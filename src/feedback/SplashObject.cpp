/*
 * Keeps the object's index list in step with the driver, which does the actual stopping.
 */
#include "feedback/SplashObject.h"

#include <algorithm>

#include "feedback/Splasher.h"

namespace holdout {

Splasher* SplashObject::GetSplasher() const {
    return splasher.Get();
}

void SplashObject::SetSplasher(Splasher* s) {
    splasher = Ref<Splasher>(s);
}

void SplashObject::RemoveSplash(int index) {
    auto it = std::find(splsahIndexes.begin(), splsahIndexes.end(), index);
    if (it != splsahIndexes.end()) splsahIndexes.erase(it);
}

void SplashObject::StopSplash(int index) {
    // The driver goes first: it ignores an index this object does not list, so forgetting it
    // earlier would leave the splash running.
    if (Splasher* s = splasher.Get()) s->StopSplash(index, this);
    RemoveSplash(index);
}

void SplashObject::StopAllSplashes() {
    if (Splasher* s = splasher.Get())
        for (int index : std::vector<int>(splsahIndexes)) s->StopSplash(index, this);
    splsahIndexes.clear();
}

void SplashObject::OnEnable() {
    // OnDisable stops the splashes but leaves their indexes listed; since the driver reuses
    // indexes, a stale one could match another object's splash.
    splsahIndexes = {};
}

void SplashObject::OnDisable() {
    PooledComponent::OnDisable();
    if (Splasher* s = splasher.Get()) s->StopSplash(std::vector<int>(splsahIndexes), this);
}

void SplashObject::OnDestroy() {
    if (Splasher* s = splasher.Get()) s->StopSplash(std::vector<int>(splsahIndexes), this);
}

}  // namespace holdout
