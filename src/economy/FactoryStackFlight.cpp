/*
 * Moves an item graphic into the next slot of a grid. The slot is reserved before the flight
 * begins, and three lerpers for position, rotation and scale then move a carrier object towards
 * it. The end of the position lerper counts as the landing: the graphic passes from the carrier to
 * the owner and the caller's callback runs. Where no flight is possible, the graphic goes straight
 * into its slot.
 */
#include "economy/FactoryStackFlight.h"

#include <memory>
#include <vector>

#include "feedback/Splash3DLerpers.h"
#include "feedback/SplashHandler.h"
#include "feedback/SplashObject3D.h"
#include "inventory/StackLayout.h"
#include "pickups/PickupGraphics.h"
#include "platform/math/MathUtil.h"

namespace holdout {

void FactoryStackFlight::PlaceAtOnce(Node* owner, StackLayoutHandler& grid, PickupGraphics* graphic) {
    if (!graphic) return;
    Node* node = graphic->GetNode();
    const SlotPose slot = grid.AddObject(node);
    node->SetParent(owner, true);
    node->SetPositionAndRotation(slot.position, slot.rotation);
    // Set after parenting, because a local scale is relative to the new parent.
    node->SetLocalScale(slot.scale);
}

SplashObject3D* FactoryStackFlight::FlyIn(Node* owner, StackLayoutHandler& grid, PickupGraphics* graphic,
                                          const glm::vec3& from,
                                          std::function<void(SplashObject3D*)> landed) const {
    if (!graphic) return nullptr;
    SplashHandler* driver = SplashHandler::Instance.Get();
    if (!driver || !position || !rotation || !scale) {
        PlaceAtOnce(owner, grid, graphic);
        // The callback runs before FlyIn returns here, so a caller must not count on having the
        // result first.
        if (landed) landed(nullptr);
        return nullptr;
    }
    Node* node = graphic->GetNode();
    if (Node* model = graphic->Graphic()) model->SetLocalPosition(glm::vec3(0.f));
    graphic->SetHighlight(true);
    // The carrier is switched off on landing, and the graphic has to stay visible in the grid.
    graphic->SetDisableOnParentDisable(false);
    // Reserved at take-off, so a second flight started meanwhile gets the following slot.
    const SlotPose slot = grid.AddObject(node);
    position->SetGraphic(node);
    SplashObject3D* carrier = driver->Get3DSplashObject(position, owner);
    // PlaceAtOnce would call AddObject again and use up a second slot, so the pose already
    // reserved is applied here.
    if (!carrier) {
        node->SetParent(owner, true);
        node->SetPositionAndRotation(slot.position, slot.rotation);
        node->SetLocalScale(slot.scale);
        if (landed) landed(nullptr);
        return nullptr;
    }
    Node* target = carrier->GetNode();
    auto pos = std::make_shared<SplashPosition_Vector3>(from, slot.position, position->GetDuration(), target,
                                                        position);
    auto rot = std::make_shared<SplashRotation_Vector3>(node->EulerAngles(), math::EulerAngles(slot.rotation),
                                                        rotation->GetDuration(), target, rotation);
    auto scl = std::make_shared<SplashScale_Vector3>(node->LocalScale(), slot.scale, scale->GetDuration(),
                                                     target, scale);
    // The callback runs later, when any of these objects may be gone, so it holds references and
    // looks them up again.
    const Ref<Node> graphicRef(node);
    const Ref<Node> ownerRef(owner);
    const Ref<SplashObject3D> carrierRef(carrier);
    pos->SplashEndEvent().Add([graphicRef, ownerRef, carrierRef, landed](ISplashLerper*, ISplashObject*) {
        SplashObject3D* c = carrierRef.Get();
        Node* g = graphicRef.Get();
        if (c && g) {
            Node* pose = c->GetNode();
            // The graphic leaves the carrier before the carrier is switched off, and keeps the
            // pose the carrier has at that moment.
            g->SetParent(ownerRef.Get(), true);
            g->SetPositionAndRotation(pose->Position(), pose->Rotation());
            g->SetLocalScale(pose->LocalScale());
        }
        if (c) c->GetNode()->SetActive(false);
        // Runs even if the graphic is gone; the argument is null if the carrier is.
        if (landed) landed(c);
    });
    driver->StartSplash(std::vector<std::shared_ptr<ISplashLerper>>{pos, rot, scl}, carrier);
    return carrier;
}

}  // namespace holdout
