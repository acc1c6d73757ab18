/*
 * Gathers cash gains in currentCashValue and hands the sum to one label, either when a randomly
 * drawn wait ends or at once when the caller reports the collecting finished. hasCountingStarted
 * keeps later gains from starting a second wait, and sending a label clears both fields for the
 * next batch.
 */
#include "feedback/CollectedAnimHandler.h"

#include "platform/math/Random.h"
#include "platform/scene/Node.h"

namespace holdout {

void CollectedAnimHandler::AddCashValue(int value, bool isColectingFinished) {
    if (isColectingFinished) {
        currentCashValue += value;
        // The sum goes out now, so the waiting routine is stopped; left running, it could send the
        // next batch before its own wait was over.
        StopAllRoutines();
        SpawnObject();
        return;
    }
    if (!hasCountingStarted) {
        StartRoutine(SpawnLater(Random::Range(spawnCashValueRange.x, spawnCashValueRange.y)));
        hasCountingStarted = true;
    }
    currentCashValue += value;
}

Routine CollectedAnimHandler::SpawnLater(float seconds) {
    co_await Seconds(seconds);
    SpawnObject();
}

void CollectedAnimHandler::SpawnObject() {
    if (currentCashValue == 0) return;
    const Vec2 u = Random::InsideUnitCircle();
    const float r1 = Random::Range(offsetRange.x, offsetRange.y);
    const float r2 = Random::Range(offsetRange.x, offsetRange.y);
    if (CollectedAnimObject* label = CollectedAnimObject::Create(collectedAnimObjectTemplate))
        label->SetInitialValues(currentCashValue, GetNode()->Position() + Vec3(u.x * r1, 1.f, u.y * r2));
    currentCashValue = 0;
    hasCountingStarted = false;
}

void CollectedAnimHandler::Describe(Schema<CollectedAnimHandler>& s) {
    s.Field("collectedAnimObjectTemplate", &CollectedAnimHandler::collectedAnimObjectTemplate)
        .Field("spawnCashValueRange", &CollectedAnimHandler::spawnCashValueRange)
        .Field("offsetRange", &CollectedAnimHandler::offsetRange);
}

}  // namespace holdout
