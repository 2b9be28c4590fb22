/*
 * Follows a level from JSON text to a filled board and back. BoardDataCodec turns text into
 * records and gives null when the form is wrong, LevelDataValidator decides whether well-formed
 * records can be played with a set of piece definitions, and BoardSerializer fills a board from
 * the records and captures it again. The tests run roughly in that order. Those that need pieces
 * share one set of definitions, so changing an id or default there shifts expected counts and hit
 * points elsewhere. Log texts are matched too, because some cases differ only in whether a warning
 * or an error was written.
 */
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/BoardSerializer.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "core/json/JsonText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace LevelTextTest {

namespace {

using namespace BoardEngine;

// Gives its piece type support for ColorableState. The serializer keeps a stored state of that
// class only on pieces with such a component, so "n" accepts colours and "Box" does not.
class TestColorable final : public PieceComponentOf<ColorableState> {
protected:
    // Left empty so that a colour found on a piece can only come from the level text, not from the
    // component.
    void SetInitialState(ColorableState&) const override {}
};

// The good_9x9 fixture must validate against these definitions without an error, so its pieces may
// use no id beyond the three added here. "Ghost" has to stay undefined, as several tests use it as
// the unknown id. "Box" starts with 2 hit points, which the state tests rely on when a stored
// state is skipped.
std::shared_ptr<PieceDefinitions> LevelDefinitions() {
    BoardTest::DefinitionsBuilder builder;
    builder.Add("n").AddComponent(std::make_shared<TestColorable>());
    builder.Add("Box", 1, 2);
    builder.Add("Bubble", 3, 1);
    return builder.Build();
}

// Pastes both arguments into the level object as raw JSON, with no escaping or checking, so each
// must be a complete JSON value. The default board is 1 by 1 with its single cell listed, which
// lets a case about "sd" leave the board out.
std::string Minimal(const std::string& sd,
                    const std::string& bd = R"({"width":1,"height":1,"cells":[{"x":0,"y":0}]})") {
    return R"({"sd":)" + sd + R"(,"bd":)" + bd + "}";
}

// Holds the smallest "sd" that raises neither the missing "b" error nor the missing "Goals"
// warning, so that a refusal in a case using it comes from the board part.
const std::string kRequired = R"({"b":{"_type_":"b"},"Goals":{"_type_":"Goals","gl":[]}})";

TEST(LevelTextTest, GoodLevelDecodesEveryRecord) {
    LevelAsset asset("good", BoardTest::ReadFixture("levels/good_9x9.json"));
    auto level = asset.LevelData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(asset.LevelData(), level); // decoded once, shared
    EXPECT_EQ(level->Seed, 4711);
    const auto* basic = level->FindBasicData();
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->Moves, 25);
    EXPECT_EQ(basic->Difficulty, LevelDifficulty::Hard);
    EXPECT_FLOAT_EQ(basic->ExpectedAttempts, 2.5f);
    ASSERT_EQ(level->FindGoals()->Goals.size(), 2u);
    // The value 5 is 1 + 4, so two colour flags are combined in one number. The goal before it has
    // no colour set and reads as None.
    EXPECT_EQ(level->FindGoals()->Goals[1]->Colors, static_cast<MatchColors>(5)); // red and blue
    EXPECT_EQ(level->FindGoals()->Goals[0]->Colors, MatchColors::None);
    EXPECT_EQ(level->FindLevelTagData()->Tags, (std::vector<std::string>{"boxes", "tutorial"}));
    const auto* spawning = level->FindSpawningConfiguration();
    ASSERT_EQ(spawning->Spawners.size(), 2u);
    EXPECT_FLOAT_EQ(spawning->Spawners[0]->Weight, 1.5f);
    EXPECT_EQ(spawning->Spawners[0]->DisabledSpawnLocations, (std::vector<Coord>{{0, 8}}));
    EXPECT_EQ(level->FindFirstRocketDirectionData()->Direction, 1);
    // A record the level does not carry is reported as a null pointer, not as an empty record, so
    // callers have to test for it.
    EXPECT_EQ(level->FindRegions(), nullptr);
    // An id nobody knows is a null entry, kept under its member name.
    ASSERT_NE(level->LevelSubDatas.TryGetValue("FutureFeature"), nullptr);
    // Two levels of pointer are involved: the lookup result tells whether the member name exists,
    // and the entry it points to tells whether a record could be made of it. Here the first is set
    // and the second is null.
    EXPECT_EQ(*level->LevelSubDatas.TryGetValue("FutureFeature"), nullptr);
    // 81 is 9 times 9, one entry for each position of the fixture's grid.
    EXPECT_EQ(level->BoardData.Cells.size(), 81u);
}

