/*
 * Moves a pickup through its two flights by hanging its node under a pooled carrier that the
 * splash handler animates. Initial readies it, SendPickSplash scatters it, and OnPickSplashDone
 * frees it from the carrier and records splashPos, where the flight of SendAbsorbSplash later
 * begins. That flight ends either in OnAbsorbSplashDone or, if the pickup is disabled first, in
 * OnDisable, which informs those waiting and puts the carrier away. Without a handler or carrier
 * both flights finish inside the call that starts them.
 */
#include "pickups/Pickup.h"

#include <memory>
#include <utility>

#include "feedback/Splash3DLerpers.h"
#include "feedback/SplashData.h"
#include "feedback/SplashHandler.h"
#include "feedback/SplashObject3D.h"
#include "inventory/IInventory.h"
#include "pickups/PickupGraphics.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAreas.h"

namespace holdout {

namespace {

// Missing settings still give a flight of a sensible length.
constexpr float kFallbackDuration = 0.5f;

float DurationOf(const SplashData3D* data) {
    return data ? data->GetDuration() : kFallbackDuration;
}

}  // namespace

IInventory* Pickup::Inventory() const {
    return inventory_.Get();
}

// A stored reference alone does not prove the link. The carrier counts only while it still has
// this node as its graphic and is still its parent, so a carrier that has moved on to something
// else is never stopped or hidden from here.
SplashObject3D* Pickup::AttachedSplashObject() const {
    SplashObject3D* carrier = splashObject.Get();
    if (!carrier || carrier->Graphic() != GetNode() || GetNode()->Parent() != carrier->GetNode())
        return nullptr;
    return carrier;
}

void Pickup::OnEnable() {
    isDeactivating = false;
    _isBeingAbsorbed = false;
    hasPickedUp = false;
}

void Pickup::Initial(IInventory* inventory, bool picked, float r) {
    isDeactivating = false;
    // Goes through the virtual setter, unlike OnEnable, so that derived pickups can react to the
    // reset.
    SetIsBeingAbsorbed(false);
    hasPickedUp = false;
    inventory_ = inventory;
    inventoryTr = Ref<Node>(inventory ? inventory->Transform() : nullptr);
    playerPicked = picked;
    radius = r;
    if (PickupGraphics* g = graphics.Get()) g->GetNode()->SetActive(true);
    if (SplashObject3D* carrier = AttachedSplashObject()) carrier->GetNode()->SetLocalScale(glm::vec3(1.f));
}

void Pickup::Deactivate() {
    // The flag stays set until the next OnEnable or Initial, so repeated calls do not restart the
    // clip.
    if (isDeactivating) return;
    isDeactivating = true;
    Animation* clip = myAnimation.Get();
    // The clip ends with the node deactivated; without it the pickup simply goes.
    if (!clip || !clip->Play("Pickup_Deactivate")) GetNode()->SetActive(false);
}

void Pickup::OnPickSplash(float) {}

glm::vec3 Pickup::GetTarget(const glm::vec3& startPos) const {
    const float angle = Random::Range(0.f, 360.f);
    // Turns +z about the vertical axis, so the point lies exactly radius away: 90 degrees and
    // radius 2 give startPos + (2, 0, 0). If no navigation mesh is found nearby, that raw point is
    // used.
    const glm::vec3 direction = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
    const glm::vec3 point = startPos + direction * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(point, hit, 1.0f, NavMeshAreas::All)) return hit.position;
    return point;
}

void Pickup::SendPickSplash(const glm::vec3& startPos) {
    const glm::vec3 landing = GetTarget(startPos);
    SplashHandler* handler = SplashHandler::Instance.Get();
    SplashData3D* posData = splashPosData.Get();
    // Has to come before the carrier is requested, because the handler is given posData. Without
    // settings the node is attached by hand further down.
    if (posData) posData->SetGraphic(GetNode());
    SplashObject3D* carrier = handler ? handler->Get3DSplashObject(posData, nullptr) : nullptr;
    if (!carrier) {
        // No splash driver in this scene: land at once.
        GetNode()->SetPosition(landing);
        // Overrides must therefore accept a null lerper and a null splash object.
        OnPickSplashDone(nullptr, nullptr);
        return;
    }
    if (!posData) carrier->AttachGraphic(GetNode());
    splashObject = Ref<SplashObject3D>(carrier);
    Node* carrierNode = carrier->GetNode();
    carrierNode->SetLocalScale(glm::vec3(1.f));

    auto position = std::make_shared<SplashPosition_Vector3>(startPos, landing, DurationOf(posData),
                                                             carrierNode, posData);
    position->SplashLoopEvent().Add(Delegate<void(float)>::Bind(this, &Pickup::OnPickSplash));
    position->SplashEndEvent().Add(
        Delegate<void(ISplashLerper*, ISplashObject*)>::Bind(this, &Pickup::OnPickSplashDone));
    auto rotation = std::make_shared<SplashRotation_Vector3>(
        glm::vec3(0.f), glm::vec3(0.f), DurationOf(splashRotData.Get()), carrierNode, splashRotData.Get());
    // The indexes let PreAbsorb stop these two splashes if a collector takes the pickup before it
    // lands.
    pickSplashIndexes = handler->StartSplash({position, rotation}, carrier);
}

