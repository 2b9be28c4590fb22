/*
 * Checks how a map level gets its look. A level's type and difficulty texts become a variant, the
 * variant picks an item and a highlight template from a visuals map, and a composed provider
 * answers by level index once boot has completed. Hand-written fakes stand in for the level
 * database, the life cycle and the running session, so a test changes their public fields or
 * raises their signals and then asks the real classes. Templates are compared by pointer, which
 * works because loading the same path again is expected to give the same object.
 */
#include "game/map_elements_visuals/MapElementsVisuals.h"

#include "BuildPaths.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/map_elements_visuals/MapItem.h"
#include "game/map_elements_visuals/MapItemTemplates.h"
#include "game/map_elements_visuals/MapItemVisualsMap.h"
#include "game/map_elements_visuals/MapLevelDifficultyTranslator.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace MapElementsVisualsTest {

using namespace Client::MapElementsVisuals;
using namespace KorvaneModules::LevelAbstractions;
using Type = MapLevelType;
using Difficulty = MapLevelDifficulty;

// Only the type and difficulty texts carry data; the other answers are fixed empty, zero, false or
// null values. A translation that began to depend on one of those, such as the index, would get
// the same answer for each level here.
class FakeProxy final : public ILevelProxy {
public:
    FakeProxy(std::string type, std::string difficulty)
        : type_(std::move(type)), difficulty_(std::move(difficulty)) {}
    std::string ContentHash() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    std::int32_t HumanNumber() const override { return 0; }
    std::string LevelAssetName() const override { return {}; }
    std::string LevelType() const override { return type_; }
    std::string Difficulty() const override { return difficulty_; }
    std::string TrackId() const override { return {}; }
    std::string DisplayName() const override { return {}; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<ILevelLocationData> LocationData() const override { return nullptr; }
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return nullptr; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }

private:
    std::string type_, difficulty_;
};

// Levels of (type text, difficulty text).
class FakeDatabase final : public ILevelDatabase {
public:
    std::string Id() const override { return "Main"; }
    std::int32_t NumAvailableLevels() const override { return static_cast<std::int32_t>(levels.size()); }
    // The count goes up before the lookup, so a request for a bad index is counted too. The lookup
    // is bounds-checked: -1 turns into a huge unsigned value and throws, just as an index past the
    // end does. The proxy takes its own copies of both texts, so it stays valid if the list is
    // changed later.
    std::shared_ptr<ILevelProxy> GetProxy(std::int32_t index) override {
        ++proxiesAsked;
        const auto& [type, difficulty] = levels.at(static_cast<std::size_t>(index));
        return std::make_shared<FakeProxy>(type, difficulty);
    }
    std::vector<std::pair<std::string, std::string>> levels;
    int proxiesAsked = 0;
};

class FakeDatabaseGetter final : public IMainLevelsDatabaseGetter {
public:
    std::shared_ptr<ILevelDatabase> Get() override { return database; }
    // Null stands for a database that is not there. Tests set it or clear it after the provider is
    // built, to see when the provider looks.
    std::shared_ptr<ILevelDatabase> database;
};

class FakeLifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted; }
    // Raises the same signal that BootCompleted hands out, so subscribers hear of the boot inside
    // this call and a test can check the result on the next line.
    void BootWasCompleted() override { bootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, bootCompleted;
};

// A session whose context carries nothing but a difficulty text, or no text at all when nullopt is
// given. The context is built once in the constructor, so a session with another difficulty needs
// a new object.
class FakeSessionData final : public ILevelSessionData {
public:
    explicit FakeSessionData(std::optional<std::string> difficulty)
        : context_(std::string("main"), std::nullopt, std::move(difficulty)) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return false; }
    const LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<ICustomLevelSessionData> FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    std::string id_ = "session";
    LevelPlayingContext context_;
};