TEST(LevelTextTest, DefaultsAndEmptyText) {
    LevelAsset empty("empty", "");
    auto level = empty.LevelData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Seed, -1);
    EXPECT_EQ(level->FindBasicData(), nullptr);
    EXPECT_EQ(level->BoardData.Width, 0);

    // Two records of the same type are filed here. The one under "b" gives no "m" and falls back
    // to 100 moves, while the one under "x" sets 7. The second also names its type with "$type",
    // which the codec accepts as well as "_type_".
    auto defaults =
        BoardDataCodec::DecodeLevelData(Minimal(R"({"b":{"_type_":"b"},"x":{"$type":"b","m":7}})"));
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->FindBasicData()->Moves, 100);
    EXPECT_FLOAT_EQ(defaults->FindBasicData()->ExpectedAttempts, 1.0f);
    // A record filed under another member name is never found by the accessors.
    EXPECT_EQ(dynamic_cast<LevelBasicData*>(defaults->LevelSubDatas.TryGetValue("x")->get())->Moves, 7);

    // Keys a level leaves out take the record defaults: an unweighted, uncapped spawner, and a
    // region that contains no coordinate until its bounds are given.
    auto spawning = BoardDataCodec::DecodeLevelData(
        Minimal(R"({"b":{"_type_":"b"},"SpawnC":{"_type_":"SpawnC","sp":[{"pid":"n"}]},)"
                R"("LevelRegions":{"_type_":"LevelRegions","rs":[{}]}})"));
    ASSERT_NE(spawning, nullptr);
    ASSERT_NE(spawning->FindSpawningConfiguration(), nullptr);
    const auto& config = *spawning->FindSpawningConfiguration();
    EXPECT_EQ(config.PreDeterminedPiecesTimesToSpawn, 1);
    ASSERT_EQ(config.Spawners.size(), 1u);
    EXPECT_FLOAT_EQ(config.Spawners[0]->Weight, 1.0f);
    EXPECT_EQ(config.Spawners[0]->BoardCap, -1);
    EXPECT_EQ(config.Spawners[0]->PerMoveCap, -1);
    ASSERT_NE(spawning->FindRegions(), nullptr);
    ASSERT_EQ(spawning->FindRegions()->Regions.size(), 1u);
    const LevelRegion& region = *spawning->FindRegions()->Regions[0];
    // Top 1 lies beyond Bottom 0 and Left 1 beyond Right 0, so both ranges are empty. Defaults of
    // four zeros would instead describe the single coordinate (0, 0).
    EXPECT_EQ(std::tie(region.Top, region.Bottom, region.Left, region.Right), std::make_tuple(1, 0, 1, 0));
    EXPECT_TRUE(region.DarkenWhenInactive);

    // A seed may also be written as text. Using "0" separates a converted value from the default
    // of -1, which would show if the text were ignored.
    auto textual = BoardDataCodec::DecodeLevelData(R"({"s":"0","sd":{}})");
    ASSERT_NE(textual, nullptr);
    EXPECT_EQ(textual->Seed, 0);
}

