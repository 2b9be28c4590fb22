/*
 * Checks how level proxies are produced by three databases: the main one, which reads levels from
 * an asset database, a mock one filled from a set-up object, and a wrapper that answers indices
 * past the end with earlier levels. The main database is tested over a fake asset source that
 * counts its loads, so the tests can tell when a level is read as well as what is read from it.
 * The wrapper takes its random source as a constructor argument, and the tests pass one with
 * scripted draws, which makes each looped index predictable. The mock is filled through its loader
 * first and then queried directly or through the same wrapper.
 */
#include "game/gameboard_level_database/GameboardLevelDatabase.h"

#include "game/gameboard_level_database/GameboardMockLevelDatabase.h"

#include <deque>
#include <gtest/gtest.h>

namespace GameboardLevelDatabaseTest {

using namespace BrisevaleGameboardGameCore::LevelDatabase;
using namespace KorvaneModules;
using BoardEngine::LevelAsset;

// Builds a one-cell level as JSON text, with the difficulty stored under "d" and the type under
// "t" of the "b" block. Level("a", 2, 1) therefore gives "d":1 and "t":2, the hash "hash-a" and
// the asset name "a". Numbers go in unchecked, so a test can pass values that have no mapping of
// their own.
std::shared_ptr<LevelAsset> Level(const std::string& name, int type, int difficulty, bool tutorial = false) {
    std::string json = R"({"_type_":"Lvl","sd":{"b":{"_type_":"b","m":20,"d":)" + std::to_string(difficulty) +
                       R"(,"t":)" + std::to_string(type) + R"(,"e":1})";
    // The "sd" object is still open at this point, so the tutorial block becomes its second member
    // and needs the leading comma. The next piece closes "sd" whether or not the tutorial was
    // added.
    if (tutorial)
        json += R"(,"TutorialDefinition":{"_type_":"TutorialDefinition","tutorialType":1,"steps":[]})";
    json += R"(},"bd":{"pcs":[],"cells":[],"width":1,"height":1},"s":1})";
    return std::make_shared<LevelAsset>(name, json, "hash-" + name);
}

// Hands out a fixed asset and counts each LoadAsset call in a counter owned by the database that
// made it. IsLoaded answers false even after a load, so the proxy gives its caller no hint that
// the asset has already been fetched.
class FakeAssetProxy final : public LevelAssetDatabases::ILevelAssetProxy {
public:
    FakeAssetProxy(std::int32_t index, std::shared_ptr<LevelAsset> asset, int* loads)
        : index_(index), asset_(std::move(asset)), loads_(loads) {}
    std::int32_t Index() const override { return index_; }
    std::string TrackId() const override { return ""; }
    std::int32_t Revision() const override { return 1; }
    bool IsLoaded() const override { return false; }
    std::shared_ptr<LevelAsset> LoadAsset() override {
        ++*loads_;
        return asset_;
    }
    void UnloadAsset() override {}
    std::shared_ptr<LevelAssetDatabases::LevelMetaData> CustomMetaData() const override { return nullptr; }

private:
    std::int32_t index_;
    std::shared_ptr<LevelAsset> asset_;
    // Borrowed pointer to FakeAssetDatabase::loads, which means the database has to outlive any
    // proxy that may still load.
    int* loads_;
};

// Asset source backed by a plain vector. All of its proxies share the one load counter, so a test
// sees the total across every index.
class FakeAssetDatabase final : public LevelAssetDatabases::ILevelAssetDatabase {
public:
    std::vector<std::shared_ptr<LevelAsset>> levels;
    int loads = 0;

    std::string Id() const override { return "main"; }
    std::int32_t NumAvailable() const override { return static_cast<std::int32_t>(levels.size()); }
    std::int32_t GetRevision() const override { return 1; }
    std::string GetAssetBundleName() const override { return "main"; }
    bool IsLoaded() const override { return true; }
    std::shared_ptr<LevelAssetDatabases::ILevelAssetProxy> Get(std::int32_t index,
                                                               const std::string&) override {
        // An index outside the vector and an empty slot look the same to the caller: both give a
        // real proxy whose asset is null. The lower bound is tested before the cast because a
        // negative index would turn into a huge std::size_t.
        auto asset = index >= 0 && index < NumAvailable() ? levels[static_cast<std::size_t>(index)] : nullptr;
        return std::make_shared<FakeAssetProxy>(index, asset, &loads);
    }
    std::shared_ptr<LevelAssetDatabases::LevelAssetDatabaseMetaData> MetaData() const override {
        return nullptr;
    }
};

// Answers the draws it was given, in order, and keeps the bounds it was asked for.
class ScriptedRandom final : public Random::IRandom {
public:
    std::deque<std::int32_t> draws;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    float GetNextFloat() override { return 0; }
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        // The bounds are recorded before the draw and do not limit it: the scripted value is
        // returned even if it lies outside them.
        ranges.emplace_back(minValue, maxValue);
        // Calling front() on an empty deque is undefined behaviour, so a test must script at least
        // as many draws as the code will ask for.
        const std::int32_t value = draws.front();
        draws.pop_front();
        return value;
    }
    float RangeFloat(float minValue, float) override { return minValue; }
};

