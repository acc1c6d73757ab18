// The worker at work: it walks to its chosen node and cuts every node of its kind in view, the
// chop moving between the upper layer (over the run) and the whole body as it walks or stands.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "workers/Worker.h"
#include "workers/WorkerState.h"

namespace holdout {

class Tool;

class WorkerState_Damage : public WorkerState {
public:
    // ---- authored ----
    /// The speed of the chop.
    float damageSpeed = 1.f;
    /// The hand that holds the tool.
    Ref<Node> toolSpawnPlace;
    /// The worker's only tool, held for good from the first entry.
    TemplateRef<Tool> refrenceTool;

    // ---- run time ----
    bool hasDamagable = false;
    WaitForFixedUpdate waitForPhysicsStep;

    void OnInit() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    /// The impact of a swing: every node in range takes the tool's damage.
    void Damage();
    /// After the next physics step: whether `anyInRange` holds decides the chop, then the animation follows.
    Routine CheckForDamagables(bool anyInRange);
    void OnMoveStateChanged(bool moving);
    void OnDamagablesChanged(const Worker::Damagables& list);
    void HandleDamagingAnim(bool moving, bool start);

    static void Describe(Schema<WorkerState_Damage>& s);

private:
    void HoldTool();
};

}  // namespace holdout
