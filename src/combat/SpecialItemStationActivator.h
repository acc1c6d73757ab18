// The activator of a special item's station: no fields and no behaviour.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class SpecialItemStationActivator : public Component {
public:
    static void Describe(Schema<SpecialItemStationActivator>&) {}
};

}  // namespace holdout
