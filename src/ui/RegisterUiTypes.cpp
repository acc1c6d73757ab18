#include "ui/RegisterUiTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "ui/CapacityDisplayer.h"
#include "ui/InventoryUIDisplayer.h"
#include "ui/InventoryUIItemDisplayer.h"
#include "ui/ItemsInfoDisplayer.h"
#include "ui/LevelDisplayer.h"
#include "ui/LevelProgressBar.h"
#include "ui/ResourceDemanderDisplayer.h"
#include "ui/UIDisplayerBouncer.h"

namespace holdout {

void RegisterUiTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.RegisterComponent<CapacityDisplayer>();
    r.RegisterComponent<UIDisplayerBouncer>();
    r.RegisterComponent<InventoryUIDisplayer>();
    r.RegisterComponent<InventoryUIItemDisplayer>();
    r.RegisterComponent<LevelDisplayer>();
    r.RegisterComponent<LevelProgressBar>();
    r.RegisterComponent<ItemsInfoDisplayer>();
    r.RegisterComponent<ResourceDemanderDisplayer>();
}

}  // namespace holdout
