/*
 * Formats a cash price as text for the 3D label, and does nothing when there is no label.
 */
#include "world/PriceTag.h"

#include "platform/math/MathUtil.h"
#include "platform/render/TextLabel3D.h"

namespace holdout {

void PriceTag::SetPrice(float price) {
    if (TextLabel3D* t = amountText.Get()) t->SetText(math::FormatNumber(price));
}

void PriceTag::Describe(Schema<PriceTag>& s) {
    s.Field("amountText", &PriceTag::amountText);
}

}  // namespace holdout