TEST(GameboardMainLevelDatabase, ProxiesReadTypeDifficultyAndTutorialFromTheLevel) {
    struct Case {
        int type, difficulty;
        bool tutorial;
        const char* levelType;
        const char* difficultyId;
    };
    // Types 0 and 1 read as regular, 2 and 3 as bonus and 4 as challenge. The last row covers the
    // fallback: type 5 and difficulty 7 come out as "regular" and "normal". Only the third row
    // carries a tutorial.
    const Case cases[] = {
        {0, 0, false, "regular", "normal"}, {1, 1, false, "regular", "hard"},
        {2, 2, true, "bonus", "superhard"}, {3, 0, false, "bonus", "normal"},
        {4, 1, false, "challenge", "hard"}, {5, 7, false, "regular", "normal"},
    };
    auto assets = std::make_shared<FakeAssetDatabase>();
    // The name uses the vector's size before the push, so the levels are called L0 to L5 and each
    // name matches its index, which the hash and name checks below depend on.
    for (const Case& c : cases)
        assets->levels.push_back(
            Level("L" + std::to_string(assets->levels.size()), c.type, c.difficulty, c.tutorial));
    BrisevaleGameboardGameCoreMainLevelDatabase database(assets);
    EXPECT_EQ(database.Id(), "BrisevaleGameboardGameCoreLevelDatabase");
    ASSERT_EQ(database.NumAvailableLevels(), 6);
    for (std::int32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto proxy = database.GetProxy(i);
        EXPECT_EQ(proxy->Index(), i);
        EXPECT_EQ(proxy->HumanNumber(), i + 1);
        EXPECT_EQ(proxy->LevelType(), cases[i].levelType);
        EXPECT_EQ(proxy->Difficulty(), cases[i].difficultyId);
        EXPECT_EQ(proxy->HasTutorial(), cases[i].tutorial);
        EXPECT_EQ(proxy->ContentHash(), "hash-L" + std::to_string(i));
        EXPECT_EQ(proxy->LevelAssetName(), "L" + std::to_string(i));
        EXPECT_EQ(proxy->DisplayName(), "");
        EXPECT_EQ(proxy->LocationData()->Identifier(), "");
        EXPECT_EQ(proxy->LocationData()->Revision(), 0);
        // The typed asset is also reachable through the proxy, next to the values derived from it.
        EXPECT_NE(proxy->GetLevelAsset<LevelAsset>(), nullptr);
    }
}

TEST(GameboardMainLevelDatabase, AProxyLoadsItsLevelOnceAndOnlyWhenAsked) {
    auto assets = std::make_shared<FakeAssetDatabase>();
    assets->levels = {Level("a", 2, 1)};
    BrisevaleGameboardGameCoreMainLevelDatabase database(assets);
    auto proxy = database.GetProxy(0);
    // Creating the proxy must not touch the asset; neither must HumanNumber, which can be worked
    // out from the index alone as 0 + 1.
    EXPECT_EQ(assets->loads, 0);
    EXPECT_EQ(proxy->HumanNumber(), 1);
    EXPECT_EQ(assets->loads, 0) << "the index needs no level";
    // Three different getters need the level, yet the counter must end at 1. The fake proxy counts
    // every LoadAsset call, so this holds only if the first result is kept and reused.
    proxy->LevelType();
    proxy->Difficulty();
    proxy->ContentHash();
    EXPECT_EQ(assets->loads, 1);
}

