// Visible piles of items: a 3D grid of slots on a node tells where the n-th item of a pile goes;
// the handler keeps the list of item nodes lying in it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Renderable;

struct SlotPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
};

class StackLayout : public Component {
public:
    /// Not raised by the game; kept for layouts that animate.
    Action<> UpdateEvent;
    /// World position, world rotation and local scale of slot `cellIndex`.
    virtual SlotPose IndexToWorldPosition(int cellIndex) const = 0;
};

/// Slots run along x through the columns of a row, then along z to the next row, then up a layer.
class StackLayout_Grid3D : public StackLayout {
public:
    int rows = 1;
    int cols = 1;
    glm::vec3 center{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 cellsSpace{0.f};
    glm::vec3 cellsScale{1.f};
    /// Optional: an item's renderer whose size sets the slot size.
    Ref<Renderable> scaleReference;
    glm::vec3 refrenceRotation{0.f};

    glm::vec3 FixedScale() const;
    glm::vec3 FixedCenter() const;
    void IndexDecompose(int cellIndex, int& row, int& col, int& layer) const;
    SlotPose IndexToWorldPosition(int cellIndex) const override;

    static void Describe(Schema<StackLayout_Grid3D>& s);

private:
    glm::vec3 ReferenceSize() const;
};

class StackLayoutHandler : public StackLayout_Grid3D {
public:
    const std::vector<Ref<Node>>& StackObjects() const { return stackObjects_; }
    int LastIndex() const { return lastIndex_; }

    /// Takes the next slot for `item` and returns its pose; the caller flies the item there.
    virtual SlotPose AddObject(Node* item);
    virtual void RemoveObject(Node* item, bool updateAllGrid);
    virtual void RemoveObject(int index, bool updateAllGrid);
    virtual void RemoveLastObject(bool updateAllGrid);
    virtual void RemoveAllObjects();
    /// Re-packs: item i goes to slot i at once.
    virtual void UpdateAllGridData();

    static void Describe(Schema<StackLayoutHandler>& s) { s.Base<StackLayout_Grid3D>(); }

private:
    std::vector<Ref<Node>> stackObjects_;
    int lastIndex_ = 0;
};

}  // namespace holdout
