// Keeps the stored level equal to what the stored progress adds up to: the world's starting level,
// one for every platform paid and one for every completed shelter level. A platform's level-up runs a
// moment after its last payment is stored; a game killed in between would otherwise start a level
// short for good. Before the scene's values load, a level found below the tally is raised to it,
// silently: the level-ups that were cut short are counted, not replayed (no badge, no camera shot).
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class Scene;

class LevelTally : public Component {
public:
    /// Before the value objects load (GameResourceManager, rank 0), after the event managers.
    static constexpr int kExecutionRank = -2000;

    /// The level this world starts at; below 0: its WorldEntrance's start level, or without one the level
    /// value's default (the first world).
    int startLevel = -1;

    void OnCreate() override;

    /// What the stored progress of `scene` adds up to, from `start`.
    static int Tally(const Scene& scene, int start);

    static void Describe(Schema<LevelTally>& s) { s.Field("startLevel", &LevelTally::startLevel); }
};

}  // namespace holdout
