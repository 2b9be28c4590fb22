#include "game/level_progress/MovesAdjustment.h"

#include "levels/abstractions/LevelDatabase.h"

#include <gtest/gtest.h>

namespace MovesAdjustmentTest {
namespace {

using namespace Client::LevelProgress;

// Only the level number varies; the other answers are fixed, and no asset or location data is
// provided.
class Level final : public KorvaneModules::LevelAbstractions::ILevelProxy {
public:
    explicit Level(std::int32_t number) : number_(number) {}
    std::string ContentHash() const override { return {}; }
    // The index counts from zero and the human number from one, so level 1 has index 0.
    std::int32_t Index() const override { return number_ - 1; }
    std::int32_t HumanNumber() const override { return number_; }
    std::string LevelAssetName() const override { return {}; }
    std::string LevelType() const override { return "Regular"; }
    std::string Difficulty() const override { return "Normal"; }
    std::string TrackId() const override { return "main"; }
    std::string DisplayName() const override { return {}; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelLocationData> LocationData() const override {
        return nullptr;
    }
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return nullptr; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }

private:
    std::int32_t number_;
};

// Adds `moves` to the levels from `fromLevel` on.
class Adjuster final : public IMovesAdjuster {
public:
    Adjuster(std::string id, std::int32_t moves, std::int32_t fromLevel = 1)
        : id_(std::move(id)), moves_(moves), fromLevel_(fromLevel) {}
    std::string Id() const override { return id_; }
    bool HasValidAdjustment(const ILevelProxy& level) const override {
        // The start level is included and there is no upper limit. With fromLevel 20, level 4 is
        // refused and level 20 accepted; the default of 1 accepts level 1 and up.
        return level.HumanNumber() >= fromLevel_;
    }
    MovesAdjustedById GetAdjustment(const ILevelProxy&) const override { return {id_, moves_}; }

private:
    std::string id_;
    std::int32_t moves_, fromLevel_;
};

// Copies the entries into plain pairs, which compare and print without needing operators on
// MovesAdjustedById, and keeps their order.
std::vector<std::pair<std::string, std::int32_t>> Entries(const MovesAdjustmentResult& result) {
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (const MovesAdjustedById& entry : result.IterateAllAdjustments())
        entries.emplace_back(entry.Id, entry.Moves);
    return entries;
}

TEST(MovesAdjustmentTest, ValidAdjustmentsAddUpInRegistrationOrder) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<IMovesAdjuster>> adjusters;
        std::int32_t level;
        std::int32_t total;
        std::vector<std::pair<std::string, std::int32_t>> entries;
    };
    // The total is the sum of the listed entries: 3 and -1 give 2. A second adjuster with the id
    // eoc is ignored, so 3 and 10 give 3 and not 13. An adjuster that refuses the level leaves no
    // trace, while one that adjusts by zero still counts as an entry.
    const Case cases[] = {
        {"none registered", {}, 1, 0, {}},
        {"a gain and a loss",
         {std::make_shared<Adjuster>("eoc", 3), std::make_shared<Adjuster>("event", -1)},
         1,
         2,
         {{"eoc", 3}, {"event", -1}}},
        {"a repeated id keeps the first",
         {std::make_shared<Adjuster>("eoc", 3), std::make_shared<Adjuster>("eoc", 10)},
         1,
         3,
         {{"eoc", 3}}},
        {"an adjuster without a valid adjustment adds no entry",
         {std::make_shared<Adjuster>("late", 5, 20), std::make_shared<Adjuster>("eoc", 2)},
         4,
         2,
         {{"eoc", 2}}},
        {"a zero adjustment is still an entry", {std::make_shared<Adjuster>("flat", 0)}, 1, 0, {{"flat", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new system for each case keeps earlier registrations, and their ids, out of the next
        // one.
        MovesAdjustmentSystem system;
        for (const auto& adjuster : c.adjusters)
            system.movesAdjustmentRegistry->Register(adjuster);
        // The Level is a temporary that is gone after this statement, so the result read below
        // must not refer back to it.
        auto result = system.movesAdjustment->CalculateAdjustment(Level(c.level));
        EXPECT_EQ(result->TotalMovesAdjustment, c.total);
        // The cast avoids comparing a signed count with the unsigned size().
        EXPECT_EQ(result->AdjustersCount(), static_cast<std::int32_t>(c.entries.size()));
        EXPECT_EQ(Entries(*result), c.entries);
    }
}

} // namespace
} // namespace MovesAdjustmentTest
