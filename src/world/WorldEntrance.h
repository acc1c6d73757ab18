// Where a world's story starts: a later world goes on from the level the one before it ended on.
// Entered with a lower level or world number (a scene started on its own, a scenario without
// presets), the world raises both to its own before anything reads them, so it plays as if the
// player had come the whole road. A save that arrived the usual way is left as it is.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class WorldEntrance : public Component {
public:
    /// The world this scene is.
    int worldNumber = 1;
    /// The level the world starts at (the level the world before it ends on).
    int startLevel = 1;

    void OnCreate() override;

    static void Describe(Schema<WorldEntrance>& s) {
        s.Field("worldNumber", &WorldEntrance::worldNumber).Field("startLevel", &WorldEntrance::startLevel);
    }
};

}  // namespace holdout
