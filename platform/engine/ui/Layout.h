#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/LayoutInputs.h"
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
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// A layout setting: reads as its value, and a write that changes it tells the layout. Written
// whole only (`group->padding = {..}`), so no change can slip past.
template <typename T> class LayoutSetting {
public:
    LayoutSetting() = default;
    LayoutSetting(const T& value) : value_(value) {} // NOLINT(google-explicit-constructor)
    LayoutSetting(const LayoutSetting&) = default;
    LayoutSetting& operator=(const T& value) {
        if (!Same(value, value_)) {
            value_ = value;
            LayoutInputs::Changed();
        }
        return *this;
    }
    LayoutSetting& operator=(const LayoutSetting& other) { return *this = other.value_; }
    operator const T&() const { return value_; } // NOLINT(google-explicit-constructor)
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    static bool Same(const Vector2& a, const Vector2& b) { return a.Equals(b); }
    template <typename U> static bool Same(const U& a, const U& b) { return a == b; }
    T value_{};
};

// Sizes a child asks of its layout group; negative values mean "not set".
class LayoutElement final : public Behaviour {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    LayoutSetting<bool> ignoreLayout = false;
    LayoutSetting<float> minWidth = -1.0f;
    LayoutSetting<float> minHeight = -1.0f;
    LayoutSetting<float> preferredWidth = -1.0f;
    LayoutSetting<float> preferredHeight = -1.0f;
    LayoutSetting<float> flexibleWidth = -1.0f;
    LayoutSetting<float> flexibleHeight = -1.0f;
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

// Room a group's layout pass fills and empties again, kept for the next pass (a drawn frame lays
// its canvases out again whenever something in them moved); a copy of the group starts with none.
template <class T> struct LayoutRoom {
    std::vector<T> items;
    LayoutRoom() = default;
    LayoutRoom(const LayoutRoom&) {}
    LayoutRoom& operator=(const LayoutRoom&) { return *this; }
};

// Arranges its active children that do not ignore layout.
class LayoutGroup : public Behaviour {
public:
    LayoutSetting<RectOffset> padding;
    LayoutSetting<TextAnchor> childAlignment = TextAnchor::UpperLeft;

    // The space the children need on an axis, padding included.
    virtual float PreferredSize(int axis) const = 0;
    virtual float MinSize(int axis) const { return PreferredSize(axis); }
    // Places the children in the current rectangle.
    virtual void SetLayout() = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    std::vector<RectTransform*> Children() const;
    // The same into `out`, emptied first.
    void Children(std::vector<RectTransform*>& out) const;
    RectTransform* Self() const;
    // Start offset of content `used` wide within `available`, for the alignment on that axis.
    float AlignOffset(int axis, float available, float used) const;
    static void PlaceChild(RectTransform& child, int axis, float pos, float size);

    // SetLayout's list of the children.
    LayoutRoom<RectTransform*> placed_;
};

// A row (horizontal) or column (vertical) with spacing. Children keep their own size unless the
// group controls it (then their preferred size, grown by flexible space when forced to expand).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    LayoutSetting<float> spacing = 0.0f;
    LayoutSetting<bool> childControlWidth = false;
    LayoutSetting<bool> childControlHeight = false;
    LayoutSetting<bool> childForceExpandWidth = true;
    LayoutSetting<bool> childForceExpandHeight = true;
    LayoutSetting<bool> childScaleWidth = false;
    LayoutSetting<bool> childScaleHeight = false;
    LayoutSetting<bool> reverseArrangement = false;

    float PreferredSize(int axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    float ChildSize(RectTransform& child, int axis) const;
    bool vertical_;
    LayoutRoom<float> sizes_;
    LayoutRoom<float> flex_;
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

    LayoutSetting<Vector2> cellSize = Vector2{100.0f, 100.0f};
    LayoutSetting<Vector2> spacing;
    LayoutSetting<Corner> startCorner = Corner::UpperLeft;
    LayoutSetting<Axis> startAxis = Axis::Horizontal;
    LayoutSetting<Constraint> constraint = Constraint::Flexible;
    LayoutSetting<int> constraintCount = 2;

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
    LayoutSetting<FitMode> horizontalFit = FitMode::Unconstrained;
    LayoutSetting<FitMode> verticalFit = FitMode::Unconstrained;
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
    // False when its second round still moved something: the layout has not settled yet.
    static bool RebuildCanvasLayout(RectTransform& root);
    // Rebuilt at once as well: nothing is left pending between frames.
    static void MarkLayoutForRebuild(RectTransform* rect) { ForceRebuildLayoutImmediate(rect); }
};

} // namespace Engine::UI
