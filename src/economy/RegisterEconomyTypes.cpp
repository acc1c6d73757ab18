/*
 * Enters the economy's component classes in the shared type registry, one call per class. Only
 * concrete components are listed: Factory itself is absent and Factory_WoodToPlank stands for it,
 * and helpers that are not components, such as FactoryStackFlight, have no entry.
 */
#include "economy/RegisterEconomyTypes.h"

#include "economy/FactoryDataDisplayer.h"
#include "economy/FactoryFillStation.h"
#include "economy/FactoryFillStationActivator.h"
#include "economy/FactoryMaterialsHandler.h"
#include "economy/FactoryPrductsHandler.h"
#include "economy/FactoryProccessGraphic.h"
#include "economy/FactoryProductStation.h"
#include "economy/FactoryProductStationActivator.h"
#include "economy/Factory_WoodToPlank.h"
#include "economy/Factory_Worker.h"
#include "economy/ResourcePayer.h"
#include "economy/ShelterResourceDemander.h"
#include "economy/ShelterStation.h"
#include "economy/ShelterStationActivator.h"
#include "economy/StationVisual_Standard.h"
#include "economy/StationVisual_Unlockable.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterEconomyTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    // RegisterComponent is a template over the class, so each type named here needs its header
    // included above. A new economy component needs both the include and its own line before
    // authored data can use it.
    r.RegisterComponent<StationVisual_Standard>();
    r.RegisterComponent<StationVisual_Unlockable>();
    r.RegisterComponent<Factory_WoodToPlank>();
    r.RegisterComponent<Factory_Worker>();
    r.RegisterComponent<FactoryFillStation>();
    r.RegisterComponent<FactoryFillStationActivator>();
    r.RegisterComponent<FactoryProductStation>();
    r.RegisterComponent<FactoryProductStationActivator>();
    r.RegisterComponent<FactoryMaterialsHandler>();
    r.RegisterComponent<FactoryPrductsHandler>();
    r.RegisterComponent<FactoryProccessGraphic>();
    r.RegisterComponent<FactoryDataDisplayer>();
    // Demanders and payers.
    r.RegisterComponent<ResourcePayer>();
    r.RegisterComponent<ShelterResourceDemander>();
    r.RegisterComponent<ShelterStation>();
    r.RegisterComponent<ShelterStationActivator>();
}

}  // namespace holdout