TEST(MapLevelVariantTest, TheHashIsTheDifficultyXorTheTypeTimes397AndEqualityTakesBothFields) {
    struct Case {
        Type type;
        Difficulty difficulty;
        std::int32_t hash;
    };
    // The expected hashes pin the enum values as well as the formula. Regular is 1 and Hard is 2,
    // so 1 * 397 = 397 and 397 xor 2 = 399. Challenge is 3 and SuperHard is 3, so 3 * 397 = 1191
    // and 1191 xor 3 = 1188. Renumbering either enum breaks this table.
    const Case cases[] = {
        {Type::Undefined, Difficulty::Undefined, 0},    {Type::Regular, Difficulty::Normal, 396},
        {Type::Regular, Difficulty::Hard, 399},         {Type::Regular, Difficulty::SuperHard, 398},
        {Type::Bonus, Difficulty::Undefined, 794},      {Type::Challenge, Difficulty::Undefined, 1191},
        {Type::Challenge, Difficulty::SuperHard, 1188},
    };
    for (const Case& c : cases) {
        const MapLevelVariant variant(c.type, c.difficulty);
        EXPECT_EQ(variant.GetHashCode(), c.hash)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.difficulty);
        EXPECT_EQ(variant.LevelType(), c.type);
        EXPECT_EQ(variant.Difficulty(), c.difficulty);
    }
    // The two unequal variants differ from this one in a single field each, so an equality that
    // looked at only the type or only the difficulty would fail one of them.
    const MapLevelVariant hard(Type::Regular, Difficulty::Hard);
    EXPECT_TRUE(hard == MapLevelVariant(Type::Regular, Difficulty::Hard));
    EXPECT_FALSE(hard == MapLevelVariant(Type::Bonus, Difficulty::Hard));
    EXPECT_FALSE(hard == MapLevelVariant(Type::Regular, Difficulty::SuperHard));
}

TEST(MapLevelDifficultyTranslatorTest, TextsTranslateIgnoringCaseAndUnknownOnesGiveTheDefault) {
    // The whole text has to match apart from case. The hyphen form of super hard is accepted, but
    // a space in the middle or at the end is not trimmed or skipped, so "super hard" and "hard "
    // both fall to Normal. An absent text and an empty one are treated alike.
    const std::vector<std::pair<std::optional<std::string>, Difficulty>> difficulties = {
        {std::nullopt, Difficulty::Normal},
        {"", Difficulty::Normal},
        {"hard", Difficulty::Hard},
        {"HaRd", Difficulty::Hard},
        {"superhard", Difficulty::SuperHard},
        {"SuperHard", Difficulty::SuperHard},
        {"super-hard", Difficulty::SuperHard},
        {"SUPER-HARD", Difficulty::SuperHard},
        {"super hard", Difficulty::Normal},
        {"hard ", Difficulty::Normal},
        {"normal", Difficulty::Normal},
        {"any", Difficulty::Normal},
    };
    for (const auto& [text, expected] : difficulties)
        EXPECT_EQ(MapLevelDifficultyTranslator::Translate(text), expected) << text.value_or("<none>");
    // Types follow the same rule with Regular as the fallback: "challenges" merely begins with a
    // known word and is therefore Regular.
    const std::vector<std::pair<std::optional<std::string>, Type>> types = {
        {std::nullopt, Type::Regular},  {"", Type::Regular},
        {"bonus", Type::Bonus},         {"BONUS", Type::Bonus},
        {"Challenge", Type::Challenge}, {"challenges", Type::Regular},
        {"regular", Type::Regular},
    };
    for (const auto& [text, expected] : types)
        EXPECT_EQ(MapLevelDifficultyTranslator::TranslateLevelType(text), expected)
            << text.value_or("<none>");
}

TEST(MapLevelVariantProviderTest, VariantsComeFromTheLevelDataAndMissingLevelsAreRegularNormal) {
    auto database = std::make_shared<FakeDatabase>();
    database->levels = {
        {"", ""}, {"", "Hard"}, {"Bonus", "hard"}, {"challenge", "super-hard"}, {"", "SUPERHARD"}};
    auto getter = std::make_shared<FakeDatabaseGetter>();
    LevelProxyMapLevelVariantProvider provider(std::make_shared<DefaultLevelProxyProvider>(getter));
    // The database appears only after the provider exists, so a provider that fetched it once in
    // its constructor would be left holding null and fail the cases below.
    getter->database = database;
    // Difficulty counts for Regular levels only: level 2 has the text "hard" and level 3
    // "super-hard", yet both come out Undefined because their types are Bonus and Challenge.
    // Indexes 5 and -1 lie just outside the five levels and give the fallback.
    const std::vector<std::pair<std::int32_t, MapLevelVariant>> cases = {
        {0, {Type::Regular, Difficulty::Normal}},    {1, {Type::Regular, Difficulty::Hard}},
        {2, {Type::Bonus, Difficulty::Undefined}},   {3, {Type::Challenge, Difficulty::Undefined}},
        {4, {Type::Regular, Difficulty::SuperHard}}, {5, {Type::Regular, Difficulty::Normal}},
        {-1, {Type::Regular, Difficulty::Normal}},
    };
    for (const auto& [index, expected] : cases)
        EXPECT_TRUE(provider.GetLevelVariant(index) == expected) << "level " << index;
    // Seven lookups were made and two of them were out of range, which leaves five. The range has
    // to be tested before a proxy is requested, since the fake counts first and then throws.
    EXPECT_EQ(database->proxiesAsked, 5) << "no proxy is asked for outside the available levels";

    // Level 1 was Hard a moment ago. Getting Normal now shows that neither the database nor the
    // earlier answer is kept between calls.
    getter->database = nullptr;
    EXPECT_TRUE(provider.GetLevelVariant(1) == MapLevelVariant(Type::Regular, Difficulty::Normal))
        << "the database is asked again on every call";
}

