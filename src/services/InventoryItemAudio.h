// An authored binding: a sound when an inventory's count of one item rises (coins into the
// player's pocket) and another when it falls (cash paid).
#pragma once

#include <string>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class HyperAudioEvent;
class Node;
class ScriptableInventory;
class ScriptableInventoryItem;

class InventoryItemAudio : public Component {
public:
    ScriptableInventory* inventory = nullptr;
    ScriptableInventoryItem* item = nullptr;
    /// Played when the count grows; null: silent.
    HyperAudioEvent* riseAudio = nullptr;
    /// Played when the count shrinks; null: silent.
    HyperAudioEvent* fallAudio = nullptr;

    void OnStart() override;

    static void Describe(Schema<InventoryItemAudio>& s);

private:
    void OnItemChanged(const std::string& itemName, int oldValue, int newValue, Node* origin);
};

}  // namespace holdout
