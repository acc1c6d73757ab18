// The load on a character's back: a pile of the carried items' models that grows and shrinks with
// the counts. Each item type has its own stretch of the pile, in the authored order from the bottom;
// past `maxShown` models in all, every type keeps its share of the pile instead of growing it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Node;
class PickupGraphics;
class ScriptableInventory;
class ScriptableInventoryItem;

class CarriedStack : public Component {
public:
    /// How one item type lies in the pile.
    struct Layer {
        ScriptableInventoryItem* item = nullptr;
        /// Metres a row of this item adds to the pile.
        float height = 0.15f;
        /// Models side by side in a row, `spacing` metres apart along x.
        int perRow = 1;
        float spacing = 0.2f;
        /// Local rotation of each model (Euler degrees).
        glm::vec3 rotation{0.f};

        static void Describe(Schema<Layer>& s) {
            s.Field("item", &Layer::item)
                .Field("height", &Layer::height)
                .Field("perRow", &Layer::perRow)
                .Field("spacing", &Layer::spacing)
                .Field("rotation", &Layer::rotation);
        }
    };

    /// The carrier's inventory.
    ScriptableInventory* inventory = nullptr;
    /// Bottom to top; items not listed (cash) are not piled.
    std::vector<Layer> layers;
    /// The most models the pile shows.
    int maxShown = 40;
    /// Local scale of each model.
    float modelScale = 0.55f;

    /// Models shown now, per layer.
    int ShownCount(size_t layer) const;
    int ShownTotal() const;
    /// The pile's top, in world space (the node's position when empty).
    glm::vec3 Top() const;
    /// The models shown now, bottom to top.
    std::vector<Node*> Models() const;

    void OnStart() override;

    static void Describe(Schema<CarriedStack>& s);

private:
    void OnItemChanged(const std::string& itemName, int oldValue, int newValue, Node* origin);
    void Rebuild();
    void Release(std::vector<Ref<PickupGraphics>>& models, size_t keep);

    std::vector<std::vector<Ref<PickupGraphics>>> shown_;
    float topHeight_ = 0.f;
};

}  // namespace holdout