TEST(CurrentLevelDifficultyTest, TheDifficultyFollowsTheRunningSessionAndIsNormalBetweenSessions) {
    // The provider takes a plain pointer to the events, so they are declared first and outlive it.
    LevelSessionEvents events;
    LevelSessionCurrentLevelDifficultyProvider provider(&events);
    EXPECT_EQ(provider.GetCurrentLevelDifficulty(), Difficulty::Normal);
    const std::vector<std::pair<std::optional<std::string>, Difficulty>> sessions = {
        {"Hard", Difficulty::Hard},
        {"super-hard", Difficulty::SuperHard},
        {std::nullopt, Difficulty::Normal}};
    // Each round ends its session before the next one starts, and the check after the end shows
    // that the difficulty drops back to Normal instead of lingering. The last round has a running
    // session without a difficulty text, which also reads as Normal.
    for (const auto& [text, expected] : sessions) {
        auto data = std::make_shared<FakeSessionData>(text);
        events.InvokeSessionStarted(data);
        EXPECT_EQ(provider.GetCurrentLevelDifficulty(), expected) << text.value_or("<none>");
        events.InvokeSessionEnded(data);
        EXPECT_EQ(provider.GetCurrentLevelDifficulty(), Difficulty::Normal);
    }
}

// Gives the tests real templates and the real resource folder. The templates must be registered
// before Item or Ring loads a path, which is why it happens in the constructor.
class MapItemVisualsMapTest : public ::testing::Test {
protected:
    MapItemVisualsMapTest() {
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        RegisterMapItemTemplates();
    }
    // The loaded object is used without a null check, so the path has to be a registered one.
    static MapItem* Item(const char* path) {
        return Engine::ObjectTemplates::Load(path)->GetComponent<MapItem>();
    }
    static Engine::UI::RectTransform* Ring(const char* path) {
        return Engine::UI::RectTransform::Of(Engine::ObjectTemplates::Load(path));
    }
};

// Item and highlight are looked up by different rules. The item comes from the first entry with an
// equal variant, even when that entry's item is null; the highlight skips entries that have none
// and goes on to later ones, then to the default.
TEST_F(MapItemVisualsMapTest, TheFirstMatchingEntryDecidesTheItemWhileHighlightsFallThroughToTheDefault) {
    const MapLevelVariant hard(Type::Regular, Difficulty::Hard);
    const MapLevelVariant bonus(Type::Bonus, Difficulty::Undefined);
    MapItemVisualsMap map;
    map.defaultTemplate = Item(LevelItemPath);
    map.defaultHighlightTemplate = Ring(LevelHighlightPath);
    // The entries are still an empty optional here, which has to work like a list without a match.
    EXPECT_EQ(map.GetTemplate(hard), Item(LevelItemPath)) << "no list: the default";
    // Two entries share the Hard variant on purpose: the first is empty and the second is
    // complete, so the two lookups must give different results for the same variant.
    map.entries = std::vector<MapItemVisualsMap::Entry>{
        {hard, nullptr, nullptr},
        {hard, Item(HardLevelItemPath), Ring(SuperHardLevelHighlightPath)},
        {bonus, Item(BonusLevelItemPath), nullptr},
    };
    EXPECT_EQ(map.GetTemplate(hard), nullptr) << "the first entry has no item: the default is not used";
    EXPECT_EQ(map.GetHighlightTemplate(hard), Ring(SuperHardLevelHighlightPath));
    EXPECT_EQ(map.GetTemplate(bonus), Item(BonusLevelItemPath));
    // The Bonus entry matches but has no highlight and no later entry matches, so the search ends
    // at the default highlight.
    EXPECT_EQ(map.GetHighlightTemplate(bonus), Ring(LevelHighlightPath));
    EXPECT_EQ(map.GetTemplate({Type::Challenge, Difficulty::Undefined}), Item(LevelItemPath));
}