// Steps are polymorphic: each element's "_type_" selects the class that is built, so one list can
// hold different step classes, and a reader gets at their fields through dynamic_cast. The piece
// state further down is selected the same way.
TEST(LevelTextTest, TutorialStepsAndSharedKeys) {
    auto level = BoardDataCodec::DecodeLevelData(
        R"({"sd":{"TutorialDefinition":{"_type_":"TutorialDefinition","tutorialType":3,
        "steps":[{"_type_":"UseBooster","boosterId":"hammer","foc":[{"x":1,"y":2}],"dp":2},
                 {"_type_":"TutorialStepTriggerExternalTutorial","id":"intro"}]}},
        "bd":{"width":1,"height":1,"cells":[{"x":0,"y":0}],"pcs":[{"x":0,"y":0,"id":"n","sd":[{"_type_":"ColorableState","hp":3}]}]}})");
    ASSERT_NE(level, nullptr);
    const auto* tutorial = level->FindTutorialDefinition();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->TutorialType, TutorialType::Match);
    ASSERT_EQ(tutorial->Steps.size(), 2u);
    const auto* booster = dynamic_cast<TutorialStepUseBooster*>(tutorial->Steps[0].get());
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->BoosterId, "hammer");
    EXPECT_EQ(booster->FocusedCells, (std::vector<Coord>{{1, 2}}));
    // The stored "dp" of 2 stands for Middle, just as "tutorialType" 3 stands for Match. Level
    // texts hold the numbers, so renumbering either enum changes the meaning of existing levels.
    EXPECT_EQ(booster->DialogPosition, DialogPosition::Middle);
    EXPECT_EQ(dynamic_cast<TutorialStepTriggerExternalTutorial*>(tutorial->Steps[1].get())->Id, "intro");
    // "hp" is a colour here, chosen by the record's "_type_".
    EXPECT_EQ(level->BoardData.Pieces[0].GetState<ColorableState>()->Colors, static_cast<MatchColors>(3));

    TestSupport::LogCapture log;
    // A step of this type refuses the whole level. That is stricter than an unknown id directly
    // under "sd", which merely leaves a null entry.
    EXPECT_EQ(BoardDataCodec::DecodeLevelData(R"({"sd":{"TutorialDefinition":{"_type_":"TutorialDefinition",
        "steps":[{"_type_":"TutorialStepWithOverlay"}]}}})"),
              nullptr);
}

TEST(LevelTextTest, RecordTypesWithoutAnIdCannotBeFiledOrFetched) {
    // Being local to the test, this class has no id declared for it, so there is no member name
    // under which a level could file it.
    class Undeclared final : public LevelFeatureData {};
    LevelData level;
    // Asking for a type without an id throws, while asking for a known type that is absent gives
    // null. The first is a programming error, the second an ordinary state of a level.
    EXPECT_THROW(level.GetData<Undeclared>(), System::InvalidOperationException);
    EXPECT_THROW(level.SetData(std::make_shared<Undeclared>()), System::InvalidOperationException);
    // No name is passed: SetData derives the member name from the record's type, and it has to be
    // the same one that FindLevelTagData looks up and RemoveData erases.
    level.SetData(std::make_shared<LevelTagData>());
    EXPECT_NE(level.FindLevelTagData(), nullptr);
    level.RemoveData<LevelTagData>();
    EXPECT_EQ(level.FindLevelTagData(), nullptr);
    EXPECT_EQ(JsonTypeIds::Get(typeid(BoardData)), "BD");
    EXPECT_EQ(JsonTypeIds::Get(typeid(Undeclared)), std::nullopt);
}

