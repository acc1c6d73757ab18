// Registers the inventory subsystem's components and data assets with the authoring registry.
#pragma once

namespace holdout {
void RegisterInventoryTypes();
}
