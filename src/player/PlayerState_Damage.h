// The player's harvesting state: while trees or rocks are in range the character holds the tool
// the selector names and loops the swing, on the upper layer while walking and on the base layer
// while standing; each swing's impact hits every target in range at once.
#pragma once

#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "player/PlayerState.h"

namespace holdout {

class AnimationClip;
class IDamagable;
class Node;
class Tool;
class ToolSelector;

class PlayerState_Damage : public PlayerState {
public:
    // ---- authored ----
    /// Playback speed of the swing, written to the animation parameters.
    float damageSpeed = 1.f;
    /// The swing clip; its length sets DamageAnimLength.
    AnimationClip* damageClip = nullptr;
    /// The hand node that holds the tool.
    Ref<Node> toolSpawnPlace;
    /// Names the tool for the targets in range.
    Ref<ToolSelector> toolSelector;

    /// Whether targets were in range at the last check.
    bool hasDamagables = false;
    /// Made once, at the first entry.
    WaitForEndOfFrame waitForEndOfFrame;

    /// Seconds of one swing: the clip's length over damageSpeed (0 before the first entry).
    float DamageAnimLength() const { return damageAnimLength_; }

    /// One hit (the swing's impact event): every damageable in range takes the held tool's damage.
    void Damage();
    void OnMoveStateChanged(bool isMoving);
    void OnDamagablesChanged(const std::vector<Ref<IDamagable>>& list);
    /// Starts the swing, or carries its phase over when the character starts or stops walking.
    void HandleDamagingAnim(bool isMoving, bool start);
    /// Holds an instance of `tmpl` (none: holds nothing); the same Id keeps the held instance.
    void SpawnTool(const TemplateRef<Tool>& tmpl);
    /// Returns the held tool to its pool.
    void DisableTool();

    void OnInit() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static void Describe(Schema<PlayerState_Damage>& s);

private:
    Routine RecheckAtEndOfFrame();
    TemplateRef<Tool> SelectedTool() const;

    float damageAnimLength_ = 0.f;
};

}  // namespace holdout