TEST(LevelTextTest, AssetTags) {
    LevelAsset asset("t", "", "hash", {"a", "", "b"});
    // The empty tag is dropped and the others keep their order. Matching is case-sensitive, so "A"
    // does not find "a".
    EXPECT_EQ(asset.Tags(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(asset.HasTag("a"));
    EXPECT_FALSE(asset.HasTag("A"));
    EXPECT_EQ(asset.ContentHash(), "hash");
}

// Wrong form of any kind listed here yields null and an error, not an exception or a partly filled
// level. Callers therefore have one result to test.
TEST(LevelTextTest, HostileTextsAreRefusedWithALoggedError) {
    const std::string cases[] = {
        "",                              // (the empty text is a default level; see above) replaced below
        "{\"sd\":",                      // truncated
        "[1,2,3]",                       // not an object
        R"({"_type_":"Other","sd":{}})", // another root record
        R"({"sd":{"b":{"m":3}}})",       // no type key at a polymorphic place
        R"({"sd":{"b":{"_type_":"b","m":"many"}}})",             // a text where a number goes
        R"({"sd":{"b":{"_type_":"b","m":1e40}}})",               // out of the 32-bit range
        R"({"sd":{"b":{"_type_":"b","m":1.5}}})",                // not an integer
        R"({"bd":{"cells":{"x":0}}})",                           // an object where a list goes
        R"({"bd":{"pcs":[{"x":0,"y":0,"id":7}]}})",              // a number where a text goes
        R"({"bd":{"cells":[{"x":0,"y":0,"trts":[{"pv":1}]}]}})", // a trait without type key
        R"({"sd":{"b":{"_type_":"b","e":"NaN"}}})",
    };
    // Starts at 1 because entry 0 is a valid default level and would not be refused.
    for (std::size_t i = 1; i < std::size(cases); ++i) {
        // A new capture for each text keeps an error logged for one case from satisfying the check
        // of the next.
        TestSupport::LogCapture log;
        EXPECT_EQ(BoardDataCodec::DecodeLevelData(cases[i]), nullptr) << cases[i];
        EXPECT_FALSE(log.Errors().empty()) << cases[i];
    }
    // One hundred thousand unclosed brackets test nesting depth. A reader that recursed once per
    // bracket without a limit could exhaust the stack, so the decoder has to give up and return
    // null.
    std::string deep(100000, '[');
    TestSupport::LogCapture log;
    EXPECT_EQ(BoardDataCodec::DecodeLevelData(deep), nullptr);
}

TEST(LevelTextTest, ValidatorRefusesWhatCannotBePlayed) {
    auto definitions = LevelDefinitions();
    struct Case {
        std::string text;
        const char* why;
    };
    // Each text is well formed and decodes, so the refusal has to come from the validator. The
    // sizes matter: 100000 by 100000 is 10,000,000,000 cells, more than a 32-bit count can hold,
    // so the range check has to come before anything is sized from the product.
    const Case cases[] = {
        {Minimal(R"({"Goals":{"_type_":"Goals"}})"), "no \"b\" record"},
        {Minimal(kRequired, R"({"width":100000,"height":100000})"), "out of range"},
        {Minimal(kRequired, R"({"width":-1,"height":3})"), "out of range"},
        {Minimal(kRequired,
                 R"({"width":1,"height":1,"cells":[{"x":0,"y":0}],"pcs":[{"x":0,"y":0,"id":"Ghost"}]})"),
         "unknown piece id Ghost"},
        {Minimal(R"({"b":{"_type_":"b"},"Goals":{"_type_":"Goals","gl":[null]}})"), "a null goal"},
    };
    for (const auto& c : cases) {
        auto level = BoardDataCodec::DecodeLevelData(c.text);
        ASSERT_NE(level, nullptr) << c.text;
        // Opened after decoding, so the expected reason must have been logged by the validator and
        // not by the codec.
        TestSupport::LogCapture log;
        EXPECT_FALSE(LevelDataValidator::Validate(*level, definitions.get())) << c.text;
        EXPECT_TRUE(log.Contains(c.why)) << c.text;

        GameBoardBase board(definitions, nullptr, nullptr, 1);
        EXPECT_EQ(board.Pieces().Count(), 0);
    }
    // The counterpart to the refusals: a full level passes with the same definitions, which rules
    // out a validator that turns down everything.
    auto good = BoardDataCodec::DecodeLevelData(BoardTest::ReadFixture("levels/good_9x9.json"));
    EXPECT_TRUE(LevelDataValidator::Validate(*good, definitions.get()));
}

// Each place holding an unknown id is refused, however often known ids come between.
TEST(LevelTextTest, ValidatorRefusesEveryPlaceOfAnUnknownIdAmongKnownOnes) {
    auto definitions = LevelDefinitions();
    auto level = BoardDataCodec::DecodeLevelData(
        Minimal(kRequired, R"({"width":5,"height":1,"cells":[{"x":0,"y":0}],"pcs":[{"x":0,"y":0,"id":"n"},)"
                           R"({"x":1,"y":0,"id":"Ghost"},{"x":2,"y":0,"id":"n"},{"x":3,"y":0,"id":"Ghost"},)"
                           R"({"x":4,"y":0,"id":"Box"}]})"));
    ASSERT_NE(level, nullptr);
    TestSupport::LogCapture log;
    EXPECT_FALSE(LevelDataValidator::Validate(*level, definitions.get()));
    // Ghost stands at x 1 and x 3 and is reported at both places, so the answer for an id may be
    // remembered but the report may not be dropped. Only cell (0, 0) is listed, and the exact
    // count shows that the other pieces lacking a cell add no errors of their own.
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 2);
    EXPECT_TRUE(log.Contains("unknown piece id Ghost"));
}

// Only "b" is required: a level without goals, or with a goal of an unknown type, plays with a
// warning.
TEST(LevelTextTest, ValidatorWarnsOfMissingGoalsAndUnknownGoalIds) {
    auto definitions = LevelDefinitions();
    // The second case logs the same words as an unknown piece on the board, but as a warning: a
    // goal of an unknown type leaves the level playable, whereas a null goal or an unknown placed
    // piece does not.
    const std::pair<std::string, const char*> cases[] = {
        {Minimal(R"({"b":{"_type_":"b"}})"), "no \"Goals\" record"},
        {Minimal(R"({"b":{"_type_":"b"},"Goals":{"_type_":"Goals","gl":[{"id":"Ghost","pg":3}]}})"),
         "unknown piece id Ghost"},
    };
    for (const auto& [text, why] : cases) {
        auto level = BoardDataCodec::DecodeLevelData(text);
        ASSERT_NE(level, nullptr) << text;
        TestSupport::LogCapture log;
        EXPECT_TRUE(LevelDataValidator::Validate(*level, definitions.get())) << text;
        EXPECT_TRUE(log.Contains(why)) << text;
        EXPECT_TRUE(log.Errors().empty()) << text;
    }
}

// A rocket's stored direction reaches the placed piece's state and is written back as it was.
TEST(LevelTextTest, ARocketDirectionIsReadFromThePiecesStates) {
    const std::string text =
        Minimal(kRequired, R"({"width":1,"height":1,"cells":[{"x":0,"y":0}],"pcs":[{"x":0,"y":0,"id":"n",)"
                           R"("sd":[{"_type_":"LineAttackFormationState","d":1}]}]})");
    auto level = BoardDataCodec::DecodeLevelData(text);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->BoardData.Pieces.size(), 1u);
    const auto* line = level->BoardData.Pieces[0].GetState<LineAttackFormation::State>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetDirection(), LineAttackFormation::Direction::Vertical);
    // Searches for the exact record text, so the order of the keys and the absence of spaces in
    // the encoder's output are fixed by this line too.
    EXPECT_NE(BoardDataCodec::EncodeLevelData(*level).find(R"({"_type_":"LineAttackFormationState","d":1})"),
              std::string::npos);
}

