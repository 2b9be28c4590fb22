/*
 * Checks when canvases lay out again: not after draws, raycasts or writes of equal values, but
 * before the next use once something a layout reads has changed. Each test builds a Tree, lays it
 * out once and then compares flat snapshots of the first canvas. A second canvas holds only a
 * counter, which shows whether work on the first one spread to it. The change test runs each
 * change against each trigger on a new Tree and takes a full rebuild as the expected result.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace CanvasLayoutTest {

namespace {

using namespace Engine;
using namespace Engine::UI;

// A group that counts how often a layout places its children.
class CountingGroup final : public LayoutGroup {
public:
    CountingGroup() = default;
    CountingGroup(const CountingGroup&) = default;
    float PreferredSize(int) const override { return 0.0f; }
    void SetLayout() override { ++layouts; }
    int layouts = 0;
};

// The size is a size delta, so it is the real size only while both anchors coincide on an axis.
RectTransform* Child(GameObject* parent, const std::string& name, Vector2 size) {
    auto* rect = RectTransform::Of(GameObject::Create(name, parent->transform()));
    rect->SetSizeDelta(size);
    return rect;
}

// With the anchors on opposite corners and no size delta, the rectangle takes exactly its parent's
// size and follows it.
void Stretch(RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
}

// A canvas with a stretched panel holding a fitted column of three rows and a label, and a grid
// of four cells beside it; a second canvas counts its layouts.
struct Tree {
    Tree() {
        Screen::SetResolution(400, 800);
        canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
        panel = Child(canvas->gameObject(), "panel", {});
        Stretch(panel);
        column = Child(panel->gameObject(), "column", {300, 0});
        // Anchors and pivot share the top left corner, so a change of the fitted height moves the
        // bottom edge and leaves the top in place.
        column->SetAnchorMin({0, 1});
        column->SetAnchorMax({0, 1});
        column->SetPivot({0, 1});
        group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->childControlWidth = true;
        group->childControlHeight = true;
        // Without forced expansion the rows keep their preferred heights, and the fitter sizes the
        // column from their sum.
        group->childForceExpandHeight = false;
        fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i) {
            rows.push_back(Child(column->gameObject(), "row" + std::to_string(i), {}));
            elements.push_back(rows.back()->gameObject()->AddComponent<LayoutElement>());
            // The rows prefer 40, 50 and 60, so they take 150 of the column's height before the
            // label, spacing and padding.
            elements.back()->preferredHeight = 40.0f + 10.0f * static_cast<float>(i);
        }
        label = Child(column->gameObject(), "label", {})->gameObject()->AddComponent<Text>();
        label->SetFontSize(20);
        label->SetText("one line");
        area = Child(panel->gameObject(), "area", {200, 200});
        area->SetAnchorMin({1, 0});
        area->SetAnchorMax({1, 0});
        grid = area->gameObject()->AddComponent<GridLayoutGroup>();
        // With no spacing or padding, five 40-wide cells fit across the 200-wide area, so the four
        // cells share one row; at a width of 90 only two fit and they wrap.
        grid->cellSize = {40, 30};
        for (int i = 0; i < 4; ++i)
            cells.push_back(Child(area->gameObject(), "cell" + std::to_string(i), {1, 1}));

        // A root of its own, outside the snapshot: its counter moves only if this canvas is laid
        // out.
        other = GameObject::Create("other")->AddComponent<Canvas>();
        counting =
            Child(other->gameObject(), "counted", {100, 100})->gameObject()->AddComponent<CountingGroup>();
    }
    // Both roots go at once, so the next Tree in the loop does not share its layouts and draws
    // with canvases from the last one.
    ~Tree() {
        Object::DestroyImmediate(canvas->gameObject());
        Object::DestroyImmediate(other->gameObject());
    }

    // Every rectangle's settings and place, and whether it is active, depth first.
    std::vector<float> Snapshot() const {
        std::vector<float> out;
        // A named std::function, captured by reference, lets the lambda call itself for the
        // children.
        std::function<void(const Transform&)> visit = [&](const Transform& t) {
            out.push_back(t.gameObject()->activeSelf() ? 1.0f : 0.0f);
            out.push_back(t.localPosition().x);
            out.push_back(t.localPosition().y);
            // A rectangle adds ten floats to the three every transform gives. Children follow in
            // sibling order, so a reordered, added or removed object changes the result too.
            if (const auto* r = t.GetComponent<RectTransform>()) {
                for (Vector2 v :
                     {r->anchorMin(), r->anchorMax(), r->pivot(), r->sizeDelta(), r->anchoredPosition()})
                    out.insert(out.end(), {v.x, v.y});
            }
            for (int i = 0; i < t.childCount(); ++i)
                visit(*t.GetChild(i));
        };
        visit(*canvas->transform());
        return out;
    }

    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    // These pointers own nothing. A change may destroy what they point to, as "row removed" does
    // with rows[0] and its element, so after a change the test goes through the canvas and not
    // through these lists.
    std::vector<RectTransform*> rows;
    std::vector<LayoutElement*> elements;
    Text* label = nullptr;
    RectTransform* area = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
    Canvas* other = nullptr;
    CountingGroup* counting = nullptr;
};

class CanvasLayoutTest : public testing::Test {
protected:
    // A fixture member, so the player exists before a test builds its Tree and outlives it.
    Player player;
};

TEST_F(CanvasLayoutTest, AnUnchangedCanvasIsNotLaidOutAgainByDrawsRaycastsOrEqualWrites) {
    Tree tree;
    Canvas::ForceUpdateCanvases();
    const int first = tree.counting->layouts;
    // A counter stuck at zero would let the equality at the end pass without proving anything.
    ASSERT_GT(first, 0);
    const auto laidOut = tree.Snapshot();

    for (int i = 0; i < 3; ++i) {
        player.Step(1.0 / 60);
        (void)CollectGraphicsInDrawOrder();
        EventSystem::RaycastAll({200, 400});
        tree.canvas->UpdateRoot();
        Canvas::ForceUpdateCanvases();
    }
    // Writes of the values already there, and reads that bring positions up to date.
    tree.rows[0]->SetSizeDelta(tree.rows[0]->sizeDelta());
    // A new spacing would count as a setting and could lay out every canvas, so this write checks
    // that an equal value is recognised.
    tree.group->spacing = tree.group->spacing.get();
    tree.label->SetText("one line");
    tree.rows[1]->gameObject()->SetActive(true);
    // The rows were created first, so rows[2] already has index 2, ahead of the label at 3.
    tree.rows[2]->transform()->SetSiblingIndex(2);
    (void)tree.cells[3]->GetWorldCorners();
    Canvas::ForceUpdateCanvases();

    // The counter catches a needless layout of the other canvas; the snapshot catches any drift in
    // the first.
    EXPECT_EQ(tree.counting->layouts, first);
    EXPECT_EQ(tree.Snapshot(), laidOut);
}

// After any change of what a layout reads, the next draw, raycast or fit shows the same tree as a
// full layout from scratch would, and not the tree from before the change.
TEST_F(CanvasLayoutTest, AChangeAfterALayoutIsSeenByTheNextDrawRaycastOrFit) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        // Set for changes that may lay out every canvas, which skips the check that the other
        // canvas stayed untouched. It does not demand that the other canvas is laid out.
        bool everyCanvas = false;
    };
    const std::vector<Case> cases = {
        {"panel anchor",
         [](Tree& t) {
             // Halves the panel's width, which also moves the area, as that hangs on the panel's
             // right edge.
             t.panel->SetAnchorMax({0.5f, 1});
         }},
        {"column size",
         [](Tree& t) {
             t.column->SetSizeDelta({200, 0});
         }},
        {"column pivot",
         [](Tree& t) {
             t.column->SetPivot({0.5f, 0.5f});
         }},
        {"panel offset",
         [](Tree& t) {
             // Moves only the lower left corner, so the panel loses 30 in width and 40 in height.
             t.panel->SetOffsetMin({30, 40});
         }},
        {"area size with anchors",
         [](Tree& t) { t.area->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 90); }},
        {"area inset from an edge",
         [](Tree& t) { t.area->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 150); }},
        {"row moved by hand",
         [](Tree& t) {
             // The group owns the row's position, so the next layout has to put the row back.
             t.rows[1]->transform()->SetLocalPosition({7, 7, 0});
         }},
        {"row moved in the world",
         [](Tree& t) {
             t.rows[1]->transform()->SetPosition({1, 2, 0});
         }},
        {"row added",
         [](Tree& t) {
             // Adding the row concerns one canvas, but writing preferredHeight is a setting, as in
             // "element height", hence the flag.
             Child(t.column->gameObject(), "added", {})
                 ->gameObject()
                 ->AddComponent<LayoutElement>()
                 ->preferredHeight = 25;
         },
         true},
        {"row removed", [](Tree& t) { Object::DestroyImmediate(t.rows[0]->gameObject()); }},
        {"row taken out", [](Tree& t) { t.rows[0]->transform()->SetParent(t.panel->transform(), false); }},
        {"row moved to the grid",
         [](Tree& t) { t.rows[2]->transform()->SetParent(t.area->transform(), false); }},
        {"row reordered", [](Tree& t) { t.rows[2]->transform()->SetAsFirstSibling(); }},
        {"row deactivated", [](Tree& t) { t.rows[1]->gameObject()->SetActive(false); }},
        {"cell deactivated", [](Tree& t) { t.cells[0]->gameObject()->SetActive(false); }},
        {"plain child added to the grid", [](Tree& t) { GameObject::Create("plain", t.area->transform()); }},
        {"element added",
         [](Tree& t) { t.label->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 90; }, true},
        {"element removed", [](Tree& t) { Object::DestroyImmediate(t.elements[1]); }},
        {"element disabled", [](Tree& t) { t.elements[0]->SetEnabled(false); }},
        {"element height", [](Tree& t) { t.elements[0]->preferredHeight = 70; }, true},
        {"element ignores layout", [](Tree& t) { t.elements[2]->ignoreLayout = true; }, true},
        {"group spacing", [](Tree& t) { t.group->spacing = 6; }, true},
        {"group padding",
         [](Tree& t) {
             t.group->padding = {4, 5, 6, 7};
         },
         true},
        {"group alignment",
         [](Tree& t) {
             // Rows expanded to the full width leave no room to align in, so expansion goes off
             // first.
             t.group->childForceExpandWidth = false;
             t.group->childAlignment = TextAnchor::UpperRight;
         },
         true},
        {"group reversed", [](Tree& t) { t.group->reverseArrangement = true; }, true},
        {"group disabled",
         [](Tree& t) {
             t.group->SetEnabled(false);
             // Written after the group is off, so the group does not overwrite the size.
             t.rows[0]->SetSizeDelta({5, 5});
         }},
        {"fitter mode", [](Tree& t) { t.fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize; },
         true},
        {"grid cell size",
         [](Tree& t) {
             // Only three 60-wide cells fit in 200, so the fourth wraps to a second row.
             t.grid->cellSize = {60, 30};
         },
         true},
        {"grid spacing",
         [](Tree& t) {
             // The four cells now need 4 * 40 + 3 * 5 = 175 of the 200, so they stay in one row
             // but move apart.
             t.grid->spacing = {5, 5};
         },
         true},
        {"grid constraint",
         [](Tree& t) {
             t.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             t.grid->constraintCount = 1;
         },
         true},
        {"grid corner", [](Tree& t) { t.grid->startCorner = GridLayoutGroup::Corner::LowerRight; }, true},
        {"label text", [](Tree& t) { t.label->SetText("two\nlines"); }},
        {"label font size", [](Tree& t) { t.label->SetFontSize(30); }},
        {"label line spacing", [](Tree& t) { t.label->SetLineSpacing(2); }},
        {"screen size", [](Tree&) { Screen::SetResolution(500, 700); }, true},
        {"canvas scale", [](Tree& t) { t.canvas->SetScaleFactor(2); }},
        {"canvas scaler",
         [](Tree& t) {
             auto* scaler = t.canvas->gameObject()->AddComponent<CanvasScaler>();
             scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             // The 400 by 800 screen is twice the reference on both axes, so the scale becomes 2
             // whichever axis it is matched to.
             scaler->SetReferenceResolution({200, 400});
         }},
    };
    struct Trigger {
        const char* name;
        std::function<void(Tree&, Player&)> run;
    };
    // Three separate ways into the layout; each must notice a pending change by itself, without a
    // forced update before it.
    const std::vector<Trigger> triggers = {
        {"draw", [](Tree&, Player&) { (void)CollectGraphicsInDrawOrder(); }},
        {"raycast",
         [](Tree&, Player&) {
             EventSystem::RaycastAll({10, 10});
         }},
        {"fit", [](Tree& t, Player&) { t.canvas->UpdateRoot(); }},
    };
    for (const Case& c : cases) {
        for (const Trigger& trigger : triggers) {
            SCOPED_TRACE(std::string(c.name) + " seen by a " + trigger.name);
            Tree tree;
            // Lays the tree out before the change, so the trigger meets a finished layout that has
            // gone stale and not one that was never made.
            Canvas::ForceUpdateCanvases();
            const int otherLayouts = tree.counting->layouts;

            c.change(tree);
            // Taken before any trigger, this shows the tree as the change alone left it; it must
            // differ from the full layout, or the case could pass with no layout at all.
            const auto unlaid = tree.Snapshot();
            trigger.run(tree, player);
            const auto seen = tree.Snapshot();
            // Rebuilds from the root whatever the trigger did, which gives the expected tree
            // without listing positions by hand.
            LayoutRebuilder::RebuildLayout(*RectTransform::Of(tree.canvas->gameObject()));
            const auto full = tree.Snapshot();
            EXPECT_EQ(seen, full);
            EXPECT_NE(unlaid, full) << "left unlaid, the change would look right: the case shows no fault";
            // Another canvas lays out again only for a setting, which names no object.
            if (!c.everyCanvas) {
                // The baseline dates from before the change, so the count covers the first run of
                // the trigger as well as this repeat.
                trigger.run(tree, player);
                EXPECT_EQ(tree.counting->layouts, otherLayouts);
            }
            // The screen size is shared state that outlives the tree, and "screen size" changes
            // it.
            Screen::SetResolution(400, 800);
        }
    }
}

} // namespace

} // namespace CanvasLayoutTest