TEST_F(MapItemVisualsMapTest, TheShippedMapGivesEveryVariantItsOwnItem) {
    const auto map = Engine::Resources::Load<MapItemVisualsMap>(MapItemVisualsMap::ResourcePath);
    ASSERT_NE(map, nullptr);
    const MapLevelVariant variants[] = {{Type::Regular, Difficulty::Normal},
                                        {Type::Regular, Difficulty::Hard},
                                        {Type::Regular, Difficulty::SuperHard},
                                        {Type::Bonus, Difficulty::Undefined},
                                        {Type::Challenge, Difficulty::Undefined}};
    // Collects the item pointers. A set drops duplicates, so its size equals the number of
    // variants only if no two of them share an item.
    std::set<const MapItem*> items;
    for (const MapLevelVariant& variant : variants) {
        MapItem* item = map->GetTemplate(variant);
        // Stops the test on a null item, since the fields are read through the pointer right
        // after.
        ASSERT_NE(item, nullptr) << variant.GetHashCode();
        EXPECT_NE(item->levelText.get(), nullptr);
        EXPECT_NE(item->frame.get(), nullptr);
        EXPECT_NE(map->GetHighlightTemplate(variant), nullptr);
        items.insert(item);
    }
    EXPECT_EQ(items.size(), std::size(variants));
    // Unlike items, highlights may be shared: SuperHard has its own ring, while Hard uses the
    // common one.
    EXPECT_EQ(map->GetHighlightTemplate({Type::Regular, Difficulty::SuperHard}),
              Ring(SuperHardLevelHighlightPath));
    EXPECT_EQ(map->GetHighlightTemplate({Type::Regular, Difficulty::Hard}), Ring(LevelHighlightPath));
}

TEST_F(MapItemVisualsMapTest, ABrokenMapIsRefusedAndUnknownVariantsAreLeftOut) {
    // Made before the first map is parsed so that it catches the messages of both.
    TestSupport::LogCapture capture;
    EXPECT_EQ(MapItemVisualsMap::FromResource({"Broken.json", "Broken", "{\"entries\": [1, "}), nullptr);
    EXPECT_TRUE(capture.Logged("MapElementsVisuals: 'Broken.json' is not a map of level item visuals"));
    // The two entries go wrong in different ways. An unknown difficulty leaves no variant to
    // match, so the whole entry is dropped. An unknown template path still leaves a valid Bonus
    // variant, so that entry stays with a null item.
    const auto map = MapItemVisualsMap::FromResource(
        {"Odd.json", "Odd",
         R"({"entries": [{"levelType": "Regular", "difficulty": "Extreme", "template": "MapElementsVisuals/HardLevelItem"},
                         {"levelType": "Bonus", "difficulty": "Undefined", "template": "Nowhere/Item"}],
             "defaultTemplate": "MapElementsVisuals/LevelItem"})"});
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->entries.has_value());
    ASSERT_EQ(map->entries->size(), 1u);
    // The entry that stayed still decides for Bonus, so the answer is null and not the default
    // template.
    EXPECT_EQ(map->GetTemplate({Type::Bonus, Difficulty::Undefined}), nullptr)
        << "an unknown path is no template";
    EXPECT_EQ(map->GetTemplate({Type::Regular, Difficulty::Hard}), Item(LevelItemPath))
        << "its entry was left out";
    EXPECT_TRUE(capture.Logged(
        "MapElementsVisuals: 'Odd.json' names an unknown variant (Regular, Extreme): the entry "
        "is left out"));
}

// Runs the composed system from a level index to a template, with the map loaded from the resource
// folder and only the database and life cycle faked.
TEST_F(MapItemVisualsMapTest, TemplatesAreAnsweredOnlyAfterBootCompletes) {
    auto database = std::make_shared<FakeDatabase>();
    database->levels = {{"", ""}, {"", "hard"}, {"bonus", ""}};
    auto getter = std::make_shared<FakeDatabaseGetter>();
    getter->database = database;
    auto lifeCycle = std::make_shared<FakeLifeCycle>();
    MapElementsVisualsSystemComposer composer(getter, lifeCycle, std::make_shared<LevelSessionEvents>());
    IMapElementsVisualsProvider& provider = *composer.mapElementsVisualsProvider;
    // Level 1 exists in the database already, so null here comes from the boot not being complete.
    // Callers have to cope with null until then.
    EXPECT_EQ(provider.GetMapItemTemplate(1), nullptr);
    EXPECT_EQ(provider.GetHighlightTemplate(1), nullptr);
    lifeCycle->BootWasCompleted();
    EXPECT_EQ(provider.GetMapItemTemplate(0), Item(LevelItemPath));
    EXPECT_EQ(provider.GetMapItemTemplate(1), Item(HardLevelItemPath));
    EXPECT_EQ(provider.GetMapItemTemplate(2), Item(BonusLevelItemPath));
    EXPECT_EQ(provider.GetMapItemTemplate(7), Item(LevelItemPath)) << "past the end: (Regular, Normal)";
    EXPECT_EQ(provider.GetHighlightTemplate(2), Ring(LevelHighlightPath));
}

} // namespace MapElementsVisualsTest
