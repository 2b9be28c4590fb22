/*
 * Tests what the metadata extractor reads out of a level's JSON and how the game's level databases
 * describe themselves to the registry. Small builder functions assemble level texts from
 * fragments, and Extract wraps a text in a LevelAsset, runs the extractor and casts the result to
 * the game's own record type. The extractor keeps a call count that shows up in its error
 * messages, so the tests that share one across calls depend on the order of those calls.
 */
#include "levels/asset_databases/GameLevelDatabases.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace GameLevelDatabasesTest {
namespace {

using namespace Sollery::LevelAssetDatabases;
using BoardEngine::LevelAsset;
using KorvaneModules::LevelAssetDatabases::AvailableLevelAssetDatabaseInfo;
using Sollery::LevelAssetDatabases::Client::CustomClientMetaData;

// A level text from its sub-data, board pieces and cells (pieces and spawners by id).
std::string Level(const std::string& subData, const std::string& pieces,
                  const std::string& cells = R"([{"x":0,"y":0}])") {
    // subData is spliced between braces, so it must be bare members joined by commas, while cells
    // and pieces must be complete arrays. The default is a single cell on a 3 by 3 board.
    return R"({"_type_":"Lvl","sd":{)" + subData + R"(},"bd":{"width":3,"height":3,"cells":)" + cells +
           R"(,"pcs":)" + pieces + "}}";
}
// With these values the extractor reports difficulty "Hard" for d 1 and level type "Challenge" for
// t 4, which the tests below expect.
const std::string kBasic = R"("b":{"_type_":"b","d":1,"t":4})";
// Spawner ids count as pieces in the level, even when no such piece lies on the board.
const std::string kSpawns = R"("SpawnC":{"_type_":"SpawnC","sp":[{"pid":"C"},{"pid":"B"}]})";
std::string Goals(const std::string& goals) {
    return R"("Goals":{"_type_":"Goals","gl":)" + goals + "}";
}
const std::string kAreas =
    R"("UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"t":1,"b":0,"l":0,"r":1}]})";
std::string Piece(const std::string& id, int hitPoints) {
    // Each piece is placed at 0,0, so a case with two of them puts both on one cell; the tests
    // look at ids and hit points, not positions.
    return R"({"x":0,"y":0,"id":")" + id + R"(","sd":[{"_type_":"HealthState","hp":)" +
           std::to_string(hitPoints) + "}]}";
}

std::shared_ptr<CustomClientMetaData> Extract(CustomMetaDataExtractor& extractor, std::string text,
                                              std::vector<std::string> tags = {}) {
    // The fixed asset name reappears in the expected error text below, so the two must change
    // together.
    return std::dynamic_pointer_cast<CustomClientMetaData>(extractor.ExtractClientData(
        std::make_shared<LevelAsset>("level_007", std::move(text), "", std::move(tags))));
}

TEST(CustomMetaDataExtractorTest, RecordsTheLevelsFactsEachIdOnce) {
    CustomMetaDataExtractor extractor;
    auto meta = Extract(
        extractor,
        Level(
            kBasic + "," + Goals(R"([{"id":"A","pg":5,"c":4}])") + "," + kSpawns,
            R"([{"x":0,"y":0,"id":"B"},{"x":1,"y":0,"id":"A"}])",
            R"([{"x":0,"y":0,"trts":[{"_type_":"CTBG"},{"_type_":"CTBS"}]},{"x":1,"y":0,"trts":[{"_type_":"CTBG"}]}])"),
        {"boxes", "intro"});
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->difficulty, "Hard");
    EXPECT_EQ(meta->levelType, "Challenge");
    EXPECT_EQ(meta->goals, (std::vector<GoalMetaData>{{"A", 5, BoardEngine::MatchColors::Blue}}));
    // B and A are placed, C and B come from the spawner. The four mentions shrink to three ids in
    // sorted order, not in order of appearance.
    EXPECT_EQ(meta->pieceIdsInLevel, (std::vector<std::string>{"A", "B", "C"}));
    // CTBG is on both cells and is listed once.
    EXPECT_EQ(meta->cellTraitIdsInLevel, (std::vector<std::string>{"CTBG", "CTBS"}));
    EXPECT_TRUE(meta->specialSystemsInLevel.empty());
    EXPECT_EQ(meta->levelTags, (std::vector<std::string>{"boxes", "intro"}));
}

TEST(CustomMetaDataExtractorTest, SpecialSystemsNeedAreasOrTougherPieces) {
    struct Case {
        const char* name;
        std::string extra;
        std::string pieces;
        std::vector<std::string> expected;
    };
    // "ua" needs at least one entry in the area list, so a present but empty list gives nothing.
    // The piece entries need more than one hit point and one of the particular ids: hbwg with 3
    // adds its name, with 1 it does not, and Box with 5 has no entry. Two stumps that qualify
    // still give one name.
    const Case cases[] = {
        {"areas and a three-hit snail shell",
         "," + kAreas,
         "[" + Piece("hbwg", 3) + "]",
         {"ua", "SnailShellMoreHP"}},
        {"areas and a one-hit snail shell", "," + kAreas, "[" + Piece("hbwg", 1) + "]", {"ua"}},
        {"two tree stumps of two hits",
         "",
         "[" + Piece("hbng", 2) + "," + Piece("hbng", 2) + "]",
         {"TreeStumpMoreHP"}},
        {"a tough piece without a special system", "", "[" + Piece("Box", 5) + "]", {}},
        {"areas without an area", R"(,"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[]})", "[]", {}},
    };
    CustomMetaDataExtractor extractor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto meta = Extract(extractor, Level(kBasic + "," + Goals("[]") + "," + kSpawns + c.extra, c.pieces));
        ASSERT_NE(meta, nullptr);
        EXPECT_EQ(meta->specialSystemsInLevel, c.expected);
    }
}

