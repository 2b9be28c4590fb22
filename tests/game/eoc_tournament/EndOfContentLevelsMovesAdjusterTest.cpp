// The end-of-content levels' moves adjuster: a listed level starts with its listed moves, and only
// while the league runs, the level is one of the list's and the list is valid.

#include "game/eoc_tournament/EndOfContentLevelsMovesAdjuster.h"

#include "levels/abstractions/LevelDatabase.h"

#include <gtest/gtest.h>

namespace EndOfContentLevelsMovesAdjusterTest {

namespace {

namespace EOCL = KorvaneModules::EndOfContentLevelSelection;
using Client::EocTournament::EndOfContentLevelsMovesAdjuster;

// Whether the league runs is the only thing a test can vary here; the tournament type is accepted
// for every string, so it cannot be the cause of a false result.
struct Verifier final : EOCL::IEndOfContentLevelsFeatureVerifier {
    bool active = true;
    bool IsFeatureActive() override { return active; }
    bool IsActivatedInstanceOfTournamentType(const std::string&) override { return true; }
};

// With unsupported at -1 any level index from 0 up counts as supported. Setting it to 7 rejects
// just the level that Level describes by default.
struct Details final : EOCL::IEndOfContentLevelsClientDetails {
    std::function<void()> reset;
    std::int32_t unsupported = -1;
    std::function<void()>& ForceResetProgression() override { return reset; }
    bool ResetProgressionOnFeatureActivation() override { return false; }
    std::string LevelDatabaseId() override { return "main"; }
    bool SupportsTournamentFeatureType(const std::string&) override { return true; }
    bool SupportsPlayingContext(const std::string&) override { return true; }
    bool SupportsLevel(std::int32_t index) override { return index != unsupported; }
    bool AllowWithoutActiveFeatures() override { return false; }
    bool IsFeatureBlocked() override { return false; }
};

struct List final : EOCL::IEndOfContentLevelsProvider {
    bool valid = true;
    EOCL::EndOfContentLevels levels;
    bool HasData() override { return valid; }
    EOCL::EndOfContentLevels GetLevels() override { return levels; }
};

// index is the zero-based place in the list, not a level index, and the progress is one more:
// place 0 reports progress 1.
struct Place final : EOCL::IEndOfContentLevelProgress {
    std::int32_t index = 0;
    std::int32_t CurrentProgress() override { return index + 1; }
    std::int32_t CurrentLevelIndex() override { return index; }
};

// Index 7 matches the first entry of the Adjuster's list. LoadLevelAsset gives null, so nothing
// about the moves can be read from this level itself.
struct Level final : KorvaneModules::LevelAbstractions::ILevelProxy {
    std::int32_t index = 7;
    std::string ContentHash() const override { return ""; }
    std::int32_t Index() const override { return index; }
    std::int32_t HumanNumber() const override { return index + 1; }
    std::string LevelAssetName() const override { return "level"; }
    std::string LevelType() const override { return ""; }
    std::string Difficulty() const override { return ""; }
    std::string TrackId() const override { return ""; }
    std::string DisplayName() const override { return ""; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelLocationData> LocationData() const override {
        return nullptr;
    }
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return nullptr; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }
};

struct Adjuster {
    std::shared_ptr<Verifier> verifier = std::make_shared<Verifier>();
    std::shared_ptr<Details> details = std::make_shared<Details>();
    std::shared_ptr<List> list = std::make_shared<List>();
    std::shared_ptr<Place> place = std::make_shared<Place>();
    // The level's own moves are injected as a fixed 25, because reading them from Level would find
    // no asset. Each expected adjustment is the listed moves minus this 25.
    EndOfContentLevelsMovesAdjuster adjuster{verifier, details, list, place,
                                             [](const Client::LevelProgress::ILevelProxy&) { return 25; }};
    // The second number of an entry is its moves. The three entries lie above, below and exactly
    // on 25, so both signs and zero are covered.
    Adjuster() { list->levels.Levels = {{7, 30}, {9, 20}, {3, 25}}; }
};

TEST(EndOfContentLevelsMovesAdjuster, TheListedMovesReplaceTheLevelsOwn) {
    struct Case {
        std::int32_t place;
        std::int32_t adjustment;
    };
    // The level's own data gives 25: +5 for 30, -5 for 20, 0 for 25, 0 past the list.
    for (const Case c : {Case{0, 5}, Case{1, -5}, Case{2, 0}, Case{3, 0}, Case{-1, 0}}) {
        Adjuster a;
        a.place->index = c.place;
        // The level passed in has index 7 in every case, yet place 1 gives 20 - 25 = -5 from the
        // entry for 9. The entry is picked by the current place, not by the level's index. Places
        // 3 and -1 lie just outside the three entries and must give 0 rather than read out of
        // range.
        const auto adjustment = a.adjuster.GetAdjustment(Level());
        EXPECT_EQ(adjustment.Id, "eocLevels");
        EXPECT_EQ(adjustment.Moves, c.adjustment) << "place " << c.place;
    }
    // The place stays at 0, which gives +5 when the list is valid, so the 0 here can only come
    // from the missing data.
    Adjuster invalid;
    invalid.list->valid = false;
    EXPECT_EQ(invalid.adjuster.GetAdjustment(Level()).Moves, 0) << "without data, no change";
}

TEST(EndOfContentLevelsMovesAdjuster, ItAppliesOnlyWhileTheLeagueRunsToItsLevelsWithData) {
    Adjuster a;
    EXPECT_TRUE(a.adjuster.HasValidAdjustment(Level()));
    // One condition is broken at a time and restored before the next, so each false has a single
    // cause. The first expectation shows that the untouched setup is accepted.
    a.verifier->active = false;
    EXPECT_FALSE(a.adjuster.HasValidAdjustment(Level()));
    a.verifier->active = true;
    a.details->unsupported = 7;
    EXPECT_FALSE(a.adjuster.HasValidAdjustment(Level()));
    a.details->unsupported = -1;
    a.list->valid = false;
    EXPECT_FALSE(a.adjuster.HasValidAdjustment(Level()));
}

TEST(EndOfContentLevelsMovesAdjuster, ALevelWithoutReadableDataHasNoMovesOfItsOwn) {
    // The static function is called directly and so bypasses the injected 25. Level's null asset
    // must come out as 0 and not be dereferenced.
    EXPECT_EQ(EndOfContentLevelsMovesAdjuster::LevelDataMoves(Level()), 0);
}

} // namespace

} // namespace EndOfContentLevelsMovesAdjusterTest
