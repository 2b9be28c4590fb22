#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelJson.h"
#include "board/rules/window/Window.h"
#include "core/json/JsonText.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace BoardStateRecordsTest {
namespace {

using namespace BoardEngine;

// Records of elements above the board core, one per package that adds them.
const char* const kElementRecords[] = {"RbState",          "WindowState",
                                       "CompassState",     "MultiColorBlockerState",
                                       "WateringCanState", "HiddenCompartmentState",
                                       "CbState",          "Gatherer"};

// Run in a process of its own, where nothing has made a board's components yet: the board core
// alone knows none of the element records, and the first board's components bring them all.
[[noreturn]] void CheckFromAFreshProcess() {
    int faults = 0;
    for (const char* id : kElementRecords)
        if (LevelJson::States().FindById(id) != nullptr) {
            std::cerr << "the board core knows " << id << " by itself\n";
            ++faults;
        }
    if (LevelJson::States().FindById("HealthState") == nullptr) {
        std::cerr << "the board core lost its own records\n";
        ++faults;
    }
    CreateBoardComponentFactories();
    for (const char* id : kElementRecords)
        if (LevelJson::States().FindById(id) == nullptr) {
            std::cerr << id << " is unknown once a board's components are made\n";
            ++faults;
        }
    // A window read from a level keeps its group and its part.
    auto value = KorvaneModules::JSON::JsonText::Read(R"({"_type_": "WindowState", "gi": 4, "m": true})");
    auto state = std::dynamic_pointer_cast<WindowState>(LevelJson::States().Decode(*value));
    if (!state || state->GroupId != 4 || !state->IsMiddlePiece()) {
        std::cerr << "a window's record does not read back\n";
        ++faults;
    }
    std::_Exit(faults == 0 ? 0 : 1);
}

} // namespace

TEST(BoardStateRecords, TheBoardCoreReadsTheElementRecordsOnceABoardIsAssembled) {
    // A re-run of this test alone: records another test added to this process do not count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckFromAFreshProcess(), testing::ExitedWithCode(0), "");
}

TEST(BoardStateRecords, AddingTheRecordsAgainKeepsWhatWasRead) {
    CreateBoardComponentFactories();
    const LevelJson::Registry<IRuntimeState>& before = LevelJson::States();
    ASSERT_NE(before.FindById("WindowState"), nullptr);
    AddBoardStateRecords();
    CreateBoardComponentFactories();
    EXPECT_EQ(&LevelJson::States(), &before) << "nothing new was added, so nothing is published";
    EXPECT_NE(before.FindById("CompassState"), nullptr);
}

} // namespace BoardStateRecordsTest
