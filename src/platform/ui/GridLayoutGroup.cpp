/*
 * Places the children in a grid of equal cells. Arrange chooses the column and row counts, narrows
 * them to what the children occupy, aligns that block within the padding and own size through the
 * base class, and then gives each child its cell. The children's order decides their cells.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace holdout {

void GridLayoutGroup::Describe(Schema<GridLayoutGroup>& s) {
    s.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::Arrange() {
    CollectChildren(children_);
    const int count = static_cast<int>(children_.size());
    if (count == 0) return;
    glm::vec2 size = OwnSize();
    int columns = 1, rows = 1;
    // At least one, since the count is used as a divisor.
    int fixed = std::max(constraintCount, 1);
    // Rounds up, so a partly filled line counts: 7 children in 3 columns need 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = ceilDiv(count, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = ceilDiv(count, rows);
    } else {
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            // There is one gap fewer than cells, so a gap is added to the space before dividing:
            // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps
            // rounding from losing a cell that fits exactly.
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(size.x - padding.Horizontal(), cellSize.x, spacing.x);
        rows = fit(size.y - padding.Vertical(), cellSize.y, spacing.y);
    }

    // An odd corner value mirrors the columns; a value of 2 or 3 mirrors the rows.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perLine, usedX, usedY;
    if (startAxis == Axis::Horizontal) {
        perLine = columns;
        // Three children in four columns use only 3, so the alignment does not count the empty
        // column.
        usedX = std::clamp(columns, 1, count);
        usedY = std::clamp(rows, 1, ceilDiv(count, perLine));
    } else {
        perLine = rows;
        usedY = std::clamp(rows, 1, count);
        usedX = std::clamp(columns, 1, ceilDiv(count, perLine));
    }
    glm::vec2 required(usedX * cellSize.x + (usedX - 1) * spacing.x,
                       usedY * cellSize.y + (usedY - 1) * spacing.y);
    glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perLine;
            y = i / perLine;
        } else {
            x = i / perLine;
            y = i % perLine;
        }
        // With 3 used columns, column 0 becomes 2 and column 2 becomes 0.
        if (cornerX == 1) x = usedX - 1 - x;
        if (cornerY == 1) y = usedY - 1 - y;
        SetChildAlongAxis(*children_[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children_[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace holdout
