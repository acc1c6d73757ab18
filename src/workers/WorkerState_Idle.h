// The worker between jobs: it chooses its next node from the workers' list (the first choice half
// a second after it starts looking, then every scanInterval), goes back to unload when full, and
// sleeps at the rest point with its zzz sign while the storage is full.
#pragma once

#include <vector>

#include "platform/authoring/FieldCodecs.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "workers/WorkerState.h"

namespace holdout {

class IDamagable;

class WorkerState_Idle : public WorkerState {
public:
    // ---- authored ----
    /// Not read: the choice is made from the workers' list.
    float scanRange = 10.f;
    /// Seconds between choices while it has none.
    float scanInterval = 1.f;
    /// Not read.
    LayerMask damagablesLayer;
    /// The sleep sign over its head.
    Ref<Node> zzz;

    // ---- run time ----
    /// The candidates of the last choice.
    std::vector<Ref<IDamagable>> allValiddamagables;
    bool isAtStart = true;
    bool hasScanStarted = false;
    RoutineHandle scanRoutine;
    WaitForSeconds scanWait;

    void OnInit() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    /// Not used: the scan in use is Scan2.
    void Scan() {}
    /// Chooses a standing node of the worker's kind at random from the workers' list.
    void Scan2();
    Routine ScanLoop();
    /// Makes `chosen` the worker's target; its felling (by anyone) clears the target.
    void Choose(IDamagable* chosen);

    static void Describe(Schema<WorkerState_Idle>& s);

private:
    bool StorageFull() const;
    void StartScanLoop();
    void ShowZzz();
    void Sleep(bool on);
    bool sleeping_ = false;
};

}  // namespace holdout
