/*
 * Measures rectangles and lays UI subtrees out. LayoutUtility answers how large a rectangle wants
 * to be, the groups and the size fitter turn the answers into anchors, sizes and positions, and
 * the rebuilder drives them over a tree. Each round runs Fit from the leaves up, then Arrange from
 * the root down. Results are stored in the RectTransforms, so later steps read what earlier ones
 * wrote. Scroll views hear of it last, after the transforms have been synced.
 */
#include "platform/engine/ui/Layout.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {
namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A disabled element counts as absent, so its sizes and its ignoreLayout flag both stop applying.
const LayoutElement* ElementOf(const RectTransform& rect) {
    const auto* e = rect.GetComponent<LayoutElement>();
    return e != nullptr && e->enabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(const RectTransform& rect) {
    for (auto* g : rect.gameObject()->GetComponents<LayoutGroup>()) {
        if (g->enabled()) return g;
    }
    return nullptr;
}

// What the content itself asks for (groups, text, images), without a LayoutElement.
float ContentPreferred(const RectTransform& rect, int axis) {
    // The first enabled source wins: an object with both a group and a background image is
    // measured by the group alone, even if the image is larger.
    if (const auto* group = GroupOf(rect)) return group->PreferredSize(axis);
    if (const auto* text = rect.GetComponent<Text>(); text != nullptr && text->enabled()) {
        return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    }
    if (const auto* image = rect.GetComponent<Image>(); image != nullptr && image->enabled()) {
        return axis == 0 ? image->preferredWidth() : image->preferredHeight();
    }
    return 0.0f;
}

} // namespace

// A negative element value falls through to the group, while 0 is a real answer and ends the
// search. Text and images contribute no minimum.
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (const auto* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0.0f) return v;
    }
    if (const auto* group = GroupOf(rect)) return group->MinSize(axis);
    return 0.0f;
}

// The element's value replaces the content's, then the minimum acts as a floor: preferredWidth 50
// with minWidth 80 gives 80. If minWidth is unset, a group needing 120 still gives 120, because
// its MinSize defaults to its PreferredSize.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = ContentPreferred(rect, axis);
    if (const auto* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0.0f) preferred = v;
    }
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (const auto* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0.0f) return v;
    }
    return 0.0f;
}

RectTransform* LayoutGroup::Self() const {
    return RectTransform::Of(gameObject());
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    Children(out);
    return out;
}

// Can change the tree although it is const: Of adds a RectTransform to an active child that has
// none. The list keeps hierarchy order, which the groups rely on for placement.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    const Transform* t = transform();
    if (t == nullptr) return;
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        auto* rect = RectTransform::Of(child);
        if (const auto* e = ElementOf(*rect); e != nullptr && e->ignoreLayout) continue;
        out.push_back(rect);
    }
}

// The anchor's number splits into column and row: 5 gives column 2 and row 1, so fractions 1.0 on
// x and 0.5 on y. With 200 available and 80 used the offsets are 120 and 60. Content larger than
// the room gives a negative offset unless the fraction is 0.
float LayoutGroup::AlignOffset(int axis, float available, float used) const {
    const int a = static_cast<int>(childAlignment.get());
    // Columns of the anchor grid for x; rows (top first) for y, both measured from the start.
    const float fraction = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    return (available - used) * fraction;
}