// Google Test constructs a new fixture object for every test, so each one begins with an empty
// board.
class SerializerTest : public ::testing::Test {
protected:
    // Has to be declared before board. Members are initialised in declaration order, and board
    // takes this pointer in its own initialiser.
    std::shared_ptr<PieceDefinitions> definitions = LevelDefinitions();
    GameBoardBase board{definitions, nullptr, nullptr, 1};
};

TEST_F(SerializerTest, CellsOutsideTheGridAndDuplicatesAndSkippedPieces) {
    // Four cell entries leave two cells. Valid x runs from 0 to 8, so (9, 0) is dropped, and the
    // second entry for (0, 0) adds its trait to the existing cell instead of replacing it. Of the
    // three pieces only "Box" is placed: (5, 5) is inside the grid but has no cell, and the piece
    // at (0, 0) has an empty id.
    auto data = BoardDataCodec::DecodeBoardData(
        R"({"width":9,"height":9,"cells":[{"x":0,"y":0,"trts":[{"_type_":"CTBS"}]},{"x":9,"y":0,"trts":[{"_type_":"CTBG"}]},
            {"x":0,"y":0,"trts":[{"_type_":"CTPGBP","pv":4}]},{"x":1,"y":0}],
            "pcs":[{"x":5,"y":5,"id":"n"},{"x":0,"y":0,"id":""},{"x":1,"y":0,"id":"Box"}]})");
    ASSERT_NE(data, nullptr);
    BoardSerializer::SetBoardData(&board.Pieces(), data.get(), nullptr);
    EXPECT_EQ(board.Cells().Iterate(CellsFilter::AllCells).size(), 2u);
    ICell* origin = board.Cells().Get(Coord(0, 0));
    EXPECT_TRUE(origin->Traits().Has<CellTraitBlockSpawning>());
    EXPECT_EQ(origin->Traits().Get<CellTraitPreGameBoosterPriority>()->PriorityValue, 4);
    EXPECT_EQ(board.Pieces().Count(), 1);
    EXPECT_EQ(board.Pieces().GetMainPieceAt(Coord(1, 0))->Definition().Id(), "Box");

    // Unlike the codec, which answers bad input with null, the serializer throws, both for missing
    // data and for text that cannot be decoded.
    EXPECT_THROW(BoardSerializer::SetBoardData(&board.Pieces(), nullptr, nullptr),
                 System::InvalidOperationException);
    EXPECT_THROW(
        BoardSerializer::DeserializeIntoBoard(&board.Pieces(), std::string_view("nonsense"), nullptr),
        System::InvalidOperationException);
}

