/*
 * Turns a slot number into a pose in a grid of rows, columns and layers. StackLayout_Grid3D sizes
 * its cells from an optional reference renderable and maps an index to world space.
 * StackLayoutHandler keeps the list of piled nodes and a count of handed-out slots. AddObject
 * returns a pose without moving the node, while UpdateAllGridData repositions the piled nodes
 * itself.
 */
#include "inventory/StackLayout.h"

#include <algorithm>

#include "platform/math/MathUtil.h"
#include "platform/render/Renderable.h"

namespace holdout {

glm::vec3 StackLayout_Grid3D::ReferenceSize() const {
    Renderable* ref = scaleReference.Get();
    if (!ref) return glm::vec3(0.f);
    // Rotation can make components negative, and abs undoes that: a 90 degree turn about Y takes
    // (2, 1, 3) to (3, 1, -2), giving (3, 1, 2).
    return glm::abs(math::Euler(refrenceRotation) * ref->WorldBounds().Size());
}

glm::vec3 StackLayout_Grid3D::FixedScale() const {
    Renderable* ref = scaleReference.Get();
    if (!ref) return cellsScale;
    glm::vec3 s = ReferenceSize();
    glm::vec3 l = ref->GetNode()->LocalScale();
    return s * l * cellsScale;
}

glm::vec3 StackLayout_Grid3D::FixedCenter() const {
    if (!scaleReference) return center;
    glm::vec3 s = ReferenceSize();
    // Raises the centre by half the scaled reference height: a height of 2 at cellsScale.y 0.5
    // adds 0.5.
    return center + glm::vec3(0.f, s.y * cellsScale.y * 0.5f, 0.f);
}

void StackLayout_Grid3D::IndexDecompose(int cellIndex, int& row, int& col, int& layer) const {
    // The lower bound of 1 keeps zero rows or cols from causing a division by zero. With 2 rows
    // and 3 cols, index 10 is layer 1, remainder 4, so row 1, col 1.
    int perLayer = std::max(1, rows * cols);
    int c = std::max(1, cols);
    layer = cellIndex / perLayer;
    int i = cellIndex % perLayer;
    row = i / c;
    col = i % c;
}

SlotPose StackLayout_Grid3D::IndexToWorldPosition(int cellIndex) const {
    int row = 0, col = 0, layer = 0;
    IndexDecompose(cellIndex, row, col, layer);
    glm::vec3 f = FixedScale();
    // Columns and rows are centred around zero while layers grow upwards from it: 3 cols give
    // factors -1, 0, 1, and 2 cols give -0.5, 0.5.
    glm::vec3 offset((col - (cols * 0.5f - 0.5f)) * (cellsSpace.x + f.x), layer * (cellsSpace.y + f.y),
                     (row - (rows * 0.5f - 0.5f)) * (cellsSpace.z + f.z));
    SlotPose pose;
    // The grid's rotation turns only the offset, not the centre; the node's own transform is
    // applied last.
    pose.position = GetNode()->TransformPoint(rotation * offset + FixedCenter());
    pose.rotation = GetNode()->Rotation() * rotation;
    pose.scale = cellsScale;
    return pose;
}

void StackLayout_Grid3D::Describe(Schema<StackLayout_Grid3D>& s) {
    s.Field("rows", &StackLayout_Grid3D::rows)
        .Field("cols", &StackLayout_Grid3D::cols)
        .Field("center", &StackLayout_Grid3D::center)
        .Field("rotation", &StackLayout_Grid3D::rotation)
        .Field("cellsSpace", &StackLayout_Grid3D::cellsSpace)
        .Field("cellsScale", &StackLayout_Grid3D::cellsScale)
        .Field("scaleReference", &StackLayout_Grid3D::scaleReference)
        .Field("refrenceRotation", &StackLayout_Grid3D::refrenceRotation);
}

SlotPose StackLayoutHandler::AddObject(Node* item) {
    stackObjects_.push_back(Ref<Node>(item));
    SlotPose pose = IndexToWorldPosition(lastIndex_);
    ++lastIndex_;
    return pose;
}

void StackLayoutHandler::RemoveObject(Node* item, bool updateAllGrid) {
    auto it = std::find_if(stackObjects_.begin(), stackObjects_.end(),
                           [item](const Ref<Node>& r) { return r.Unchecked() == item; });
    if (it != stackObjects_.end()) stackObjects_.erase(it);
    // The count of handed-out slots goes down even for an item that was not in the pile.
    --lastIndex_;
    // Erasing shifts later entries down one index, but their nodes move to match only when the
    // grid is updated.
    if (updateAllGrid) UpdateAllGridData();
}

void StackLayoutHandler::RemoveObject(int index, bool updateAllGrid) {
    if (index >= 0 && index < static_cast<int>(stackObjects_.size()))
        stackObjects_.erase(stackObjects_.begin() + index);
    --lastIndex_;
    if (updateAllGrid) UpdateAllGridData();
}

void StackLayoutHandler::RemoveLastObject(bool updateAllGrid) {
    if (!stackObjects_.empty()) stackObjects_.pop_back();
    --lastIndex_;
    if (updateAllGrid) UpdateAllGridData();
}

// Skips regridding, as no entry remains to be placed; lastIndex_ falls by the number of entries
// removed.
void StackLayoutHandler::RemoveAllObjects() {
    while (!stackObjects_.empty()) RemoveLastObject(false);
}

void StackLayoutHandler::UpdateAllGridData() {
    for (size_t i = 0; i < stackObjects_.size(); ++i) {
        Node* n = stackObjects_[i].Get();
        // A node that no longer resolves keeps its entry, so its slot stays empty and the others
        // keep their places.
        if (!n) continue;
        SlotPose pose = IndexToWorldPosition(static_cast<int>(i));
        n->SetPositionAndRotation(pose.position, pose.rotation);
        n->SetLocalScale(pose.scale);
    }
}

}  // namespace holdout
