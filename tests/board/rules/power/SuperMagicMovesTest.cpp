/*
 * Tests how an event shifts a level's move count and how its state survives in a level recording.
 * In the first part a level's "smf" record supplies an offset, the adjustment system passes it on
 * when the event is active, and the moves tracker turns it into the final count. In the second
 * part the event becomes a custom record, is written to JSON, read back and used as an event
 * again. The adjustment system must load the level before the tracker does.
 */
#include "board/engine/level_data/LevelData.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/LevelRecorderSuperMagicEvent.h"
#include "board/engine/recorder/LevelRecording.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/SmfMovesAdjustmentSystem.h"
#include "tests/support/board/BoardScenario.h"

#include <gtest/gtest.h>
#include <optional>

namespace SuperMagicMovesTest {

using namespace BoardEngine;

// An event whose state is fixed at construction, so a case can switch it on or off without a
// schedule.
class FixedEvent final : public ISuperMagicEvent {
public:
    explicit FixedEvent(bool active) : active_(active) {}
    bool IsActive() const override { return active_; }

private:
    bool active_;
};

// Supplies a constant lower bound to the tracker in place of a computed one.
class MinimumOf final : public IMinimumMovesProvider {
public:
    explicit MinimumOf(std::int32_t value) : value_(value) {}
    std::int32_t GetMinimumMoves() const override { return value_; }

private:
    std::int32_t value_;
};

// One row of the table: what the level, the event and the attempt bring along, and the move count
// that must result.
struct SmfCase {
    const char* name;
    std::optional<bool> eventActive; // none: no event given
    // Needs movesOffset to be set as well, because the test reads the offset when it builds the
    // attempt's adjustment.
    bool attemptAlreadyHasSmf;
    std::optional<std::int32_t> movesOffset; // none: the level has no "smf" record
    std::int32_t levelMoves;
    std::int32_t expectedMoves;
};

class SmfMovesAdjustment : public ::testing::TestWithParam<SmfCase> {};

TEST_P(SmfMovesAdjustment, ShiftsTheLevelsMovesOnlyWhileTheEventIsOn) {
    const SmfCase& c = GetParam();
    BoardTest::ScenarioOptions options{.moves = c.levelMoves};
    // The fragment begins with a comma because it is added behind other members of a JSON object.
    // An offset of -3 gives ,"smf":{"_type_":"smf","smfo":-3}.
    if (c.movesOffset)
        options.extraSubData = R"(,"smf":{"_type_":"smf","smfo":)" + std::to_string(*c.movesOffset) + "}";
    BoardTest::BoardScenario s({"RR"}, options);
    if (c.movesOffset) {
        ASSERT_NE(s.level->FindSmfData(), nullptr) << "the level text's record is read";
        EXPECT_EQ(s.level->FindSmfData()->MovesOffset, *c.movesOffset);
    }

    // The bound of 5 matters for the case with 6 moves: 6 - 3 would be 3, and the tracker stops at
    // 5.
    MovesTracker tracker(*s.input, std::make_shared<MinimumOf>(5));
    if (c.attemptAlreadyHasSmf) {
        // The attempt's adjustment already carries the event's moves.
        auto adjustment = std::make_shared<MovesAdjustmentResult>();
        adjustment->TotalMovesAdjustment = *c.movesOffset;
        // The entry carries the key "smf", which marks the offset as already part of this attempt.
        adjustment->Adjustments.push_back({"smf", *c.movesOffset});
        tracker.AddMovesAdjustmentResult(adjustment);
    }
    // Stays null when the case gives no event, and the system must treat that like an inactive
    // one.
    std::shared_ptr<const ISuperMagicEvent> event;
    if (c.eventActive) event = std::make_shared<FixedEvent>(*c.eventActive);
    SmfMovesAdjustmentSystem system(event, tracker);
    // The assembly's order: this system loads before the tracker.
    system.LoadLevelData(*s.level);
    // The tracker settles the count here, so an offset handed over after this call would come too
    // late for it.
    tracker.LoadLevelData(*s.level);
    EXPECT_EQ(tracker.CurrentMoves(), c.expectedMoves);
}

// In the last case the attempt's own adjustment already takes 20 to 17; adding the level's offset
// again would give 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmfMovesAdjustment,
    ::testing::Values(SmfCase{"EventOnTakesThreeOfTwenty", true, false, -3, 20, 17},
                      SmfCase{"EventOnStopsAtTheMinimum", true, false, -3, 6, 5},
                      SmfCase{"EventOnAddsAPositiveOffset", true, false, 4, 20, 24},
                      SmfCase{"EventOffIgnoresTheRecord", false, false, -3, 20, 20},
                      SmfCase{"NoEventIsAnEventThatIsOff", std::nullopt, false, -3, 20, 20},
                      SmfCase{"EventOnWithoutRecordChangesNothing", true, false, std::nullopt, 20, 20},
                      SmfCase{"AnAttemptThatHasTheOffsetDoesNotGetItTwice", true, true, -3, 20, 17}),
    [](const ::testing::TestParamInfo<SmfCase>& info) { return std::string(info.param.name); });

