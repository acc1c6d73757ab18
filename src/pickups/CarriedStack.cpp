/*
 * Mirrors the counts of an inventory as pooled models parented to this node. OnStart sizes shown_
 * to match the layers, subscribes to count changes and builds once. After that, a change to a
 * listed item runs Rebuild, which reads the counts afresh instead of applying the difference. The
 * query methods report what the last Rebuild left behind, so before OnStart the pile reads as
 * empty.
 */
#include "pickups/CarriedStack.h"

#include <algorithm>

#include "inventory/ScriptableInventory.h"
#include "inventory/ScriptableInventoryItem.h"
#include "pickups/PickupGraphics.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"

namespace holdout {

int CarriedStack::ShownCount(size_t layer) const {
    return layer < shown_.size() ? static_cast<int>(shown_[layer].size()) : 0;
}

int CarriedStack::ShownTotal() const {
    int total = 0;
    for (size_t i = 0; i < shown_.size(); ++i) total += ShownCount(i);
    return total;
}

glm::vec3 CarriedStack::Top() const {
    return GetNode()->TransformPoint(glm::vec3(0.f, topHeight_, 0.f));
}

// Models destroyed since the last Rebuild are skipped, so the result can be shorter than
// ShownTotal.
std::vector<Node*> CarriedStack::Models() const {
    std::vector<Node*> out;
    for (const auto& layer : shown_)
        for (const Ref<PickupGraphics>& g : layer)
            if (PickupGraphics* graphic = g.Get()) out.push_back(graphic->GetNode());
    return out;
}

void CarriedStack::OnStart() {
    // Rebuild indexes shown_ by layer number, so layers must not grow after this.
    shown_.assign(layers.size(), {});
    if (Inventory* held = inventory ? inventory->ConnectedInventory() : nullptr)
        ListenUntilDestroyed(
            held->ItemValueChangedEvent,
            Delegate<void(const std::string&, int, int, Node*)>::Bind(this, &CarriedStack::OnItemChanged));
    Rebuild();
}

void CarriedStack::OnItemChanged(const std::string& itemName, int, int, Node*) {
    // One match is enough, since Rebuild goes through all layers.
    for (const Layer& layer : layers)
        if (layer.item && layer.item->ItemName() == itemName) return Rebuild();
}

// Trims from the back, so the topmost models go first.
void CarriedStack::Release(std::vector<Ref<PickupGraphics>>& models, size_t keep) {
    while (models.size() > keep) {
        if (PickupGraphics* g = models.back().Get()) g->GetNode()->SetActive(false);
        models.pop_back();
    }
}

void CarriedStack::Rebuild() {
    Inventory* held = inventory ? inventory->ConnectedInventory() : nullptr;
    std::vector<int> want(layers.size(), 0);
    int total = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (held && layers[i].item) want[i] = std::max(0, held->GetItemAmount(layers[i].item->ItemName()));
        total += want[i];
    }
    // Too much to show one model an item: each type keeps its share, and one model at least.
    if (total > maxShown) {
        const int cap = std::max(0, maxShown);
        // Counts 90, 30 and 1 with a cap of 40 give 29, 9 and 1. The lift to 1 can take the sum
        // past the cap when many types are scarce. The product is formed in long long so that
        // large counts do not overflow.
        for (int& w : want)
            if (w > 0) w = std::max(1, static_cast<int>(static_cast<long long>(w) * cap / total));
    }

    Node* self = GetNode();
    float cursor = 0.f;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        std::vector<Ref<PickupGraphics>>& models = shown_[i];
        // Dead references go first: they would count as shown, and the placing loop dereferences
        // each entry unchecked.
        models.erase(
            std::remove_if(models.begin(), models.end(), [](const Ref<PickupGraphics>& g) { return !g; }),
            models.end());
        Release(models, static_cast<size_t>(want[i]));
        while (static_cast<int>(models.size()) < want[i]) {
            PickupGraphics* g = PickupGraphics::CreateFor(layer.item);
            // The layer then stays short; placement goes by the models present, not by want.
            if (!g) break;
            g->GetNode()->SetParent(self, false);
            models.emplace_back(g);
        }
        const int perRow = std::max(1, layer.perRow);
        const int count = static_cast<int>(models.size());
        const glm::quat rotation = math::Euler(layer.rotation);
        for (int k = 0; k < count; ++k) {
            const int row = k / perRow;
            // Centres a part-filled row on its own size: 5 models, 3 to a row, 0.2 apart, lie at
            // -0.2, 0, 0.2 and then at -0.1, 0.1.
            const int inRow = std::min(perRow, count - row * perRow);
            const float x =
                (static_cast<float>(k % perRow) - 0.5f * static_cast<float>(inRow - 1)) * layer.spacing;
            Node* node = models[k]->GetNode();
            node->SetLocalPosition(glm::vec3(x, cursor + static_cast<float>(row) * layer.height, 0.f));
            node->SetLocalRotation(rotation);
            node->SetLocalScale(glm::vec3(modelScale));
        }
        // Rows round up, so 5 models at 3 to a row raise the next layer by two heights.
        cursor += static_cast<float>((count + perRow - 1) / perRow) * layer.height;
    }
    topHeight_ = cursor;
}

void CarriedStack::Describe(Schema<CarriedStack>& s) {
    s.Field("inventory", &CarriedStack::inventory)
        .Field("layers", &CarriedStack::layers)
        .Field("maxShown", &CarriedStack::maxShown)
        .Field("modelScale", &CarriedStack::modelScale);
}

}  // namespace holdout
