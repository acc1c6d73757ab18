// The data asset through which any component reaches the player's controller, inventory and
// savior without a scene reference. Each of the three writes itself in when it starts.
#pragma once

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class PlayerController;
class PlayerInventory;
class Savior;

class PlayerProvider : public Asset {
public:
    /// Null until the controller has started, and once it is destroyed. The controller belongs to
    /// the player's subsystem; callers that see its full type (or an interface it implements) ask for it.
    template <class T = PlayerController>
    T* GetPlayerController() const {
        return dynamic_cast<T*>(playerController_.Get());
    }
    template <class T>
    void SetPlayerController(T* controller) {
        playerController_ = Ref<Component>(controller);
    }

    // The inventory and the savior belong to other subsystems too.
    template <class T = PlayerInventory>
    T* GetPlayerInventory() const {
        return dynamic_cast<T*>(playerInventory_.Get());
    }
    template <class T>
    void SetPlayerInventory(T* inventory) {
        playerInventory_ = Ref<Component>(inventory);
    }
    template <class T = Savior>
    T* GetSavior() const {
        return dynamic_cast<T*>(savior_.Get());
    }
    template <class T>
    void SetSavior(T* savior) {
        savior_ = Ref<Component>(savior);
    }

    static void Describe(Schema<PlayerProvider>&) {}

private:
    Ref<Component> playerController_;
    Ref<Component> playerInventory_;
    Ref<Component> savior_;
};

}  // namespace holdout