// Follows the event through a full round trip: event, record, JSON text, parsed record, and
// finally the event system of a replay.
TEST(LevelRecorderSuperMagicEventTest, RecordingKeepsTheEventUnderSmeAndReplaysIt) {
    LevelRecordingTypes types = LevelRecordingTypes::BoardRecords();
    LevelRecorderSuperMagicEvent::RegisterRecord(
        types.CustomData); // the board's records have it already: repeatable
    const FixedEvent on(true);
    const InactiveSuperMagicEvent off;
    EXPECT_TRUE(LevelRecorderSuperMagicEvent::FromData(&on)->IsEnabled);
    EXPECT_FALSE(LevelRecorderSuperMagicEvent::FromData(&off)->IsEnabled);
    // A missing event is recorded as off, so callers need no check of their own before recording.
    EXPECT_FALSE(LevelRecorderSuperMagicEvent::FromData(nullptr)->IsEnabled);

    LevelRecording recording;
    // Stored under the key constant here and looked up as "sme" below, so the constant's value is
    // part of the saved format and must not change.
    recording.CustomData->insert_or_assign(LevelRecorderSuperMagicEvent::CUSTOM_DATA_KEY,
                                           LevelRecorderSuperMagicEvent::FromData(&on));
    const std::string text = LevelRecordingJson::Write(recording, types);
    // Pins the exact text, type tag and short flag name included, since stored recordings depend
    // on it.
    EXPECT_NE(text.find(R"("sme":{"_type_":"sme","ie":true})"), std::string::npos) << text;

    auto parsed = LevelRecordingJson::Read(text, types);
    ASSERT_TRUE(parsed);
    auto replayed = LevelRecordingUtility::GetCustomData<LevelRecorderSuperMagicEvent>(*parsed, "sme");
    ASSERT_NE(replayed, nullptr);
    // The record answers IsActive itself, which is why it can be passed on directly as an event.
    EXPECT_TRUE(replayed->IsActive());
    // A replay hands the record to the board as its event.
    EXPECT_TRUE(SuperMagicEventSystem(*replayed).IsSuperMagicEventActive());
    EXPECT_FALSE(SuperMagicEventSystem(off).IsSuperMagicEventActive());

    // A record without its flag reads as an event that was off.
    auto bare =
        LevelRecordingJson::Read(R"({"s":1,"fts":0.02,"ld":null,"ln":"x","cd":{"sme":{"_type_":"sme"}}})");
    // Parsing must succeed without the "ie" member; the missing flag is no error.
    ASSERT_TRUE(bare);
    auto bareEvent = LevelRecordingUtility::GetCustomData<LevelRecorderSuperMagicEvent>(*bare, "sme");
    ASSERT_NE(bareEvent, nullptr);
    EXPECT_FALSE(bareEvent->IsActive());
}

} // namespace SuperMagicMovesTest