void Pickup::OnPickSplashDone(ISplashLerper*, ISplashObject*) {
    if (SplashObject3D* carrier = AttachedSplashObject()) {
        // Detach before hiding the carrier, or the pickup would be hidden along with its parent.
        GetNode()->SetParent(nullptr, true);
        carrier->GetNode()->SetActive(false);
    }
    splashObject.Reset();
    pickSplashIndexes.clear();
    // Read after detaching, as the start point for the absorb flight.
    splashPos = GetNode()->Position();
}

// Stops the scatter but leaves the carrier attached, so SendAbsorbSplash can reuse it for the next
// flight.
void Pickup::PreAbsorb() {
    if (PickupGraphics* g = graphics.Get()) g->SetHighlight(false);
    if (SplashObject3D* carrier = AttachedSplashObject())
        for (int index : pickSplashIndexes) carrier->StopSplash(index);
    pickSplashIndexes.clear();
}

void Pickup::SendAbsorbSplash(Node* endNode, float duration, Delegate<void(Pickup*)> onDone,
                              Delegate<void(Pickup*)> onAbandoned) {
    PreAbsorb();
    Node* self = GetNode();
    // Position and angles are taken before a new carrier can take over the node; they then place
    // the carrier and start its rotation.
    const glm::vec3 here = self->Position();
    const glm::vec3 euler = self->EulerAngles();
    SplashData3D* posData = absorbSplashPosData.Get();
    if (posData) posData->SetGraphic(self);

    SplashHandler* handler = SplashHandler::Instance.Get();
    SplashObject3D* carrier = AttachedSplashObject();
    if (!carrier && handler) {
        carrier = handler->Get3DSplashObject(posData, nullptr);
        if (carrier && !posData) carrier->AttachGraphic(self);
    }
    // Queued before the check for a driver, so that an immediate arrival also reaches the caller.
    if (onDone) onAbsorbSplashDone.push_back(std::move(onDone));
    if (onAbandoned) onAbsorbSplashAbandoned.push_back(std::move(onAbandoned));
    if (!handler || !carrier) {
        // No splash driver in this scene: arrive at once.
        OnAbsorbSplashDone(nullptr, nullptr);
        return;
    }
    splashObject = Ref<SplashObject3D>(carrier);
    Node* carrierNode = carrier->GetNode();
    carrierNode->SetPosition(here);

    auto position =
        std::make_shared<PickUpAbsorbSplashPos>(splashPos, endNode, duration, carrierNode, posData);
    // Only the position splash reports arrival; the rotation and scale splashes run for the same
    // duration but nobody listens for their end.
    position->SplashEndEvent().Add(
        Delegate<void(ISplashLerper*, ISplashObject*)>::Bind(this, &Pickup::OnAbsorbSplashDone));
    auto rotation = std::make_shared<SplashRotation_Vector3>(euler, glm::vec3(0.f), duration, carrierNode,
                                                             absorbSplashRotData.Get());
    auto scale = std::make_shared<SplashScale_Vector3>(glm::vec3(1.f), glm::vec3(1.f), duration, carrierNode,
                                                       absorbSplashScaleData.Get());
    handler->StartSplash({position, rotation, scale}, carrier);
}

// Runs the completions in the order they were added. The carrier stays attached here and is
// released in OnDisable, once the pickup is put away.
void Pickup::OnAbsorbSplashDone(ISplashLerper*, ISplashObject*) {
    // Swapped out first: a completion may start another flight of this pickup. The flight has
    // arrived, so it can no longer be abandoned (a completion puts the pickup away).
    onAbsorbSplashAbandoned.clear();
    std::vector<Delegate<void(Pickup*)>> done;
    done.swap(onAbsorbSplashDone);
    for (auto& d : done) d(this);
}

// Adds nothing to the inventory itself: this base version ignores its arguments and only puts the
// node away, once per use.
void Pickup::OnPickedUp(IInventory*, Node*, bool) {
    if (hasPickedUp) return;
    GetNode()->SetActive(false);
    hasPickedUp = true;
}

void Pickup::OnDisable() {
    PooledComponent::OnDisable();
    // Completions are dropped before the abandoned calls run, so a waiter never hears both
    // outcomes of one flight.
    onAbsorbSplashDone.clear();
    // A flight still under way never arrives: whoever waits for it is told so.
    std::vector<Delegate<void(Pickup*)>> abandoned;
    abandoned.swap(onAbsorbSplashAbandoned);
    for (auto& d : abandoned) d(this);
    // A pickup that leaves mid-flight takes its carrier along, so no flight of an earlier use
    // can report to a later one.
    if (SplashObject3D* carrier = AttachedSplashObject()) {
        carrier->StopAllSplashes();
        carrier->GetNode()->SetActive(false);
    }
    // Cleared last, because AttachedSplashObject above still needs the reference.
    splashObject.Reset();
    pickSplashIndexes.clear();
}

void Pickup::Describe(Schema<Pickup>& s) {
    s.Base<PooledComponent>()
        .Field("myAnimation", &Pickup::myAnimation)
        .Field("graphics", &Pickup::graphics)
        .Field("graphicsTemplate", &Pickup::graphicsTemplate)
        .Field("splashPosData", &Pickup::splashPosData)
        .Field("splashRotData", &Pickup::splashRotData)
        .Field("absorbSplashPosData", &Pickup::absorbSplashPosData)
        .Field("absorbSplashRotData", &Pickup::absorbSplashRotData)
        .Field("absorbSplashScaleData", &Pickup::absorbSplashScaleData);
}

}  // namespace holdout
