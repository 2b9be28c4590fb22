/*
 * Checks how a view part's relative z is built from cell, layer and detail offsets, and when the
 * detail offsets are small enough not to disturb the board's own order. The static depth functions
 * do the arithmetic, and an entry stores the same inputs and must give the same result. A
 * validator component holds a list of entries and looks them up by target.
 */
#include "board/visuals/draw_order/VisualOrder.h"

#include "board/visuals/board/VisualBoardSettings.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace VisualOrderTest {
namespace {

using namespace BoardEngine;

TEST(VisualOrderTest, RelativeDepthAddsWholeStepsAndDetailSlotsDrawInFront) {
    VisualBoardSettings settings; // 0.1 per row, 0.1 per column, -0.01 per layer
    // The parts simply add up, and one detail slot is worth -0.0005. The last case gives -0.1 for
    // the column, 0.1 for the row, 0.02 for two layers back and -0.0045 for nine slots forward,
    // which makes 0.0155.
    const struct {
        Coord cells;
        std::int32_t layers;
        std::int32_t detail;
        float z;
    } cases[] = {{{0, 0}, 0, 0, 0.0f},     {{1, 0}, 0, 0, 0.1f},    {{0, 2}, 0, 0, 0.2f},
                 {{0, 0}, 3, 0, -0.03f},   {{0, 0}, 0, 4, -0.002f}, {{0, 0}, 0, -9, 0.0045f},
                 {{-1, 1}, -2, 9, 0.0155f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(VisualOrderDepth::ResolveRelativeZ(settings, c.cells, c.layers, c.detail), c.z, 1e-6f)
            << c.cells.x << "," << c.cells.y << " layers " << c.layers << " detail " << c.detail;
        VisualOrderEntry entry;
        entry.SetCellOffset(c.cells);
        entry.SetBoardLayerOffset(c.layers);
        entry.SetDetailFrontness(c.detail);
        // Compared exactly and not within a tolerance: an entry has to go through the same
        // arithmetic as the static function, or equal offsets could sort differently.
        EXPECT_EQ(entry.ResolveRelativeZ(settings),
                  VisualOrderDepth::ResolveRelativeZ(settings.zOffsetPerTile, settings.xOffsetPerTile,
                                                     settings.zOffsetPerLayer, c.cells, c.layers, c.detail));
    }
    // Rows and columns are told apart when their steps differ.
    EXPECT_NEAR(VisualOrderDepth::ResolveRelativeZ(0.2f, 0.05f, -0.01f, {1, 1}, 0, 0), 0.25f, 1e-6f);
}

TEST(VisualOrderTest, DetailSlotsStayWithinNineEitherSide) {
    for (const auto& [slot, valid] : std::initializer_list<std::pair<int, bool>>{
             {0, true}, {9, true}, {-9, true}, {10, false}, {-10, false}})
        EXPECT_EQ(VisualOrderDepth::IsDetailSlotValid(slot), valid) << slot;
}

TEST(VisualOrderTest, TheDetailRangeIsSafeOnlyBelowEveryBoardStep) {
    // Slots from -9 to 9 span 18 times 0.0005, which is 0.009. A board step must be larger than
    // that, or a part at one end of the range would reach the depth of a neighbour's part at the
    // other end. Hence 0.0091 passes and 0.009 does not. Signs are ignored when the smallest step
    // is picked, and a step of 0 fails.
    const struct {
        float tile, column, layer;
        float smallest;
        bool safe;
    } cases[] = {{0.1f, 0.1f, -0.01f, 0.01f, true},      {0.1f, 0.009f, 0.5f, 0.009f, false},
                 {0.1f, 0.1f, 0.0091f, 0.0091f, true},   {-0.009f, 0.1f, 0.1f, 0.009f, false},
                 {0.1f, -0.0091f, -0.2f, 0.0091f, true}, {0.0f, 0.1f, 0.1f, 0.0f, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(VisualOrderDepth::GetSmallestBoardStep(c.tile, c.column, c.layer), c.smallest);
        EXPECT_EQ(VisualOrderDepth::IsDetailRangeSafe(c.tile, c.column, c.layer), c.safe)
            << c.tile << " " << c.column << " " << c.layer;
    }
    VisualBoardSettings settings;
    // By default the layer step of 0.01 is the smallest, just above the 0.009 span.
    EXPECT_TRUE(VisualOrderDepth::IsDetailRangeSafe(settings));
    settings.zOffsetPerLayer = -0.005f;
    EXPECT_EQ(VisualOrderDepth::GetSmallestBoardStep(settings), 0.005f);
    EXPECT_FALSE(VisualOrderDepth::IsDetailRangeSafe(settings));
}

TEST(VisualOrderTest, FindEntryGivesTheFirstEntryOfATarget) {
    Engine::Player player;
    Engine::GameObject* view = Engine::GameObject::Create("View");
    Engine::GameObject* icon = Engine::GameObject::Create("Icon");
    Engine::GameObject* shadow = Engine::GameObject::Create("Shadow");
    auto* validator = view->AddComponent<VisualOrderValidator>();
    const auto entry = [](Engine::GameObject* target, std::int32_t detail, VisualOrderEntryMode mode) {
        VisualOrderEntry e;
        e.SetTarget(target->transform());
        e.SetDetailFrontness(detail);
        e.SetMode(mode);
        return e;
    };
    // The icon is listed twice with different details, so the lookup has to settle which entry
    // wins.
    validator->Entries() = {entry(icon, 2, VisualOrderEntryMode::Managed),
                            entry(shadow, -1, VisualOrderEntryMode::Exception),
                            entry(icon, 5, VisualOrderEntryMode::Managed)};
    const VisualOrderEntry* found = validator->FindEntry(icon->transform());
    ASSERT_NE(found, nullptr);
    // The address is compared, since the result points into the validator's own list and is not a
    // copy.
    EXPECT_EQ(found, &validator->Entries()[0]);
    EXPECT_TRUE(found->IsManaged());
    EXPECT_FALSE(validator->FindEntry(shadow->transform())->IsManaged());
    // A transform without an entry and a null target both give null, so callers must check before
    // using the result.
    EXPECT_EQ(validator->FindEntry(view->transform()), nullptr);
    EXPECT_EQ(validator->FindEntry(nullptr), nullptr);
    Engine::Object::DestroyImmediate(icon);
    Engine::Object::DestroyImmediate(shadow);
    Engine::Object::DestroyImmediate(view);
}

} // namespace
} // namespace VisualOrderTest
