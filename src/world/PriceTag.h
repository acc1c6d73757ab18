// The price written over a cash-priced unlock area.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class TextLabel3D;

class PriceTag : public Component {
public:
    Ref<TextLabel3D> amountText;

    /// Writes `price` in the game's number text.
    void SetPrice(float price);

    static void Describe(Schema<PriceTag>& s);
};

}  // namespace holdout