// Writes one axis only, so placing a child takes two calls. `pos` runs from the parent's left or
// top edge to the child's near edge. With pos 10, size 40 and pivot 0.5 the anchored position
// becomes 30 on x and -30 on y. With both anchors on one edge, sizeDelta is the full size whatever
// the parent's size.
void LayoutGroup::PlaceChild(RectTransform& child, int axis, float pos, float size) {
    // Children are anchored to the parent's top-left corner; y grows downwards from there.
    Vector2 anchorMin = child.anchorMin();
    Vector2 anchorMax = child.anchorMax();
    Vector2 sizeDelta = child.sizeDelta();
    Vector2 anchored = child.anchoredPosition();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.0f;
        sizeDelta.x = size;
        anchored.x = pos + size * child.pivot().x;
    } else {
        anchorMin.y = anchorMax.y = 1.0f;
        sizeDelta.y = size;
        anchored.y = -pos - size * (1.0f - child.pivot().y);
    }
    child.SetAnchorMin(anchorMin);
    child.SetAnchorMax(anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

// An uncontrolled child keeps its current size. PlaceChild then stores that size with collapsed
// anchors, so a child that was stretched no longer follows its parent on that axis.
float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    return control ? LayoutUtility::GetPreferredSize(child, axis) : Along(child.rect().size(), axis);
}

// Along the group's direction sizes add up; across it the largest child decides. A column of
// heights 20, 30 and 40 with spacing 5 and vertical padding 10 needs 90 + 10 + 10 = 110.
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const auto children = Children();
    const int main = vertical_ ? 1 : 0;
    const float pad = static_cast<float>(axis == 0 ? padding->horizontal() : padding->vertical());
    float total = 0.0f;
    for (auto* child : children) {
        const float s = ChildSize(*child, axis);
        total = axis == main ? total + s : std::max(total, s);
    }
    // The count is unsigned, so without the size test an empty group would wrap to a huge number.
    if (axis == main && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    std::vector<RectTransform*>& children = placed_.items;
    Children(children);
    if (self == nullptr || children.empty()) return;
    if (reverseArrangement) std::ranges::reverse(children);
    const Rect r = self->rect();
    // Width comes before height, since a child's preferred height may rest on the width just set;
    // a flexible grid derives its rows from it.
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float start = static_cast<float>(axis == 0 ? padding->left : padding->top);
        const float available = Along(r.size(), axis) -
                                static_cast<float>(axis == 0 ? padding->horizontal() : padding->vertical());
        const bool isMain = axis == (vertical_ ? 1 : 0);
        if (!isMain) {
            for (auto* child : children) {
                float size = ChildSize(*child, axis);
                if (control && expand) size = std::max(size, available);
                PlaceChild(*child, axis, start + AlignOffset(axis, available, size), size);
            }
            continue;
        }
        std::vector<float>& sizes = sizes_.items;
        std::vector<float>& flex = flex_.items;
        sizes.clear();
        flex.clear();
        float used = spacing * static_cast<float>(children.size() - 1);
        float totalFlex = 0.0f;
        for (auto* child : children) {
            sizes.push_back(ChildSize(*child, axis));
            float f = control ? LayoutUtility::GetFlexibleSize(*child, axis) : 0.0f;
            // Forced expansion gives each child a weight of at least 1. A child the group does not
            // control then gets a larger slot, not a larger rectangle.
            if (expand) f = std::max(f, 1.0f);
            flex.push_back(f);
            used += sizes.back();
            totalFlex += f;
        }
        // Spare room is shared by weight. With 300 available, spacing 10 and controlled widths 50
        // and 100 at weight 1 each, used is 160 and surplus 140, so the slots are 120 and 170,
        // starting at 0 and 130. When room is short the surplus is 0 and nothing shrinks.
        const float surplus = std::max(0.0f, available - used);
        float pos = start + (totalFlex > 0.0f && surplus > 0.0f ? 0.0f : AlignOffset(axis, available, used));
        for (std::size_t i = 0; i < children.size(); ++i) {
            const float extra = totalFlex > 0.0f ? surplus * flex[i] / totalFlex : 0.0f;
            const float slot = sizes[i] + extra;
            const float size = control ? slot : sizes[i];
            // A child of its own size sits within its slot by the alignment.
            const float inSlot = control ? 0.0f : AlignOffset(axis, slot, size);
            PlaceChild(*children[i], axis, pos + inSlot, size);
            pos += slot + spacing;
        }
    }
}

