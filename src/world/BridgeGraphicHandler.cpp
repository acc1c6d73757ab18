/*
 * Runs the timed building of a bridge that has to be unlocked first. The trigger's enter event
 * starts one routine, which waits for the unlock, raises buildingProgress frame by frame and shows
 * the pieces to match; the exit event stops the routine but leaves the progress for the next
 * visit. At the end the finished bridge replaces the pieces, the result is stored, the navigation
 * mesh is rebaked and bridgeBuiltEvent is raised, in that order. OnStart applies the stored result
 * without the routine.
 */
#include "world/BridgeGraphicHandler.h"

#include <algorithm>
#include <cmath>

#include "core/Prefs.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "world/MapNavmeshBaker.h"

namespace holdout {

std::string BridgeGraphicHandler::BuiltKey() const {
    Unlocker_Bridge* u = unlocker.Get();
    return Prefs::Key(kBuiltKeyPrefix, u ? u->PlatformData().PrefsKey() : std::string());
}

bool BridgeGraphicHandler::HasBridgeBuilt() const {
    // The unlocker is checked first because without one the key is built from an empty suffix and
    // no longer tells one bridge from another.
    return unlocker && Prefs::GetBool(BuiltKey(), false);
}

// Goes by each piece's own active flag. CheckForBuilding hides the pieces once the main object
// stands, so a completed build counts 0.
int BridgeGraphicHandler::ShownPieces() const {
    return static_cast<int>(std::count_if(builtObjects.begin(), builtObjects.end(),
                                          [](const Ref<Node>& n) { return n && n->ActiveSelf(); }));
}

// Leaves builtObjects alone; only the build routine switches them.
void BridgeGraphicHandler::ShowBuilt(bool built) {
    for (const Ref<Node>& n : notBuiltObjects)
        if (Node* node = n.Get()) node->SetActive(!built);
    if (Node* main = mainObject.Get()) main->SetActive(built);
    if (Collider* ban = banCollider.Get()) ban->SetEnabled(!built);
}

void BridgeGraphicHandler::OnStart() {
    if (SimpleTrigger* t = simpleTrigger.Get()) {
        ListenUntilDestroyed(t->onTriggerEnterEvent,
                             Delegate<void(Collider*)>::Bind(this, &BridgeGraphicHandler::OnColiderEnter));
        ListenUntilDestroyed(t->onTriggerExitEvent,
                             Delegate<void(Collider*)>::Bind(this, &BridgeGraphicHandler::OnColiderExit));
    }
    ShowBuilt(HasBridgeBuilt());
    if (Node* display = ui.Get()) display->SetActive(false);
}

bool BridgeGraphicHandler::IsBuilder(const Collider* collider) const {
    return collider && playerLayer.Contains(collider->GetNode()->Layer());
}

void BridgeGraphicHandler::OnColiderEnter(Collider* collider) {
    // A built bridge has nothing left to build (the spot may still be walked over).
    if (!IsBuilder(collider) || buildRoutine.IsRunning() || HasBridgeBuilt()) return;
    // The handle lets the exit handler stop the build and keeps a second enter from starting
    // another routine, which would add to the same progress twice per frame.
    buildRoutine = StartRoutine(CheckForBuilding());
}

void BridgeGraphicHandler::OnColiderExit(Collider* collider) {
    if (!IsBuilder(collider) || !buildRoutine.IsRunning()) return;
    // The routine's locals are lost here, but buildingProgress is a member: a build left at 0.6
    // goes on from 0.6.
    buildRoutine.Stop();
    buildRoutine = RoutineHandle();
    if (Node* display = ui.Get()) display->SetActive(false);
}

Routine BridgeGraphicHandler::CheckForBuilding() {
    // Waiting here lets a player who is already on the spot when the unlock completes start
    // building without stepping off and on again.
    while (true) {
        Unlocker_Bridge* u = unlocker.Get();
        if (u && u->Data().IsUnlocked()) break;
        co_await NextFrame();
    }
    if (Node* display = ui.Get()) display->SetActive(true);
    const int pieces = static_cast<int>(builtObjects.size());
    // The share of progress per piece: with 4 pieces it is 0.25, so a progress of 0.6 shows 2.
    // With no pieces the step is 1 and n is capped at 0, so the bar still runs its full time.
    const float step = pieces > 0 ? 1.f / static_cast<float>(pieces) : 1.f;
    int last = 0;
    while (buildingProgress < 1.f) {
        // Scaled by frame time, so a speed of 0.5 takes about two seconds at any frame rate. The
        // cap makes the last value exactly 1, which ends the loop.
        buildingProgress = std::min(buildingProgress + Time::DeltaTime() * buildingSpeed, 1.f);
        if (Image* bar = filler.Get()) bar->SetFillAmount(buildingProgress);
        // A hair of slack keeps 0.5 + 0.5 counting as two halves in float arithmetic.
        const int n = std::min(static_cast<int>(std::floor(buildingProgress / step + 1e-4f)), pieces);
        for (int i = 0; i < n; ++i)
            if (Node* piece = builtObjects[static_cast<size_t>(i)].Get()) piece->SetActive(true);
        // Compares counts, so a long frame that adds several pieces plays the effect once.
        if (n > last)
            if (ParticleSystem* p = buildParticle.Get()) p->Play();
        last = n;
        co_await endOfFrame_;
    }
    if (Node* display = ui.Get()) display->SetActive(false);
    if (Collider* ban = banCollider.Get()) ban->SetEnabled(false);
    for (const Ref<Node>& n : notBuiltObjects)
        if (Node* node = n.Get()) node->SetActive(false);
    for (const Ref<Node>& n : builtObjects)
        if (Node* node = n.Get()) node->SetActive(false);
    if (Node* main = mainObject.Get()) main->SetActive(true);
    // Stored before the event, so a listener that asks HasBridgeBuilt already gets the new answer.
    Prefs::SetBool(BuiltKey(), true);
    buildRoutine = RoutineHandle();
    // The deck is new ground and the blocker is gone: the walkers' mesh follows.
    if (MapNavmeshBaker* baker = MapNavmeshBaker::Instance.Get()) baker->Rebake();
    if (bridgeBuiltEvent.HasSubscribers()) bridgeBuiltEvent.Invoke();
}

void BridgeGraphicHandler::Describe(Schema<BridgeGraphicHandler>& s) {
    s.Field("builtObjects", &BridgeGraphicHandler::builtObjects)
        .Field("notBuiltObjects", &BridgeGraphicHandler::notBuiltObjects)
        .Field("mainObject", &BridgeGraphicHandler::mainObject)
        .Field("buildingSpeed", &BridgeGraphicHandler::buildingSpeed)
        .Field("buildParticle", &BridgeGraphicHandler::buildParticle)
        .Field("unlocker", &BridgeGraphicHandler::unlocker)
        .Field("simpleTrigger", &BridgeGraphicHandler::simpleTrigger)
        .Field("playerLayer", &BridgeGraphicHandler::playerLayer)
        .Field("ui", &BridgeGraphicHandler::ui)
        .Field("filler", &BridgeGraphicHandler::filler)
        .Field("banCollider", &BridgeGraphicHandler::banCollider);
}

}  // namespace holdout
