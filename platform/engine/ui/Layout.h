#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/ui/Text.h"

namespace Engine::UI {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Sizes a child asks of its layout group; negative values mean "not set".
class LayoutElement final : public Behaviour {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

// The min / preferred / flexible sizes of a rectangle on an axis (0 = width, 1 = height): from
// its LayoutElement where set, else from its layout group, text or image.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

// Arranges its active children that do not ignore layout.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The space the children need on an axis, padding included.
    virtual float PreferredSize(int axis) const = 0;
    virtual float MinSize(int axis) const { return PreferredSize(axis); }
    // Places the children in the current rectangle.
    virtual void SetLayout() = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    std::vector<RectTransform*> Children() const;
    RectTransform* Self() const;
    // Start offset of content `used` wide within `available`, for the alignment on that axis.
    float AlignOffset(int axis, float available, float used) const;
    static void PlaceChild(RectTransform& child, int axis, float pos, float size);
};

// A row (horizontal) or column (vertical) with spacing. Children keep their own size unless the
// group controls it (then their preferred size, grown by flexible space when forced to expand).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    float PreferredSize(int axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    float ChildSize(RectTransform& child, int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

// Cells of `cellSize` in rows (or columns), filling from `startCorner`.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float PreferredSize(int axis) const override;
    void SetLayout() override;
    // Columns and rows for `count` children in the current rectangle.
    Vector2Int GridSize(int count) const;
};

// Resizes its own rectangle to its content's min or preferred size.
class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout();
};

// Lays a subtree out now: sizes bottom-up (fitters), then positions top-down (groups).
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The same without telling the scroll views below: the pass every root canvas gets whenever it
    // is fitted to the screen, so groups and fitters hold without anyone asking for a rebuild.
    static void RebuildLayout(RectTransform& root);
    // The canvas's own pass: the same, and the scroll views below whose layout it changed (or
    // that it lays out for the first time since they were enabled) hear that it ended, once.
    static void RebuildCanvasLayout(RectTransform& root);
    // Rebuilt at once as well: nothing is left pending between frames.
    static void MarkLayoutForRebuild(RectTransform* rect) { ForceRebuildLayoutImmediate(rect); }
};

} // namespace Engine::UI
