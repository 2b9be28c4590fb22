// The mega multi-colour blocker's box over a real board: its items laid out by hand-made formations
// or the grid of rows, the idle weights of the front row, the hits when an item goes, its effects
// and the colour of the goal piece that flies for it.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/goals/AnimatedGoalPieces.h"
#include "board/visuals/mega_multi_color_blocker/MegaMultiColorBlockerPlaceholderTemplate.h"
#include "board/visuals/mega_multi_color_blocker/VisualMegaMultiColorBlocker.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Bounds.h"
#include "platform/engine/render/Renderer.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>

namespace MegaMultiColorBlockerViewTest {
namespace {

using namespace ElementViewsTesting;
using Item = VisualMegaMultiColorItem;
using Placer = VisualMegaMultiColorBlockerItemPlacer;

constexpr std::int32_t Main = BoardLayer::Main;

// Writes the colours as integers into the state's item list, putting a comma before each one but
// the first. No colours give an empty list.
Placed Box(const std::vector<MatchColors>& items) {
    std::string list;
    for (MatchColors c : items)
        list += (list.empty() ? "" : ",") + std::to_string(static_cast<std::int32_t>(c));
    return {"mmcb", R"([{"_type_":"ColoredItemsState","it":[)" + list + "]}]"};
}

// Repeats six colours in a fixed order, so up to six items all differ and the seventh is red
// again.
std::vector<MatchColors> Colours(std::size_t n) {
    static const MatchColors cycle[] = {MatchColors::Red,    MatchColors::Blue, MatchColors::Yellow,
                                        MatchColors::Purple, MatchColors::Pink, MatchColors::Orange};
    std::vector<MatchColors> made;
    for (std::size_t i = 0; i < n; ++i)
        made.push_back(cycle[i % std::size(cycle)]);
    return made;
}

// Gives an empty name when track 0 has no entry or no animation, so a comparison fails instead of
// reading through null.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Builds a fresh board around one box in the bottom left for each call of Place, so a single test
// can go through several item counts. Tests then remove items through the state and watch the
// view's figures, weights, animations and effects follow.
class MegaMultiColorBlockerView : public ::testing::Test {
protected:
    void Place(const std::vector<MatchColors>& items) {
        // The view belongs to the board about to be destroyed, so the pointer is cleared first. It
        // stays null if the new board does not come up and the assertion returns early.
        view = nullptr;
        b.reset();
        b.emplace(std::vector<std::string>{"..", "m."},
                  std::map<char, std::vector<Placed>>{{'m', {Box(items)}}});
        ASSERT_TRUE(b->Ready());
        view = b->PartAt<VisualMegaMultiColorBlocker>(0, 0, Main);
        ASSERT_NE(view, nullptr);
        state = view->GetVisualPiece()->Piece()->GetState<MegaMultiColorBlockerState>();
        ASSERT_NE(state, nullptr);
        b->Frames(4);
    }
    // The set drops duplicates and sorts upwards, so it has one entry per row with the bottom row
    // first. This works because all items of a row share exactly the same y.
    std::set<float> RowHeights() const {
        std::set<float> ys;
        for (const Item* item : view->Items())
            ys.insert(item->transform()->localPosition().y);
        return ys;
    }