TEST_F(SerializerTest, StoredStatesOverwriteDefaultsOrAreSkippedWithAWarning) {
    // Three boxes cover three outcomes for a stored state: the first has one its type supports,
    // followed by a null entry, the second one it does not support, and the third one that needs
    // no supporting component.
    auto data = BoardDataCodec::DecodeBoardData(
        R"({"width":3,"height":1,"cells":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}],
            "pcs":[{"x":0,"y":0,"id":"Box","sd":[{"_type_":"HealthState","hp":5},null]},
                   {"x":1,"y":0,"id":"Box","sd":[{"_type_":"ColorableState","hp":1}]},
                   {"x":2,"y":0,"id":"Box","sd":[{"_type_":"GoalItemsContainerState","hp":4}]}]})");
    ASSERT_NE(data, nullptr);
    // Registers into the shared default registry. The next test does the same, so registering the
    // types again within one run has to be harmless.
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    TestSupport::LogCapture log;
    BoardSerializer::SetBoardData(&board.Pieces(), data.get(), nullptr);
    EXPECT_EQ(board.Pieces().GetMainPieceAt(Coord(0, 0))->GetState<HealthState>()->HitPoints(), 5);
    EXPECT_TRUE(log.Contains("DeserializePiecesIntoBoard stateData is null, skipping ..."));
    EXPECT_TRUE(log.Contains("Skipping state ColorableState as piece has no supporting component."));
    EXPECT_EQ(board.Pieces().GetMainPieceAt(Coord(1, 0))->GetState<ColorableState>(), nullptr);
    // Skipping a state does not cost the piece: the box is still placed and keeps its default of 2
    // hit points, where the first box had them overwritten with 5.
    EXPECT_EQ(board.Pieces().GetMainPieceAt(Coord(1, 0))->GetState<HealthState>()->HitPoints(), 2);
    // A state that may exist without a component is restored anyway.
    EXPECT_NE(
        board.Pieces().GetMainPieceAt(Coord(2, 0))->States().GetStateImplementing<IGoalItemsContainerState>(),
        nullptr);
    // The level's own state objects are never handed to a piece.
    EXPECT_NE(board.Pieces().GetMainPieceAt(Coord(0, 0))->GetState<HealthState>(),
              data->Pieces[0].States[0].get());
}

