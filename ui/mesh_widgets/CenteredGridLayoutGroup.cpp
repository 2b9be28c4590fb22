/*
 * Places children in a grid and aligns the last line by its own length. CellCounts gives the cells
 * across and down from the constraint or the free space; SetLayout trims them to what the children
 * fill, works out one offset for the full lines and one for the last, then places each child. A
 * line is a row with a horizontal start axis and a column otherwise.
 */
#include "ui/mesh_widgets/CenteredGridLayoutGroup.h"

#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace KorvaneModules::KorvaneUI {
namespace {

// Rounds up for positive b: 7 children in lines of 3 need (7 + 3 - 1) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// A line of n cells has n - 1 gaps, hence the added space: with 320 available, padding 20, cell 90
// and space 10, 310.001 / 100 gives 3. The 0.001 keeps an exact fit from losing a cell to float
// rounding.
int FlexibleCount(float available, int padding, float cell, float space) {
    if (cell + space <= 0.0f) return INT_MAX;
    const float n = std::floor((available - static_cast<float>(padding) + space + 0.001f) / (cell + space));
    return std::max(1, n >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(n));
}

} // namespace

Engine::Vector2Int CenteredGridLayoutGroup::CellCounts(int n) const {
    const int k = std::max(1, constraintCount.get());
    if (constraint == Constraint::FixedColumnCount) return {k, n <= k ? 1 : CeilDiv(n, k)};
    if (constraint == Constraint::FixedRowCount) return {n <= k ? 1 : CeilDiv(n, k), k};
    const Engine::Rect r = Self() ? Self()->rect() : Engine::Rect();
    return {FlexibleCount(r.width, padding->horizontal(), cellSize->x, spacing->x),
            FlexibleCount(r.height, padding->vertical(), cellSize->y, spacing->y)};
}

void CenteredGridLayoutGroup::SetLayout() {
    Engine::UI::RectTransform* self = Self();
    const auto children = Children();
    if (self == nullptr || children.empty()) return;
    const int n = static_cast<int>(children.size());
    const Engine::Vector2Int cells = CellCounts(n);
    const int cx = cells.x;
    const int cy = cells.y;
    const bool horizontalStart = startAxis == Axis::Horizontal;
    const int m = std::max(1, horizontalStart ? cx : cy);
    int ax = 0;
    int ay = 0;
    if (horizontalStart) {
        ax = std::clamp(cx, 1, n);
        ay = std::clamp(cy, 1, CeilDiv(n, std::max(1, cx)));
    } else {
        ay = std::clamp(cy, 1, n);
        ax = std::clamp(cx, 1, CeilDiv(n, std::max(1, cy)));
    }
    const Engine::Rect r = self->rect();
    const float availableW = r.width - static_cast<float>(padding->horizontal());
    const float availableH = r.height - static_cast<float>(padding->vertical());
    auto spanX = [&](int count) {
        return static_cast<float>(count) * cellSize->x + static_cast<float>(count - 1) * spacing->x;
    };
    auto spanY = [&](int count) {
        return static_cast<float>(count) * cellSize->y + static_cast<float>(count - 1) * spacing->y;
    };
    const float ox = static_cast<float>(padding->left) + AlignOffset(0, availableW, spanX(ax));
    const float oy = static_cast<float>(padding->top) + AlignOffset(1, availableH, spanY(ay));
    // Children on the last line; a remainder of 0 means that it is full. With m = 3, 7 children
    // leave 1 and 6 leave 3.
    const int rest = n % m == 0 ? m : n % m;
    // Just the axis along the line gets its own offset. With cells of 100, gaps of 10 and 320
    // available, three cells fill the width, while a centred single one starts 110 further in.
    const float lastOx =
        horizontalStart ? static_cast<float>(padding->left) + AlignOffset(0, availableW, spanX(rest)) : ox;
    const float lastOy =
        horizontalStart ? oy : static_cast<float>(padding->top) + AlignOffset(1, availableH, spanY(rest));
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With m = 3, child 5 lands in column 2, row 1 for a horizontal start and in column 1, row
        // 2 for a vertical one.
        int column = horizontalStart ? i % m : i / m;
        int row = horizontalStart ? i / m : i % m;
        if (fromRight) column = ax - 1 - column;
        if (fromBottom) row = ay - 1 - row;
        const bool last = i >= n - rest;
        auto& child = *children[static_cast<std::size_t>(i)];
        PlaceChild(child, 0, (last ? lastOx : ox) + (cellSize->x + spacing->x) * static_cast<float>(column),
                   cellSize->x);
        PlaceChild(child, 1, (last ? lastOy : oy) + (cellSize->y + spacing->y) * static_cast<float>(row),
                   cellSize->y);
    }
}

} // namespace KorvaneModules::KorvaneUI