TEST(GameboardMainLevelDatabase, AMissingOrUnreadableLevelAnswersTheDefaults) {
    auto assets = std::make_shared<FakeAssetDatabase>();
    // Three ways for a level to be unusable: no asset at all, text that does not parse, and valid
    // JSON whose "sd" object has no "b" block to read the type and difficulty from.
    assets->levels = {nullptr, std::make_shared<LevelAsset>("broken", "not json"),
                      std::make_shared<LevelAsset>("nobasic", R"({"_type_":"Lvl","sd":{},"s":1})")};
    BrisevaleGameboardGameCoreMainLevelDatabase database(assets);
    for (std::int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto proxy = database.GetProxy(i);
        EXPECT_EQ(proxy->LevelType(), "regular");
        EXPECT_EQ(proxy->Difficulty(), "normal");
        EXPECT_FALSE(proxy->HasTutorial());
    }
    // Only slot 0 has no asset object, so it alone shows what the hash and name fall back to when
    // there is nothing to ask.
    EXPECT_EQ(database.GetProxy(0)->ContentHash(), "");
    EXPECT_EQ(database.GetProxy(0)->LevelAssetName(), "");
}

TEST(GameboardDifficultyMapper, MapsEveryDifficulty) {
    EXPECT_STREQ(
        BrisevaleGameboardGameCoreLevelDifficultyMapper::GetIdentifier(BoardEngine::LevelDifficulty::Normal),
        "normal");
    EXPECT_STREQ(
        BrisevaleGameboardGameCoreLevelDifficultyMapper::GetIdentifier(BoardEngine::LevelDifficulty::Hard),
        "hard");
    EXPECT_STREQ(BrisevaleGameboardGameCoreLevelDifficultyMapper::GetIdentifier(
                     BoardEngine::LevelDifficulty::VeryHard),
                 "superhard");
    // The value 9 stands for a difficulty outside the three named above and must map to "normal",
    // so callers get a usable identifier for it.
    EXPECT_STREQ(BrisevaleGameboardGameCoreLevelDifficultyMapper::GetIdentifier(
                     static_cast<BoardEngine::LevelDifficulty>(9)),
                 "normal");
}

TEST(GameboardEocLoop, PastTheEndDrawsOneEarlierLevelPerIndexAndKeepsIt) {
    auto assets = std::make_shared<FakeAssetDatabase>();
    for (int i = 0; i < 100; ++i)
        assets->levels.push_back(Level("L" + std::to_string(i), 0, 0));
    auto random = std::make_shared<ScriptedRandom>();
    // One draw for each distinct index past the end that is requested below: 42 answers index 100
    // and 7 answers index 250. A repeated request that drew again would find the script empty.
    random->draws = {42, 7};
    BrisevaleGameboardGameCoreLevelDatabaseWithEocLoop loop(
        std::make_shared<BrisevaleGameboardGameCoreMainLevelDatabase>(assets), random);
    EXPECT_EQ(loop.NumAvailableLevels(), 100) << "looped levels are not counted";
    EXPECT_EQ(loop.GetProxy(99)->HumanNumber(), 100);
    // Index 99 is the last real level of 100, so it is forwarded without a draw.
    EXPECT_TRUE(random->ranges.empty());

    auto first = loop.GetProxy(100);
    EXPECT_EQ(first->Index(), 42) << "a looped proxy is the drawn level's";
    EXPECT_EQ(first->HumanNumber(), 43);
    // The comparison is on the pointer: asking again for index 100 returns the same proxy object,
    // not just an equal one.
    EXPECT_EQ(loop.GetProxy(100), first);
    EXPECT_EQ(loop.GetProxy(250)->Index(), 7);
    EXPECT_EQ(loop.GetProxy(250)->Index(), 7);
    ASSERT_EQ(random->ranges.size(), 2u) << "one draw per requested index";
    // The bounds are 0 and the wrapped database's level count, 100, and do not depend on how far
    // past the end the request was.
    EXPECT_EQ(random->ranges[0], std::make_pair(0, 100));
}

TEST(GameboardEocLoop, AnEmptyDatabaseForwardsEveryIndex) {
    auto mock = std::make_shared<BrisevaleGameboardGameCoreMockLevelDatabase>();
    auto random = std::make_shared<ScriptedRandom>();
    // With no levels there is nothing to draw from, so index 5 goes straight to the mock, whose
    // blank proxy reports index 0. The script is left empty because no draw may happen.
    BrisevaleGameboardGameCoreLevelDatabaseWithEocLoop loop(mock, random);
    EXPECT_EQ(loop.GetProxy(5)->Index(), 0) << "the mock's blank proxy";
    EXPECT_TRUE(random->ranges.empty());
}

