// A platform of the world: locked, it shows its wall and reports the progress of its unlocker;
// once paid it takes its solid form, raises the level by one, sends the level badge to the level
// display and, a moment later, lets every other locked platform look whether it can be offered.
#pragma once

#include "feedback/LevelSplashObject.h"
#include "feedback/SplashData.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

class ParticleSystem;

class Platform : public Component {
public:
    Ref<Unlocker_Platform> unlocker;
    /// The platform's visible form.
    Ref<Node> graphic;
    /// Walkable collision.
    Ref<Node> groundCollider;
    /// The barrier at the locked edge.
    Ref<Node> wallCollider;
    Ref<ParticleSystem> unlockParticle;
    /// The level badge's flight.
    Ref<SplashData2D> lvlSplashData;
    TemplateRef<LevelSplashObject> levelSplashObjectTemplate;
    /// Items paid into this platform; starts at what earlier visits paid.
    int provided = 0;

    /// Null without an unlocker.
    UnlockerData_Platform* UnlockerData() const;

    void OnStart() override;

    void OnUnlocked();
    void UnlockerShow(int allCount);
    void UnlockerProviding(int allCount, int paid);
    void OnLevelUpDone();
    /// Any level change (the shelter raises the level too): the unlocker looks again a moment later.
    void OnLevelChanged(int lvl);
    void SendLevelSplash();

    static void Describe(Schema<Platform>& s);

private:
    void RaiseAfterLevelUp();
    void ReportAtStart();
    void LookAgain();
    /// Until the first unlock: the unlocker's later announcements are not this platform's.
    Subscription unlocked_;
    bool wasLockedAtStart_ = false;
};

}  // namespace holdout
