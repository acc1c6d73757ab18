/*
 * Keeps two independent guides in place. The main one follows its ends in Update while its drawing
 * flag, a helper and both nodes are set; the extra line needs only its own flag, line and nodes.
 * Following and visibility are separate: OnTutorial and SetHelper show or hide the main parts,
 * while SetDrawingCondition only starts or stops the following. Ending a guide therefore takes
 * both calls, as TutorialBase makes them.
 */
#include "tasks/TutorialDrawer.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/math/MathUtil.h"

namespace holdout {

namespace {
void SetNodeActive(Component* c, bool active) {
    if (c) c->GetNode()->SetActive(active);
}
}  // namespace

void TutorialDrawer::OnStart() {
    for (LineRenderer* line : {arrowLine.Get(), extraArrowLine.Get()})
        if (line && line->PositionCount() != 2) line->SetPositionCount(2);
    // The extra arrow may have been requested before OnStart; it then stays visible.
    if (!isDrawingExtraLineValid) SetNodeActive(extraArrowLine.Get(), false);
}

void TutorialDrawer::OnTutorial(bool active) {
    SetNodeActive(arrowLine.Get(), active);
    SetNodeActive(areaObject.Get(), active);
    if (Node* p = arrowPointerObject.Get()) p->SetActive(active);
}

void TutorialDrawer::SetHelper(TutorialHelper* helper) {
    // Stored even while drawing is off, because PlaceMarkers reads it regardless of that flag.
    thisStepHelper = helper;
    if (!isDrawingValid || !helper) return;
    SetNodeActive(arrowLine.Get(), helper->arrowActive);
    SetNodeActive(areaObject.Get(), helper->areaActive);
    if (Node* p = arrowPointerObject.Get()) p->SetActive(helper->pointerArrowActive);
}

void TutorialDrawer::SetOriginAndTarget(Node* originTr, Node* targetTr) {
    originTransform = Ref<Node>(originTr);
    currentTargetTransform = Ref<Node>(targetTr);
    // Puts the markers on the new target at once instead of leaving them on the old one until the
    // next Update.
    PlaceMarkers();
}

void TutorialDrawer::PlaceMarkers() {
    TutorialHelper* helper = thisStepHelper;
    Node* target = currentTargetTransform.Get();
    if (!helper || !target) return;
    const Vec3 at = target->Position();
    if (SpriteRenderer* area = areaObject.Get()) {
        Node* n = area->GetNode();
        n->SetLocalEulerAngles(helper->tutorialAreaRotation);
        if (!helper->pointerAreaSize.empty()) {
            // Clamps the index to the list: with three sizes, target index 5 uses entry 2 and a
            // negative one uses entry 0. The check for an empty list keeps size() - 1 from
            // wrapping around.
            const size_t i = std::min(static_cast<size_t>(std::max(helper->targetIndex, 0)),
                                      helper->pointerAreaSize.size() - 1);
            area->size = helper->pointerAreaSize[i];
        }
        n->SetPosition(at + helper->areaObjectOffset);
    }
    if (Node* p = arrowPointerObject.Get())
        p->SetPosition(at + Vec3(0.f, -kPointerDrop, 0.f) + helper->arrowObjectOffset);
}

void TutorialDrawer::DrawLine(LineRenderer& line, const Vec3& origin, const Vec3& target,
                              const Vec3& originOffset, const Vec3& targetOffset) {
    const Vec3 d = target - origin;
    const float length = glm::length(d);
    // Ends that coincide have no direction; a zero vector avoids dividing by zero.
    const Vec3 dir = length < 0.00001f ? Vec3(0.f) : d / length;
    if (line.PositionCount() != 2) line.SetPositionCount(2);
    // Point 0 is the target end and point 1 the origin end. From (0, 0, 0) to (10, 0, 0) without
    // offsets, the points are (10, 0, 0) and (1.3, 0, 0).
    line.SetPosition(0, target + targetOffset);
    line.SetPosition(1, origin + kOriginGap * dir + originOffset);
}

void TutorialDrawer::Update() {
    if (isDrawingValid && thisStepHelper) {
        Node* origin = originTransform.Get();
        Node* target = currentTargetTransform.Get();
        if (origin && target) {
            if (LineRenderer* line = arrowLine.Get())
                DrawLine(*line, origin->Position(), target->Position(), thisStepHelper->originOffset,
                         thisStepHelper->targetOffset);
            PlaceMarkers();
        }
    }
    if (isDrawingExtraLineValid) {
        Node* origin = extraOriginTransform.Get();
        Node* target = currentExtraTargetTransform.Get();
        LineRenderer* line = extraArrowLine.Get();
        if (origin && target && line) {
            const Vec3 lift(0.f, kExtraLift, 0.f);
            DrawLine(*line, origin->Position(), target->Position(), lift, lift);
        }
    }
}

void TutorialDrawer::SetExtraDrawData(bool valid, Node* origin, Node* target) {
    isDrawingExtraLineValid = valid;
    extraOriginTransform = Ref<Node>(origin);
    currentExtraTargetTransform = Ref<Node>(target);
    SetNodeActive(extraArrowLine.Get(), valid);
    // Draws immediately, so the line does not appear with its old points for a frame.
    if (valid) Update();
}

void TutorialDrawer::Describe(Schema<TutorialDrawer>& s) {
    s.Field("arrowLine", &TutorialDrawer::arrowLine)
        .Field("areaObject", &TutorialDrawer::areaObject)
        .Field("arrowPointerObject", &TutorialDrawer::arrowPointerObject)
        .Field("extraArrowLine", &TutorialDrawer::extraArrowLine);
}

}  // namespace holdout
