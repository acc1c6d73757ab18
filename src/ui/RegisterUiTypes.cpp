#include "ui/RegisterUiTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "ui/CapacityDisplayer.h"
#include "ui/InventoryUIDisplayer.h"
#include "ui/InventoryUIItemDisplayer.h"
#include "ui/UIDisplayerBouncer.h"

namespace holdout {

void RegisterUiTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<CapacityDisplayer>();
    r.RegisterComponent<UIDisplayerBouncer>();
    r.RegisterComponent<InventoryUIDisplayer>();
    r.RegisterComponent<InventoryUIItemDisplayer>();
}

}  // namespace holdout