Vector2Int GridLayoutGroup::GridSize(int count) const {
    if (count <= 0) return {0, 0};
    int cols = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount.get());
        // Rounds up so that a part-filled last row counts: 7 children in 3 columns need (7 + 2) /
        // 3 = 3 rows. Raising the constraint to at least 1 keeps the division valid.
        rows = (count + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount.get());
        cols = (count + rows - 1) / rows;
    } else {
        const RectTransform* self = Self();
        const float width = self ? self->rect().width - static_cast<float>(padding->horizontal()) : 0.0f;
        const float step = cellSize->x + spacing->x;
        // One gap is added to the width because the last column has none after it: width 320,
        // cells 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding error from losing
        // a column that just fits. A step of 0 or less cannot be divided by, so it means a single
        // row.
        cols = step > 0.0f ? static_cast<int>(std::floor((width + spacing->x + 0.001f) / step)) : count;
        cols = std::clamp(cols, 1, count);
        rows = (count + cols - 1) / cols;
    }
    return {cols, rows};
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = static_cast<int>(Children().size());
    if (n == 0) return static_cast<float>(axis == 0 ? padding->horizontal() : padding->vertical());
    Vector2Int grid = GridSize(n);
    if (axis == 0 && constraint == Constraint::Flexible) {
        // The preferred width of a flexible grid ignores its current width, so a fitter does not
        // feed its own result back. It asks for a near-square: 5 children want 3 columns. Height
        // does use the rows found at the current width.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        grid.x = side;
    }
    if (axis == 0) {
        return static_cast<float>(padding->horizontal()) + static_cast<float>(grid.x) * cellSize->x +
               static_cast<float>(grid.x - 1) * spacing->x;
    }
    return static_cast<float>(padding->vertical()) + static_cast<float>(grid.y) * cellSize->y +
           static_cast<float>(grid.y - 1) * spacing->y;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    std::vector<RectTransform*>& children = placed_.items;
    Children(children);
    if (self == nullptr || children.empty()) return;
    const int n = static_cast<int>(children.size());
    const Vector2Int grid = GridSize(n);
    const Rect r = self->rect();
    const float usedW =
        static_cast<float>(grid.x) * cellSize->x + static_cast<float>(grid.x - 1) * spacing->x;
    const float usedH =
        static_cast<float>(grid.y) * cellSize->y + static_cast<float>(grid.y - 1) * spacing->y;
    const float startX = static_cast<float>(padding->left) +
                         AlignOffset(0, r.width - static_cast<float>(padding->horizontal()), usedW);
    const float startY = static_cast<float>(padding->top) +
                         AlignOffset(1, r.height - static_cast<float>(padding->vertical()), usedH);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // In a grid of 3 columns and 2 rows, child 3 lands in column 0, row 1 when filling
        // horizontally, and in column 1, row 1 when filling vertically.
        int col = startAxis == Axis::Horizontal ? i % grid.x : i / grid.y;
        int row = startAxis == Axis::Horizontal ? i / grid.x : i % grid.y;
        if (fromRight) col = grid.x - 1 - col;
        if (fromBottom) row = grid.y - 1 - row;
        PlaceChild(*children[static_cast<std::size_t>(i)], 0,
                   startX + static_cast<float>(col) * (cellSize->x + spacing->x), cellSize->x);
        PlaceChild(*children[static_cast<std::size_t>(i)], 1,
                   startY + static_cast<float>(row) * (cellSize->y + spacing->y), cellSize->y);
    }
}

void ContentSizeFitter::SetLayout() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (rect == nullptr) return;
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Horizontal runs first, so the vertical measure sees the new width.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                           : LayoutUtility::GetPreferredSize(*rect, axis);
        rect->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