TEST(CustomMetaDataExtractorTest, AnUnreadableLevelGivesAnEmptyRecordAndOneErrorWithTheCallIndex) {
    TestSupport::LogCapture logs;
    CustomMetaDataExtractor extractor;
    const std::string good = Level(kBasic + "," + Goals("[]") + "," + kSpawns, "[]");
    // One extractor handles all the texts in this order, then a null asset. Calls 0, 3, 4 and 5
    // fail for want of basic data, goals, valid JSON and an asset; calls 1 and 2 succeed but still
    // advance the index.
    const std::string texts[] = {Level(Goals("[]") + "," + kSpawns, "[]"), good, good,
                                 Level(kBasic + "," + kSpawns, "[]"), "{not json"};
    std::vector<std::shared_ptr<CustomClientMetaData>> records;
    for (const std::string& text : texts)
        records.push_back(Extract(extractor, text));
    auto none = std::dynamic_pointer_cast<CustomClientMetaData>(extractor.ExtractClientData(nullptr));

    for (const auto& record : {records[0], records[3], records[4], none}) {
        // A failure yields an empty record rather than null, so callers can read the fields
        // without a special case.
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->difficulty.empty() && record->goals.empty() && record->pieceIdsInLevel.empty());
    }
    EXPECT_EQ(records[1]->difficulty, "Hard");
    // The unparsable text is also reported by the level reader itself.
    std::vector<std::string> errors;
    for (const std::string& line : logs.Errors())
        if (line.find("[CustomMetaDataExtractor]") != std::string::npos) errors.push_back(line);
    // Fatal, because the checks below index the first four entries.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("[CustomMetaDataExtractor] Failed to extract metadata for level 'level_007' "
                             "(mainLevels index 0): "
                             "the level has no basic data"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("(mainLevels index 3): the level has no goals"), std::string::npos) << errors[1];
    // Only the index is checked for the unparsable text; the wording of the reason is left open.
    EXPECT_NE(errors[2].find("(mainLevels index 4)"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("level '<null level asset>' (mainLevels index 5): there is no level asset"),
              std::string::npos)
        << errors[3];
}

TEST(GameLevelDatabasesTest, TheThreeDescriptionsRegisterOnceEach) {
    struct Case {
        std::string id, dashboard, file;
        bool embedded;
    };
    // The level creation tool has a bundle file name yet reports no embedded bundle, so the name
    // alone does not tell whether a bundle is embedded.
    const Case cases[] = {
        {"bonus", "Bonus_New", "bonus.assetbundle", true},
        {"challenge", "Challenge_New", "challenge.assetbundle", true},
        {"levelcreationtool", "Level Creation Tool", "levelcreationtool.assetbundle", false}};
    auto registry = std::make_shared<AvailableLevelAssetDatabaseInfo>();
    std::vector<std::string> announced;
    // Set before the first registration, since the callback is what fills the list; one attached
    // later would miss the earlier ids.
    registry->DatabaseWithIdWasRegistered() = [&](const std::string& id) { announced.push_back(id); };
    BonusLevelDatabaseSystem bonus(registry);
    ChallengeLevelDatabaseSystem challenge(registry);
    LevelCreationToolDatabaseSystem tool(registry);
    // Registers "bonus" a second time. The list of announced ids stays at three, so a repeated id
    // is not announced again.
    BonusLevelDatabaseSystem again(registry);
    EXPECT_EQ(announced, (std::vector<std::string>{"bonus", "challenge", "levelcreationtool"}));
    for (const Case& c : cases) {
        auto info = registry->GetDatabaseInfo(c.id);
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(info->GetDashboardName(), c.dashboard);
        EXPECT_EQ(info->GetEmbeddedBundleFileName(), c.file);
        EXPECT_EQ(info->HasEmbeddedBundle(), c.embedded);
        // Both lookups must lead to the same object, not merely to equal descriptions.
        EXPECT_EQ(registry->GetDatabaseInfoFromDashboardName(c.dashboard), info);
    }
    // The system is a temporary that is gone after this statement, so the metadata object has to
    // be usable without it.
    auto meta = LevelMetaDataExtractorSystem().levelMetaDataExtractor->CreateDatabaseMetaDataInstance();
    auto custom = std::dynamic_pointer_cast<CustomLevelAssetDatabaseMetaData>(meta);
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->PieceIdIntroductionIndices().empty() &&
                custom->CellTraitIdIntroductionIndices().empty() &&
                custom->SpecialSystemIdIntroductionIndices().empty());
}

} // namespace
} // namespace GameLevelDatabasesTest
