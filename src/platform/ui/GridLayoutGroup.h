// A grid of equal cells: children fill rows (or columns) from a start corner, each child sized
// to the cell, the block of used cells aligned inside the padded rect.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace holdout {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal = 0, Vertical };
    enum class Constraint { Flexible = 0, FixedColumnCount, FixedRowCount };

    static void Describe(Schema<GridLayoutGroup>& s);

    glm::vec2 cellSize{100.f, 100.f};
    glm::vec2 spacing{0.f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
};

HOLDOUT_NAMED_ENUM(GridLayoutGroup::Corner, {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                   {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                   {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                   {"LowerRight", GridLayoutGroup::Corner::LowerRight});
HOLDOUT_NAMED_ENUM(GridLayoutGroup::Axis, {"Horizontal", GridLayoutGroup::Axis::Horizontal},
                   {"Vertical", GridLayoutGroup::Axis::Vertical});
HOLDOUT_NAMED_ENUM(GridLayoutGroup::Constraint, {"Flexible", GridLayoutGroup::Constraint::Flexible},
                   {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                   {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount});

}  // namespace holdout