namespace {

// Children come before the rectangle's own fitters, because an outer size may be built from inner
// ones. An inactive child is skipped with its whole subtree.
void Fit(RectTransform& rect) {
    const Transform* t = rect.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // A child without a rectangle (a sprite, a world object) is no part of the layout.
        if (auto* childRect = child->GetComponent<RectTransform>();
            childRect != nullptr && child->activeSelf())
            Fit(*childRect);
    }
    for (auto* fitter : rect.gameObject()->GetComponents<ContentSizeFitter>()) {
        if (fitter->enabled()) fitter->SetLayout();
    }
}

void Arrange(RectTransform& rect) {
    // By index, without a list of the groups made each time (every drawn frame arranges every
    // canvas): a group's layout moves children, it adds no component here.
    const auto& components = rect.gameObject()->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (auto* group = ComponentCasts::As<LayoutGroup>(components[i].get());
            group != nullptr && group->enabled())
            group->SetLayout();
    }
    // Children follow their parent's groups, which have just set the rectangles that the inner
    // groups fill.
    const Transform* t = rect.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (auto* childRect = child->GetComponent<RectTransform>();
            childRect != nullptr && child->activeSelf())
            Arrange(*childRect);
    }
}

// Appends without clearing, and takes disabled views too.
void CollectScrollViews(RectTransform& rect, std::vector<Ref<ScrollRect>>& out) {
    for (auto* view : rect.gameObject()->GetComponents<ScrollRect>())
        out.emplace_back(view);
    const Transform* t = rect.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (auto* childRect = child->GetComponent<RectTransform>();
            childRect != nullptr && child->activeSelf())
            CollectScrollViews(*childRect, out);
    }
}

} // namespace

void LayoutRebuilder::RebuildLayout(RectTransform& root) {
    // Twice: wrapped heights depend on the widths the first arrangement gave.
    for (int pass = 0; pass < 2; ++pass) {
        Fit(root);
        Arrange(root);
    }
    // The setters sync only the rectangle they change, so a parent resized later leaves its
    // children's transforms behind; this brings the whole subtree in step.
    root.SyncDown();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr || !IsAlive(root)) return;
    RebuildLayout(*root);
    // Collected first: a view's handler may change the hierarchy or destroy views.
    std::vector<Ref<ScrollRect>> views;
    CollectScrollViews(*root, views);
    for (auto& view : views) {
        if (auto alive = view.lock()) {
            // The answer is dropped: an explicit rebuild notifies each view still alive, changed
            // or not.
            alive->TakeLayoutChange();
            alive->LayoutComplete();
        }
    }
}

bool LayoutRebuilder::RebuildCanvasLayout(RectTransform& root) {
    bool settled = false;
    {
        const LayoutInputs::Pass pass;
        Fit(root);
        Arrange(root);
        const std::uint64_t firstRound = LayoutInputs::Pass::Changes();
        // Twice: wrapped heights depend on the widths the first arrangement gave.
        Fit(root);
        Arrange(root);
        // If the second round adds nothing to the count, the first round's result already held: 12
        // then 12 is settled, 12 then 13 is not.
        settled = LayoutInputs::Pass::Changes() == firstRound;
        root.SyncDown();
    }
    // Collected first: a view's handler may change the hierarchy or destroy views.
    static auto* views = new std::vector<Ref<ScrollRect>>();
    // The list is static and outlives the call, so entries before `from` would belong to a call
    // still under way; this one uses only its own tail.
    const std::size_t from = views->size();
    CollectScrollViews(root, *views);
    std::vector<Ref<ScrollRect>> changed;
    for (std::size_t i = from; i < views->size(); ++i) {
        if (ScrollRect* view = (*views)[i].get(); view != nullptr && view->TakeLayoutChange())
            changed.push_back((*views)[i]);
    }
    // Cut back before the handlers run, so a handler that lays out a canvas in turn finds the
    // shared list restored, while `changed` is local to this call.
    views->resize(from);
    for (auto& view : changed)
        if (auto alive = view.lock()) alive->LayoutComplete();
    return settled;
}

} // namespace Engine::UI