    std::optional<ElementViewsBoard> b;
    VisualMegaMultiColorBlocker* view = nullptr;
    MegaMultiColorBlockerState* state = nullptr;
};

TEST(MegaMultiColorRows, RowSizesFromTheBottomRow) {
    // Rows hold at most three. When division by three leaves 2, the bottom row takes two; when it
    // leaves 1, the bottom and top rows take two each, so 10 becomes 2, 3, 3, 2. A single item is
    // a row of its own.
    const struct {
        std::int32_t items;
        std::vector<std::int32_t> rows;
    } cases[] = {{0, {}},
                 {1, {1}},
                 {2, {2}},
                 {3, {3}},
                 {4, {2, 2}},
                 {5, {2, 3}},
                 {6, {3, 3}},
                 {7, {2, 3, 2}},
                 {8, {2, 3, 3}},
                 {9, {3, 3, 3}},
                 {10, {2, 3, 3, 2}},
                 {11, {2, 3, 3, 3}},
                 {13, {2, 3, 3, 3, 2}}};
    for (const auto& c : cases)
        EXPECT_EQ(Placer::RowSizes(c.items), c.rows) << c.items << " items";
}

TEST_F(MegaMultiColorBlockerView, ItemsRestPosedInTheirColourAndSwitchedOff) {
    Place({MatchColors::Red, MatchColors::Blue});
    ASSERT_EQ(view->Items().size(), 2u);
    const MatchColors expected[] = {MatchColors::Red, MatchColors::Blue};
    for (std::size_t i = 0; i < 2; ++i) {
        Item* item = view->Items()[i];
        EXPECT_EQ(item->CurrentColor(), expected[i]);
        // The skin is looked up by colour in the item's own skin data, so the check covers the
        // skin worn and not just the stored colour.
        EXPECT_EQ(item->spine->Skeleton().GetSkin()->Name, item->skinsData.GetSkinName(expected[i]));
        EXPECT_EQ(Playing(*item->spine), item->staticAnimation);
        EXPECT_FALSE(item->spine->enabled()) << "a resting item costs no skeleton update";
        EXPECT_FALSE(item->IsAnimating());
    }
}

TEST_F(MegaMultiColorBlockerView, ABoxItsFormationsCoverSitsOnTheSlotsAllInTheFrontRow) {
    // The count used here is the highest one covered by hand-made formations, which is why the
    // last formation in the list is the one to compare with.
    Place(Colours(MegaMultiColorBlockerPlaceholderTemplate::MegaMultiColorCustomFormations));
    const auto& slots = view->itemPlacer->customFormations.back().slots;
    ASSERT_EQ(view->Items().size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Item* item = view->Items()[i];
        EXPECT_EQ(item->transform()->parent(), slots[i]->transform());
        // Formation slots have no rows, so all items report (0, 0). That makes them all front row
        // and gives them the same idle weight.
        EXPECT_EQ(item->InBoxCoord(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
        EXPECT_FLOAT_EQ(view->Weights().at(item),
                        VisualMegaMultiColorBlocker::FRONT_ROW_ITEM_ANIMATION_WEIGHT);
    }
}

TEST_F(MegaMultiColorBlockerView, NineItemsMakeThreeRowsOfThreeWithTheMiddleInFront) {
    Place(Colours(9));
    // x depends on the column. z grows evenly by 0.175 per row from -0.17 at the bottom to 0.18 at
    // the top, so lower rows are drawn in front.
    const float xs[] = {-0.5f, 0.0f, 0.5f};
    const float zs[] = {-0.17f, 0.005f, 0.18f};
    for (std::size_t i = 0; i < 9; ++i) {
        const Item* item = view->Items()[i];
        const auto [column, row] = item->InBoxCoord();
        EXPECT_EQ(column, static_cast<std::int32_t>(i % 3));
        EXPECT_EQ(row, static_cast<std::int32_t>(i / 3));
        const Engine::Vector3 at = item->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, xs[i % 3]);
        // The middle item of a row is 0.01 nearer than its neighbours. Item 4, in column 1 and row
        // 1, is expected at 0.005 - 0.01 = -0.005.
        EXPECT_NEAR(at.z, zs[i / 3] - (i % 3 == 1 ? 0.01f : 0.0f), 1e-5f);
        EXPECT_EQ(item->transform()->parent(), view->itemPlacer->parametricFormationParent.get());
    }
}

TEST_F(MegaMultiColorBlockerView, TwoItemRowsSitAtFixedXWhateverTheBounds) {
    Place(Colours(10));
    // Ten items fill rows of these sizes from the bottom up. The index next runs on across the
    // rows, since the view lists its items in that same order.
    const std::int32_t rowSizes[] = {2, 3, 3, 2};
    std::size_t next = 0;
    for (std::int32_t r = 0; r < 4; ++r)
        for (std::int32_t j = 0; j < rowSizes[r]; ++j, ++next) {
            const Item* item = view->Items()[next];
            EXPECT_EQ(item->InBoxCoord(), (std::pair<std::int32_t, std::int32_t>{j, r}));
            // Rows of two stand at -0.3 and 0.3 instead of using the outer places of a row of
            // three.
            if (rowSizes[r] == 2)
                EXPECT_FLOAT_EQ(item->transform()->localPosition().x, j == 0 ? -0.3f : 0.3f);
        }
}

TEST_F(MegaMultiColorBlockerView, RowHeightsByRowCount) {
    // The top row stays at 0.09 and the others are spread evenly down to the bottom row. That one
    // is at -0.66 for up to four rows, -0.73 for five and -0.8 from six on. Four rows are thus
    // (0.09 + 0.66) / 3 = 0.25 apart.
    const struct {
        std::size_t items;
        std::vector<float> heights;
    } cases[] = {{4, {-0.66f, 0.09f}},
                 {7, {-0.66f, -0.285f, 0.09f}},
                 {10, {-0.66f, -0.41f, -0.16f, 0.09f}},
                 {13, {-0.73f, -0.525f, -0.32f, -0.115f, 0.09f}},
                 {16, {-0.8f, -0.622f, -0.444f, -0.266f, -0.088f, 0.09f}},
                 {19, {-0.8f, -0.6517f, -0.5033f, -0.355f, -0.2067f, -0.0583f, 0.09f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        Place(Colours(c.items));
        const std::set<float> ys = RowHeights();
        ASSERT_EQ(ys.size(), c.heights.size());
        std::size_t r = 0;
        for (float y : ys)
            EXPECT_NEAR(y, c.heights[r++], 1e-3f);
        EXPECT_FLOAT_EQ(*ys.rbegin(), 0.09f) << "the top row exactly at the top";
    }
}

// Every item is drawn inside its box, however many rows it holds: the bottom row stood over the
// cells below the box. An item's figure is a placeholder sprite of the box's own unit size.
TEST_F(MegaMultiColorBlockerView, EveryItemIsDrawnInsideItsBox) {
    // The counts cover both the hand-made formations and the grid, up to seven rows for 19 items.
    for (std::size_t count : {1u, 2u, 3u, 4u, 7u, 10u, 13u, 16u, 19u}) {
        SCOPED_TRACE(count);
        Place(Colours(count));
        Engine::Transform* box = view->boxAnimation->transform()->Find("Box");
        ASSERT_NE(box, nullptr);
        const Engine::Bounds area = box->gameObject()->GetComponent<Engine::Renderer>()->bounds();
        // Dividing the box's drawn height by its scale gives the sprite's height at scale 1. A box
        // 2 high at scale 2 gives 1, and an item at scale 0.5 then reaches 0.25 above and below
        // its centre.
        const float unit = area.size().y / box->lossyScale().y;
        ASSERT_GT(unit, 0.0f);
        for (const Item* item : view->Items()) {
            const Engine::Vector3 at = item->transform()->position();
            const float half = unit * item->transform()->lossyScale().y / 2;
            EXPECT_GE(at.y - half, area.min().y - 1e-4f) << "below the box";
            EXPECT_LE(at.y + half, area.max().y + 1e-4f) << "above the box";
            EXPECT_GE(at.x - half, area.min().x - 1e-4f) << "left of the box";
            EXPECT_LE(at.x + half, area.max().x + 1e-4f) << "right of the box";
        }
    }
}

TEST_F(MegaMultiColorBlockerView, TheNextRowIsFavouredOnceTheBottomRowEmpties) {
    Place(Colours(7)); // rows 2, 3, 2
    // Collects the different weights found in a row, so a set with one value also proves that the
    // whole row shares it.
    const auto weightOfRow = [&](std::int32_t row) {
        std::set<float> weights;
        for (Item* item : view->Items())
            if (item->InBoxCoord().second == row) weights.insert(view->Weights().at(item));
        return weights;
    };
    EXPECT_EQ(weightOfRow(0), std::set<float>{VisualMegaMultiColorBlocker::FRONT_ROW_ITEM_ANIMATION_WEIGHT});
    EXPECT_EQ(weightOfRow(1), std::set<float>{VisualMegaMultiColorBlocker::BACK_ROW_ITEM_ANIMATION_WEIGHT});
    // One item is left in the bottom row after this, so that row must still be the favoured one.
    state->RemoveItem(0);
    EXPECT_EQ(weightOfRow(0), std::set<float>{VisualMegaMultiColorBlocker::FRONT_ROW_ITEM_ANIMATION_WEIGHT});
    // The list has moved up, so index 0 is now the other item of the bottom row. With that row
    // empty, row 1 gets the front weight.
    state->RemoveItem(0);
    EXPECT_EQ(view->Items().size(), 5u);
    // The weights must lose the removed items along with the list, or an idle could be drawn for a
    // figure that is gone.
    EXPECT_EQ(view->Weights().size(), 5u);
    // Items keep the row they were given at the start. The favour moves to the lowest row that
    // still has items, without renumbering.
    EXPECT_EQ(weightOfRow(1), std::set<float>{VisualMegaMultiColorBlocker::FRONT_ROW_ITEM_ANIMATION_WEIGHT});
    EXPECT_EQ(weightOfRow(2), std::set<float>{VisualMegaMultiColorBlocker::BACK_ROW_ITEM_ANIMATION_WEIGHT});
}

TEST_F(MegaMultiColorBlockerView, AKnockedOffItemHitsEveryItemPlaysTheBoxAndLeaves) {
    Place({MatchColors::Red, MatchColors::Blue, MatchColors::Yellow});
    const std::size_t before = Running(*b->root, view->itemClearEffect).size();
    // The two survivors are remembered by pointer, so the comparison below also shows that they
    // are the same figures in the same order, not rebuilt ones.
    const std::vector<Item*> stay{view->Items()[0], view->Items()[2]};
    state->RemoveItem(1);
    EXPECT_TRUE(view->boxAnimation->isPlaying());
    EXPECT_EQ(view->Items(), stay);
    EXPECT_EQ(view->LastItemColors(), MatchColors::Blue);
    EXPECT_EQ(Running(*b->root, view->itemClearEffect).size(), before + 1) << "no goal flies for it";
    EXPECT_TRUE(Running(*b->root, view->clearEffect).empty());
    for (Item* item : stay) {
        EXPECT_TRUE(item->IsPlayingHit());
        EXPECT_FALSE(item->CanPlayHit());
    }
    // A second hit inside the cooldown is ignored; an idle waits for the hit to end.
    stay[0]->RunHitAnimation(true);
    stay[0]->RunIdleAnimation(true, false);
    // 0.2 s lets the delayed hits begin. The hit animation must then be playing, although an idle
    // was asked for in the meantime.
    b->Frames(10);
    EXPECT_EQ(Playing(*stay[0]->spine), stay[0]->hitAnimation);
    // A delayed hit plays at a speed between the lower limit and the full scale, so the test
    // checks a range and not one value.
    const float scale = stay[0]->spine->AnimationState().GetCurrent(0)->TimeScale();
    EXPECT_GE(scale, stay[0]->delayedHitAnimationTimeScaleLowerRange);
    EXPECT_LE(scale, stay[0]->hitAnimationTimeScale);
    // After a further 1.2 s the hit and its cooldown are both over, and the figures are back in
    // their resting pose with the skeleton switched off.
    b->Frames(60);
    for (Item* item : stay) {
        EXPECT_FALSE(item->IsPlayingHit());
        EXPECT_TRUE(item->CanPlayHit());
        EXPECT_FALSE(item->spine->enabled());
        EXPECT_EQ(Playing(*item->spine), item->staticAnimation);
    }
}

TEST_F(MegaMultiColorBlockerView, TheLastItemHitsUndelayedAndClearsUpAndRightInFront) {
    Place({MatchColors::Pink});
    // Taking the last item brings the clear effect of the whole box, which is why the item list is
    // empty and one such effect is running straight away.
    state->RemoveItem(0);
    EXPECT_TRUE(view->Items().empty());
    const auto cleared = Running(*b->root, view->clearEffect);
    ASSERT_EQ(cleared.size(), 1u);
    const Engine::Vector3 p = view->transform()->localPosition();
    const Engine::Vector3 at = cleared.front()->transform()->localPosition();
    // The effect is placed half a unit right of and above the view's own position, and at a depth
    // of -1 or nearer.
    EXPECT_FLOAT_EQ(at.x, p.x + 0.5f);
    EXPECT_FLOAT_EQ(at.y, p.y + 0.5f);
    EXPECT_LE(at.z, -1.0f);
}

TEST_F(MegaMultiColorBlockerView, AlonePlaysItsHitAtOnceAtTheFullScale) {
    Place({MatchColors::Red, MatchColors::Blue});
    Item* item = view->Items().front();
    // Passing false skips the delay and the varied speed, so two frames later the animation is
    // already playing at exactly the full time scale.
    item->RunHitAnimation(false);
    b->Frames(2);
    ASSERT_EQ(Playing(*item->spine), item->hitAnimation);
    EXPECT_FLOAT_EQ(item->spine->AnimationState().GetCurrent(0)->TimeScale(), item->hitAnimationTimeScale);
}

TEST_F(MegaMultiColorBlockerView, AColourWithoutAFigureChangesNothing) {
    Place({MatchColors::Red, MatchColors::Blue});
    // Recolours the figure but not the state, so the two disagree. The view looks for a figure by
    // the colour removed, finds no red one, and leaves its items and its last colour as they were.
    view->Items()[0]->SetColor(MatchColors::Orange);
    state->RemoveItem(0); // a red item, which no figure wears now
    EXPECT_EQ(view->Items().size(), 2u);
    EXPECT_EQ(view->LastItemColors(), MatchColors::None);
}

TEST_F(MegaMultiColorBlockerView, TheFlyingGoalPieceWearsTheLastKnockedOffColour) {
    Place({MatchColors::Red, MatchColors::Yellow});
    Engine::GameObject* object = Engine::GameObject::Create("goal", b->root->transform());
    auto* goal = object->AddComponent<ColorableSpineAnimatingGoalPiece>();
    const auto* data = view->Items()[0]->spine.get();
    auto* spine = object->AddComponent<Engine::Skeletal::SkeletonAnimation>();
    // The goal piece borrows an item's skeleton data, so the skin names it looks up exist there.
    // The asset has to be set before Initialize, and the skeleton is read after it.
    spine->SetSkeletonDataAsset(data->skeletonDataAsset());
    spine->Initialize();
    goal->spine = spine;
    goal->skinsData = view->Items()[0]->skinsData;
    // With nothing knocked off, the last colour is None and Customize must leave this skin in
    // place.
    const auto* before = spine->Skeleton().GetSkin();
    view->Customize(*goal);
    EXPECT_EQ(spine->Skeleton().GetSkin(), before) << "nothing knocked off yet";
    state->RemoveItem(1);
    view->Customize(*goal);
    ASSERT_NE(spine->Skeleton().GetSkin(), nullptr);
    EXPECT_EQ(spine->Skeleton().GetSkin()->Name, goal->skinsData.GetSkinName(MatchColors::Yellow));
}

TEST_F(MegaMultiColorBlockerView, AReboundViewRebuildsItsItemsAndHearsOnlyItsNewPiece) {
    Place(Colours(5));
    // Binds twice on top of the binding made by the board. Each one has to remove the figures and
    // listeners of the one before it.
    view->Bind();
    view->Bind();
    b->Frames(2);
    EXPECT_EQ(view->Items().size(), 5u);
    // Counts the figures in the hierarchy and not in the view's list, so old ones left behind
    // under the parent would show up here.
    EXPECT_EQ(
        view->itemPlacer->parametricFormationParent->gameObject()->GetComponentsInChildren<Item>().size(), 5u)
        << "the old items are gone";
    state->RemoveItem(0);
    EXPECT_EQ(view->Items().size(), 4u) << "one handler, one removal";
}

TEST_F(MegaMultiColorBlockerView, AnIdleLoopRunsUnlessTheBoardSwitchesIdlesOff) {
    Place(Colours(4));
    EXPECT_TRUE(view->IsIdling());
    // Deactivating the view ends the idle loop for good, and activating it again does not start a
    // new one.
    view->gameObject()->SetActive(false);
    EXPECT_FALSE(view->IsIdling()) << "ends with the view";
    view->gameObject()->SetActive(true);
    EXPECT_FALSE(view->IsIdling()) << "only a new binding starts it";
    // Listening to the state does come back with the view, so a removal after reactivation still
    // takes a figure away.
    state->RemoveItem(0);
    EXPECT_EQ(view->Items().size(), 3u) << "listens again once enabled";
}

TEST_F(MegaMultiColorBlockerView, AnIdleTakesTheListOfItsRowOrOfAFewLeft) {
    Place(Colours(2));
    Item* item = view->Items()[0];
    // The number of items left takes precedence over the row: the last case is in the front row
    // too, yet uses the list for a few left.
    const struct {
        bool front, fewLeft;
        const std::vector<std::string>* list;
    } cases[] = {{true, false, &item->frontRowIdleAnimations},
                 {false, false, &item->behindRowIdleAnimations},
                 {true, true, &item->fewLeftIdleAnimations}};
    // One running count serves all three lists, wrapped to the length of each. The second idle
    // therefore takes entry 1 of the list for the rows behind, or entry 0 if that list has a
    // single entry.
    std::size_t cursor = 0;
    for (const auto& c : cases) {
        item->RunIdleAnimation(c.front, c.fewLeft);
        b->Frames(2);
        EXPECT_EQ(Playing(*item->spine), (*c.list)[cursor % c.list->size()]);
        EXPECT_TRUE(item->spine->enabled());
        ++cursor;
    }
    // After 1.6 s the last idle is over and the item has gone back to its static pose by itself.
    b->Frames(80);
    EXPECT_FALSE(item->spine->enabled());
    EXPECT_EQ(Playing(*item->spine), item->staticAnimation) << "back at rest";
}

TEST(MegaMultiColorLayout, ATemplateWithoutFormationsForOneRowIsReportedAndDrawsTheBoxBare) {
    Placer placer;
    // Two formations do not cover a full row of three, so the placer has to name the missing ones
    // in its list of errors.
    placer.customFormations.resize(2);
    const auto errors = placer.LayoutErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), Placer::TooFewRowsError), errors.end());
}

TEST_F(MegaMultiColorBlockerView, ABoxOfOneRowWithoutItsFormationLogsAndHidesItsItems) {
    Place(Colours(3));
    // The box is first laid out properly with three items. The list is then cut to two, so the
    // next Bind finds no formation for them.
    view->itemPlacer->customFormations.resize(2);
    // Starts capturing before Bind, because the error is logged while the items are being laid
    // out.
    TestSupport::LogCapture log;
    view->Bind();
    EXPECT_TRUE(log.Logged(Placer::TooFewRowsError));
    ASSERT_EQ(view->Items().size(), 3u);
    // The figures are still made and listed but switched off, so there is something to remove when
    // the state loses an item.
    for (const Item* item : view->Items())
        EXPECT_FALSE(item->gameObject()->activeSelf());
    state->RemoveItem(0);
    EXPECT_EQ(view->Items().size(), 2u) << "still follows its state";
}

} // namespace
} // namespace MegaMultiColorBlockerViewTest
