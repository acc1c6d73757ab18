// Turns one character's field-of-view reports into reports of targets added and removed. A
// target is claimed by the first detector that sees it (its HasDetected flag, shared by all
// detectors); no other detector reports it while the claim stands.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class CharacterFOV;
class Collider;
class IDamagable;

class DamagableDetector : public Component {
public:
    /// Authored.
    Ref<CharacterFOV> fOV;
    /// (target, added): subscribed by the character's controller and its tool selector.
    Action<IDamagable*, bool> DamagableChangedEvent;

    void OnStart() override;
    void OnDestroy() override;
    virtual void OnDamagableEntered(Collider* collider);
    virtual void OnDamagableExited(Collider* collider);

    static void Describe(Schema<DamagableDetector>& s);

private:
    static IDamagable* TargetOf(Collider* collider);
};

}  // namespace holdout
