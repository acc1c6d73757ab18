/*
 * Registers the authored fields that graphics share and looks up the rect on the node at each
 * call.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void Graphic::Describe(Schema<Graphic>& s) {
    s.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace holdout