// Whether a state is kept depends on each piece's own type, also when types alternate.
TEST_F(SerializerTest, AStateClassIsKeptOrSkippedByEachPiecesType) {
    // The same state record is given to "n" at x 0 and 2 and to "Box" at x 1 and 3. A decision
    // remembered per state class alone would treat all four alike and fail here.
    auto data = BoardDataCodec::DecodeBoardData(
        R"({"width":4,"height":1,"cells":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":3,"y":0}],
            "pcs":[{"x":0,"y":0,"id":"n","sd":[{"_type_":"ColorableState","hp":1}]},
                   {"x":1,"y":0,"id":"Box","sd":[{"_type_":"ColorableState","hp":1}]},
                   {"x":2,"y":0,"id":"n","sd":[{"_type_":"ColorableState","hp":1}]},
                   {"x":3,"y":0,"id":"Box","sd":[{"_type_":"ColorableState","hp":1}]}]})");
    ASSERT_NE(data, nullptr);
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    TestSupport::LogCapture log;
    BoardSerializer::SetBoardData(&board.Pieces(), data.get(), nullptr);
    for (std::int32_t x = 0; x < 4; ++x) {
        const bool colourable = x % 2 == 0;
        EXPECT_EQ(board.Pieces().GetMainPieceAt(Coord(x, 0))->GetState<ColorableState>() != nullptr,
                  colourable)
            << x;
    }
    // Each box brings its own warning, so two are expected. Counting by substring leaves other
    // warnings out of the total.
    const auto warnings = log.Messages(TestSupport::LogCapture::Level::Warning);
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& line) {
                                        return line.find("Skipping state ColorableState") !=
                                               std::string::npos;
                                    }),
              2);
}

TEST_F(SerializerTest, UnknownPieceIdStopsTheBuild) {
    auto data = BoardDataCodec::DecodeBoardData(
        R"({"width":3,"height":1,"cells":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}],
            "pcs":[{"x":0,"y":0,"id":"Box"},{"x":1,"y":0,"id":"Ghost"},{"x":2,"y":0,"id":"Box"}]})");
    TestSupport::LogCapture log;
    EXPECT_THROW(BoardSerializer::SetBoardData(&board.Pieces(), data.get(), nullptr),
                 System::InvalidOperationException);
    // The build stops at the bad piece without undoing earlier work: the box at x 0 stays, and the
    // one at x 2 is never reached. This is why a level should pass the validator before it is
    // built.
    EXPECT_EQ(board.Pieces().Count(), 1);
}

TEST_F(SerializerTest, EmptyBoardText) {
    auto value = KorvaneModules::JSON::JsonText::Read(BoardSerializer::Serialize(board.Pieces()));
    ASSERT_TRUE(value);
    const auto& root = *value->AsObject();
    EXPECT_EQ(*root.Find("_type_")->AsString(), "BD");
    EXPECT_TRUE(root.Find("cells")->AsArray()->empty());
    EXPECT_TRUE(root.Find("pcs")->AsArray()->empty());
    // With no cells the board reports a width of 0. It is compared with 0.0 because the JSON value
    // is built from a floating-point number.
    EXPECT_EQ(*root.Find("width"), KorvaneModules::JSON::Value(0.0));
}

