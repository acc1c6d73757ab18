// Sums cash gained in quick succession into one floating label: the first gain starts a short
// wait, later gains add to the sum, and the label rises when the wait is over (at once when the
// gains are done).
#pragma once

#include "feedback/CollectedAnimObject.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace holdout {

class CollectedAnimHandler : public Component {
public:
    TemplateRef<CollectedAnimObject> collectedAnimObjectTemplate;
    /// Seconds the first gain waits for more (drawn in this range).
    Vec2 spawnCashValueRange{0.3f, 0.5f};
    /// Metres the label lands off the handler, across and along (drawn in this range).
    Vec2 offsetRange{0.f, 0.5f};
    int currentCashValue = 0;
    bool hasCountingStarted = false;

    void AddCashValue(int value, bool isColectingFinished);
    /// Sends the summed label (nothing when nothing is summed).
    void SpawnObject();

    static void Describe(Schema<CollectedAnimHandler>& s);

private:
    Routine SpawnLater(float seconds);
};

}  // namespace holdout
