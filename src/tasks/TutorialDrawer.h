// Draws the tutorial's guides in the world: an arrow line from the player toward the step's
// target, a flat marker on the target and a pointer object above it; and a second arrow line (the
// extra arrow) from a rescued survivor's leader to its workplace.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "tasks/TutorialHelper.h"

namespace holdout {

class TutorialDrawer : public Component {
public:
    /// The arrow line ends this far from its origin toward the target (metres).
    static constexpr float kOriginGap = 1.3f;
    /// The pointer floats over its target by this much less than its authored offset.
    static constexpr float kPointerDrop = 3.f;
    /// The extra arrow hovers this high over its ends.
    static constexpr float kExtraLift = 0.1f;

    /// Two points.
    Ref<LineRenderer> arrowLine;
    /// Drawn at the size the step asks for.
    Ref<SpriteRenderer> areaObject;
    Ref<Node> arrowPointerObject;
    /// Two points.
    Ref<LineRenderer> extraArrowLine;
    TutorialHelper* thisStepHelper = nullptr;
    Ref<Node> originTransform;
    Ref<Node> currentTargetTransform;
    Ref<Node> extraOriginTransform;
    Ref<Node> currentExtraTargetTransform;
    /// The main guide follows its ends every frame.
    bool isDrawingValid = false;
    bool isDrawingExtraLineValid = false;

    void OnStart() override;
    void Update() override;

    /// Shows or hides the three parts of the main guide.
    void OnTutorial(bool active);
    void SetDrawingCondition(bool valid) { isDrawingValid = valid; }
    /// While drawing, shows the parts the helper asks for.
    void SetHelper(TutorialHelper* helper);
    void SetOriginAndTarget(Node* originTr, Node* targetTr);
    /// Shows (with both ends) or hides the extra arrow.
    void SetExtraDrawData(bool valid, Node* origin, Node* target);

    static void Describe(Schema<TutorialDrawer>& s);

private:
    void PlaceMarkers();
    static void DrawLine(LineRenderer& line, const Vec3& origin, const Vec3& target, const Vec3& originOffset,
                         const Vec3& targetOffset);
};

}  // namespace holdout