TEST_F(SerializerTest, DisabledCellIsListedButItsPieceIsNot) {
    BoardTest::DisabledSet disabled;
    disabled.disabled = {Coord(0, 0)};
    // Registered before the build, so the cell at (0, 0) counts as disabled while the board is
    // filled as well as when it is captured.
    board.Cells().RegisterDisabledCellPredicate(&disabled);
    auto data =
        BoardDataCodec::DecodeBoardData(R"({"width":2,"height":1,"cells":[{"x":0,"y":0},{"x":1,"y":0}],
        "pcs":[{"x":0,"y":0,"id":"Box"},{"x":1,"y":0,"id":"Box"}]})");
    BoardSerializer::SetBoardData(&board.Pieces(), data.get(), nullptr);
    // The capture lists both cells but only the piece at x 1. Capturing while a cell is disabled
    // therefore loses what the level text placed there.
    const BoardData captured = BoardSerializer::GenerateBoardData(board.Pieces());
    EXPECT_EQ(captured.Cells.size(), 2u);
    ASSERT_EQ(captured.Pieces.size(), 1u);
    EXPECT_EQ(captured.Pieces[0].X, 1);
}

// Building a level and capturing it again gives the same cells, traits, pieces and states, in
// grid and store order.
TEST(LevelRoundTripTest, BuildSerializeBuildAgain) {
    auto definitions = LevelDefinitions();
    auto level = BoardDataCodec::DecodeLevelData(BoardTest::ReadFixture("levels/good_9x9.json"));
    ASSERT_NE(level, nullptr);
    GameBoardBase first(definitions, nullptr, nullptr, level->Seed);
    first.LoadBoard(*level);
    // 82 pieces on 81 cells means that some cell holds more than one. The lookup at (2, 2) shows a
    // piece on the top layer.
    EXPECT_EQ(first.Pieces().Count(), 82);
    EXPECT_EQ(first.Pieces().GetMainPieceAt(Coord(1, 1))->GetState<HealthState>()->HitPoints(), 3);
    EXPECT_NE(first.Pieces().GetPieceAt(Coord(2, 2), BoardLayer::Top), nullptr);
    const std::string text = BoardSerializer::Serialize(first.Pieces());

    GameBoardBase second(definitions, nullptr, nullptr, level->Seed);
    BoardSerializer::DeserializeIntoBoard(&second.Pieces(), std::string_view(text), nullptr);
    // Equal text alone would miss anything the writer leaves out on both sides, so the pieces and
    // their states are compared one by one as well.
    EXPECT_EQ(BoardSerializer::Serialize(second.Pieces()), text);
    // Stops the test when the counts differ, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(second.Pieces().Count(), first.Pieces().Count());
    auto a = first.Pieces().IteratePieces(CellsFilter::AllCells);
    auto b = second.Pieces().IteratePieces(CellsFilter::AllCells);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->Definition().Id(), b[i]->Definition().Id());
        EXPECT_EQ(a[i]->Cell()->coord(), b[i]->Cell()->coord());
        const auto& sa = a[i]->States().IterateStates();
        const auto& sb = b[i]->States().IterateStates();
        ASSERT_EQ(sa.size(), sb.size());
        // The two boards hold separate state objects, so the comparison goes by value and not by
        // pointer.
        for (std::size_t s = 0; s < sa.size(); ++s)
            EXPECT_TRUE(sa[s]->CompareValues(sb[s].get()));
    }
    EXPECT_TRUE(second.Cells().Get(Coord(4, 8))->Traits().Get<CellTraitPortal>()->IsSource);

    // The whole level text round-trips through its records as well.
    auto again = BoardDataCodec::DecodeLevelData(BoardDataCodec::EncodeLevelData(*level));
    ASSERT_NE(again, nullptr);
    // Compares one encoding with another, not with the fixture's text, whose spacing and key order
    // need not match the encoder's.
    EXPECT_EQ(BoardDataCodec::EncodeLevelData(*again), BoardDataCodec::EncodeLevelData(*level));
}

} // namespace

} // namespace LevelTextTest
