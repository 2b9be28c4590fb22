/*
 * Feeds small JSON levels to the level content reader and checks the id lists and the tutorial
 * flag it returns. Level wraps two JSON fragments, so a test spells out only the parts it is
 * about. Lists are compared as vectors, so their order counts too.
 */
#include "game/gameboard_core/play/LevelContentReader.h"

#include "board/engine/level_data/LevelAsset.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace LevelContentReaderTest {

using namespace BrisevaleGameboardGameCore;
using Ids = std::vector<std::string>;

// Both fragments are pasted in as text. subData follows the "b" record, so it is empty or starts
// with a comma; board follows a comma already written, so it starts without one and cannot be
// empty.
std::shared_ptr<BoardEngine::LevelAsset> Level(const std::string& subData, const std::string& board) {
    return std::make_shared<BoardEngine::LevelAsset>(
        "content", R"({"_type_":"Lvl","s":1,"sd":{"b":{"_type_":"b","m":20,"d":0,"t":0,"e":1.0})" + subData +
                       R"(},"bd":{"width":3,"height":3,)" + board + "}}");
}

TEST(LevelContentReaderTest, ListsEachPieceOnceWhereItIsFirstMetAndSkipsEmptyIds) {
    auto level = Level(
        R"(,"Goals":{"_type_":"Goals","gl":[{"id":"Box","pg":3},{"id":"","pg":1},{"id":"n","pg":9}]},
                         "SpawnC":{"_type_":"SpawnC","sp":[{"wt":1.0,"pid":"Bubble"},{"wt":1.0,"pid":"Box"},{"wt":1.0,"pid":""}]})",
        R"("cells":[],"pcs":[{"x":0,"y":0,"id":"n"},{"x":1,"y":0,"id":"Crate"},{"x":2,"y":0,"id":""},{"x":2,"y":1}])");
    // Goals give Box and n, the board adds Crate and the spawn list adds Bubble. The board is
    // expected ahead of the spawn list although it comes later in the JSON. Repeats, empty ids and
    // the piece with no id key add nothing.
    auto content = BrisevaleGameboardGameCoreLevelContentReader().Read(level);
    EXPECT_EQ(content->PieceIds(), (Ids{"Box", "n", "Crate", "Bubble"}));
    EXPECT_TRUE(content->CellTraitIds().empty());
    EXPECT_FALSE(content->HasScriptedFirstLevelTutorial());
}

TEST(LevelContentReaderTest, ListsEachCellTraitTypeOnceByItsStoredId) {
    // CTBS sits in two cells, and the third cell has no trait list at all.
    auto level = Level("", R"("cells":[{"x":0,"y":0,"trts":[{"_type_":"CTBS"},{"_type_":"CTBG"}]},
                                        {"x":1,"y":0,"trts":[{"_type_":"CTBS"}]},{"x":2,"y":0}],"pcs":[])");
    EXPECT_EQ(BrisevaleGameboardGameCoreLevelContentReader().Read(level)->CellTraitIds(),
              (Ids{"CTBS", "CTBG"}));
}

TEST(LevelContentReaderTest, ReportsSpecialSystemsOnlyForAreasThatExistAndToughShells) {
    struct Case {
        const char* name;
        std::string subData;
        std::string pieces;
        Ids expected;
    };
    const std::string area =
        R"(,"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"t":2,"b":0,"l":0,"r":2}]})";
    const std::string noArea = R"(,"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[]})";
    // The position is fixed, so the case with two stumps puts both on cell 0,0.
    const auto shell = [](const char* id, int hp) {
        return std::string(R"({"x":0,"y":0,"id":")") + id + R"(","sd":[{"_type_":"HealthState","hp":)" +
               std::to_string(hp) + "}]}";
    };
    // The cases with 1 and 2 hit points pin the snail shell's threshold; Box with 5 shows that hit
    // points alone do not count.
    const Case cases[] = {
        {"an area", area, "", {"ua"}},
        {"an areas record without an area", noArea, "", {}},
        {"a snail shell of 1 hit point", "", shell("hbwg", 1), {}},
        {"a snail shell of 2 hit points", "", shell("hbwg", 2), {"SnailShellMoreHP"}},
        {"a stump of 3, twice, after an area",
         area,
         shell("hbng", 3) + "," + shell("hbng", 3),
         {"ua", "TreeStumpMoreHP"}},
        {"a shell without health", "", R"({"x":0,"y":0,"id":"hbwg"})", {}},
        {"another piece with health", "", shell("Box", 5), {}},
    };
    for (const Case& c : cases) {
        auto level = Level(c.subData, R"("cells":[],"pcs":[)" + c.pieces + "]");
        EXPECT_EQ(BrisevaleGameboardGameCoreLevelContentReader().Read(level)->SpecialSystemIds(), c.expected)
            << c.name;
    }
}

TEST(LevelContentReaderTest, OnlyTheSpecialFirstLevelTutorialIsScripted) {
    const auto tutorial = [](int type) {
        return R"(,"TutorialDefinition":{"_type_":"TutorialDefinition","tutorialType":)" +
               std::to_string(type) + R"(,"steps":[]})";
    };
    // One reader serves all three levels, so the true answer for type 5 must not linger into the
    // next reads.
    BrisevaleGameboardGameCoreLevelContentReader reader;
    EXPECT_TRUE(reader.Read(Level(tutorial(5), R"("cells":[],"pcs":[])"))->HasScriptedFirstLevelTutorial());
    EXPECT_FALSE(reader.Read(Level(tutorial(3), R"("cells":[],"pcs":[])"))->HasScriptedFirstLevelTutorial());
    EXPECT_FALSE(reader.Read(Level("", R"("cells":[],"pcs":[])"))->HasScriptedFirstLevelTutorial());
}

TEST(LevelContentReaderTest, NoLevelReadsAsNothing) {
    // A null level still has to yield a content object, since the checks dereference it.
    auto content = BrisevaleGameboardGameCoreLevelContentReader().Read(nullptr);
    EXPECT_TRUE(content->PieceIds().empty());
    EXPECT_TRUE(content->CellTraitIds().empty());
    EXPECT_TRUE(content->SpecialSystemIds().empty());
    EXPECT_FALSE(content->HasScriptedFirstLevelTutorial());
}

} // namespace LevelContentReaderTest
