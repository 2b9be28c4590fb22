/*
 * Builds small boards from element records given as JSON text and reads back the states their
 * pieces end up with. One test gives the same footprint and facing under two sets of key names and
 * expects the same result on the grid; the other gives out-of-range or mistyped values and expects
 * the board not to become ready. In each round the log capture is created before the board, so it
 * also hears what is logged while the board is built.
 */
#include "board/rules/element_support/RotatableCellLayout.h"
#include "board/rules/watering_can/WateringCan.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace NestElementRecordsTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;
using Sollery::BoardEngine::RotatableCellLayoutState;

// Older levels spell the footprint "w" and "h" and the facing "r".
TEST(NestElementRecords, LevelsSetTheCanAndTheTurnedFootprint) {
    for (const char* layoutRecord : {R"([{"_type_":"RotatableCellLayoutState","s":{"x":2,"y":1},"cr":3}])",
                                     R"([{"_type_":"RotatableCellLayoutState","w":2,"h":1,"r":3}])"}) {
        SCOPED_TRACE(layoutRecord);
        TestSupport::LogCapture log;
        ElementBoard b({"...W", "R...", "...."}, {{'W', {"wc", R"([{"_type_":"WateringCanState","hp":5}])"}},
                                                  {'R', {"rtb", layoutRecord}}});
        ASSERT_TRUE(b.Ready());
        EXPECT_FALSE(log.Contains("unknown key"));
        EXPECT_EQ(b.At(3, 2)->GetState<WateringCanState>()->HitPoints(), 5);
        const auto* layout = b.At(0, 1)->GetState<RotatableCellLayoutState>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->Size, Coord(2, 1));
        EXPECT_EQ(layout->CurrentRotation, RotatableCellLayoutState::Rotation::Right);
        // Picture rows run from the top down, so R in the second of three rows stands at y 1. The
        // turned block covers (0, 1) and (0, 2); an unturned 2 x 1 would cover (1, 1) instead.
        EXPECT_EQ(b.At(0, 2), b.At(0, 1)) << "facing right, 2 x 1 stands 1 x 2";
        EXPECT_EQ(b.At(1, 1), nullptr);
    }
}

TEST(NestElementRecords, HostileRecordsRefuseTheLevelWithALoggedError) {
    const std::pair<const char*, const char*> records[] = {
        {"wc", R"([{"_type_":"WateringCanState","hp":-1}])"},
        {"wc", R"([{"_type_":"WateringCanState","hp":1001}])"},
        {"wc", R"([{"_type_":"WateringCanState","hp":"three"}])"},
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","cr":4}])"},
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","cr":-1}])"},
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","s":{"x":0,"y":1}}])"},
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","s":{"y":21}}])"},
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","s":2}])"},
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","cr":1.5}])"},
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","w":0}])"},
        {"rtb", R"([{"_type_":"RotatableCellLayoutState","r":4}])"},
    };
    for (const auto& [id, record] : records) {
        TestSupport::LogCapture log;
        ElementBoard b({"A.", ".."}, {{'A', {id, record}}});
        // Each record gets its own capture, so an error logged for an earlier record cannot
        // satisfy the check for this one.
        EXPECT_FALSE(b.Ready()) << record;
        EXPECT_FALSE(log.Errors().empty()) << record;
    }
}

} // namespace
} // namespace NestElementRecordsTest
