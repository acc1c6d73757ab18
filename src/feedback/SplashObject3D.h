// The carrier of a 3D graphic: the graphic rides at its origin; when the last splash ends the
// carrier deactivates (back to its pool), and a graphic still under it goes inactive with it.
#pragma once

#include "feedback/SplashObject.h"
#include "platform/authoring/Template.h"

namespace holdout {

class SplashObject3D : public SplashObject {
public:
    /// The node now attached (null when none, or once destroyed).
    Node* Graphic() const { return graphic.Get(); }

    /// An activated instance from the template's pool; null without a template.
    static SplashObject3D* Create(const TemplateRef<SplashObject3D>& tmpl);
    /// Puts `graphic` under the carrier at local zero position and rotation and unit scale.
    void AttachGraphic(Node* graphic);

    void OnSplashEnds() override;

    static void Describe(Schema<SplashObject3D>& s) { s.Base<SplashObject>(); }

protected:
    Ref<Node> graphic;
};

}  // namespace holdout
