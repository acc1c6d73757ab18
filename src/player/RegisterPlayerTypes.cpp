/*
 * One call enters seventeen component types and one asset type into the shared type registry. It
 * creates no objects, and a new player type needs both its header included here and a line in the
 * function.
 */
#include "player/RegisterPlayerTypes.h"

#include "platform/authoring/TypeRegistry.h"
#include "player/CharacterMover.h"
#include "player/InputManager.h"
#include "player/InputProvider.h"
#include "player/JoystickView.h"
#include "player/Mover.h"
#include "player/PlayerController.h"
#include "player/PlayerHPBarDisplayer.h"
#include "player/PlayerHPHandler.h"
#include "player/PlayerShelterDetector.h"
#include "player/PlayerSparkHandler.h"
#include "player/PlayerSpeedHandler.h"
#include "player/PlayerState_Attack.h"
#include "player/PlayerState_Damage.h"
#include "player/PlayerState_Die.h"
#include "player/PlayerState_Idle.h"
#include "player/PlayerState_Move.h"
#include "player/PlayerToolScaler.h"

namespace holdout {

void RegisterPlayerTypes() {
    // Held by reference so that the entries land in the shared registry itself.
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<Mover>();
    registry.RegisterComponent<CharacterMover>();
    registry.RegisterComponent<InputManager>();
    registry.RegisterComponent<JoystickView>();
    registry.RegisterComponent<PlayerSpeedHandler>();
    registry.RegisterComponent<PlayerController>();
    // The base state is registered as a type of its own, beside the states that derive from it.
    registry.RegisterComponent<PlayerState>();
    registry.RegisterComponent<PlayerState_Idle>();
    registry.RegisterComponent<PlayerState_Move>();
    registry.RegisterComponent<PlayerState_Damage>();
    registry.RegisterComponent<PlayerState_Attack>();
    registry.RegisterComponent<PlayerState_Die>();
    registry.RegisterComponent<PlayerHPHandler>();
    registry.RegisterComponent<PlayerShelterDetector>();
    registry.RegisterComponent<PlayerHPBarDisplayer>();
    registry.RegisterComponent<PlayerToolScaler>();
    registry.RegisterComponent<PlayerSparkHandler>();
    // The one entry here that is not a component: it goes through the asset call, as data that
    // components refer to and not as a part of a node.
    registry.RegisterAsset<InputProvider>();
}

}  // namespace holdout