TEST(GameboardMockLevelDatabase, EntriesGiveTypedLevelsAndLoop) {
    auto mock = std::make_shared<BrisevaleGameboardGameCoreMockLevelDatabase>();
    BrisevaleGameboardGameCoreMockLevelSetupLoader loader(mock, nullptr);
    using Entry = BrisevaleGameboardGameCoreMockLevelSetup::Entry;
    using Client::MapElementsVisuals::MapLevelDifficulty;
    using Client::MapElementsVisuals::MapLevelType;
    BrisevaleGameboardGameCoreMockLevelSetup setup;
    setup.entries = std::vector<Entry>{{MapLevelType::Bonus, MapLevelDifficulty::Hard},
                                       {MapLevelType::Regular, MapLevelDifficulty::Normal},
                                       {MapLevelType::Challenge, MapLevelDifficulty::SuperHard}};
    // Load works through the mock that was given to the loader, so the results are read from the
    // mock and not from the loader.
    loader.Load(&setup);
    ASSERT_EQ(mock->NumAvailableLevels(), 3);
    const std::pair<const char*, const char*> expected[] = {
        {"bonus", "hard"}, {"regular", "normal"}, {"challenge", "superhard"}};
    for (std::int32_t i = 0; i < 3; ++i) {
        auto proxy = mock->GetProxy(i);
        EXPECT_EQ(proxy->HumanNumber(), i + 1);
        EXPECT_EQ(proxy->LevelType(), expected[i].first);
        EXPECT_EQ(proxy->Difficulty(), expected[i].second);
        EXPECT_EQ(proxy->TrackId(), "");
    }
    auto random = std::make_shared<ScriptedRandom>();
    // Index 3 is the first one past three entries. The scripted draw of 2 picks the third entry,
    // which is the challenge level.
    random->draws = {2};
    BrisevaleGameboardGameCoreLevelDatabaseWithEocLoop loop(mock, random);
    EXPECT_EQ(loop.GetProxy(3)->LevelType(), "challenge");
}

TEST(GameboardMockLevelDatabase, ALevelListWinsOverEntriesAndCountsItsEmptySlots) {
    auto mock = std::make_shared<BrisevaleGameboardGameCoreMockLevelDatabase>();
    BrisevaleGameboardGameCoreMockLevelSetupLoader loader(mock, nullptr);
    BrisevaleGameboardGameCoreMockLevelSetup setup;
    // The two sources have different sizes, two levels against five entries, so the count alone
    // shows which one was used. The null slot still counts towards the two.
    setup.levels = {Level("x", 2, 2), nullptr};
    setup.entries = std::vector<BrisevaleGameboardGameCoreMockLevelSetup::Entry>(5);
    loader.Load(&setup);
    EXPECT_EQ(mock->NumAvailableLevels(), 2);
    auto first = mock->GetProxy(0);
    EXPECT_EQ(first->LevelType(), "regular") << "listed levels count as regular";
    // The type and difficulty of a listed level have different sources: the asset's type 2 is
    // ignored in favour of "regular", while its difficulty 2 is still read as "superhard".
    EXPECT_EQ(first->Difficulty(), "superhard");
    EXPECT_EQ(first->TrackId(), "brisevalegameboard_temp");
    EXPECT_EQ(first->ContentHash(), "hash-x");
    EXPECT_EQ(mock->GetProxy(1)->LevelType(), "") << "an empty slot answers a blank proxy";

    // The same set-up is loaded a second time. The count goes from 2 to 5 and not to 7, so a load
    // replaces what the mock held before.
    setup.levels.clear();
    loader.Load(&setup);
    EXPECT_EQ(mock->NumAvailableLevels(), 5) << "an empty level list falls back to the entries";
}

TEST(GameboardMockLevelDatabase, ReadsItsSetUpFromTheResourceForm) {
    Engine::ResourceFile file;
    // The enums are stored as numbers, and levelType 2 must come back as Bonus.
    file.data = R"({"trackId":"t","levels":[],"entries":[{"levelType":2,"difficulty":3}]})";
    auto setup = BrisevaleGameboardGameCoreMockLevelSetup::FromResource(file);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->trackId, "t");
    ASSERT_TRUE(setup->entries.has_value());
    ASSERT_EQ(setup->entries->size(), 1u);
    EXPECT_EQ((*setup->entries)[0].levelType, Client::MapElementsVisuals::MapLevelType::Bonus);
    // A truncated array cannot be parsed, and the result is a null set-up instead of one with
    // default values.
    file.data = "[1,2";
    EXPECT_EQ(BrisevaleGameboardGameCoreMockLevelSetup::FromResource(file), nullptr);
}

} // namespace GameboardLevelDatabaseTest
