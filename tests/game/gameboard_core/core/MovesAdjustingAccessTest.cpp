// The game core's board access applies the features' registered moves changes to a session made
// without one, and leaves a session that brings its own alone.

#include "board/engine/level_data/LevelAsset.h"
#include "game/gameboard_core/core/GameboardSessionTracking.h"
#include "game/level_progress/MovesAdjustment.h"
#include "levels/abstractions/LevelDatabase.h"

#include <gtest/gtest.h>

namespace MovesAdjustingAccessTest {

namespace {

using BoardEngine::MovesAdjustmentResult;
using BrisevaleGameboardGameCore::MovesAdjustingGameboardAccess;

// Stands in for the engine's access and keeps what the last call passed on. It returns null
// because the tests look at the arguments, not at a session.
struct Recording final : BoardEngine::IGameboardAccess {
    using BoardEngine::IGameboardAccess::CreateSession;
    std::shared_ptr<BoardEngine::IGameboardSession>
    CreateSession(std::shared_ptr<BoardEngine::ILevelAsset> asset,
                  std::shared_ptr<const MovesAdjustmentResult> adjustment,
                  std::shared_ptr<BoardEngine::IDynamicTutorialSystemFactory>,
                  std::shared_ptr<const BoardEngine::ISuperMagicEvent>,
                  BoardEngine::GameboardInitializationMode) override {
        // A null asset is recorded as an empty name instead of being dereferenced.
        seenAsset = asset ? asset->Name() : "";
        // Keeps the pointer itself, so a test can tell the same result object from an equal copy.
        seen = std::move(adjustment);
        return nullptr;
    }
    std::string seenAsset;
    std::shared_ptr<const MovesAdjustmentResult> seen;
};

// +5 for the asset named "list", nothing for any other.
struct ListLevels final : Client::LevelProgress::IMovesAdjuster {
    std::string Id() const override { return "eocLevels"; }
    bool HasValidAdjustment(const KorvaneModules::LevelAbstractions::ILevelProxy& level) const override {
        return level.LevelAssetName() == "list";
    }
    // Answers +5 without looking at the level. The limit to "list" lies in HasValidAdjustment
    // alone, so that has to be asked first.
    Client::LevelProgress::MovesAdjustedById
    GetAdjustment(const KorvaneModules::LevelAbstractions::ILevelProxy&) const override {
        return {"eocLevels", 5};
    }
};

TEST(MovesAdjustingGameboardAccess, ASessionWithoutItsOwnChangeGetsTheRegisteredOnes) {
    auto adjustment = std::make_shared<Client::LevelProgress::MovesAdjustment>();
    adjustment->Register(std::make_shared<ListLevels>());
    auto inner = std::make_shared<Recording>();
    MovesAdjustingGameboardAccess access(inner, adjustment);
    // Uses the overload without a super magic event. Each call overwrites what the recording
    // access saw before.
    const auto create = [&](const char* name, std::shared_ptr<const MovesAdjustmentResult> given) {
        access.CreateSession(std::make_shared<BoardEngine::LevelAsset>(name, "{}"), std::move(given), nullptr,
                             BoardEngine::GameboardInitializationMode::Immediate);
    };

    // A result that exists but holds no adjustments counts as no change of its own, so the
    // registered +5 is applied.
    create("list", std::make_shared<MovesAdjustmentResult>());
    ASSERT_TRUE(inner->seen);
    EXPECT_EQ(inner->seenAsset, "list");
    EXPECT_EQ(inner->seen->TotalMovesAdjustment, 5);
    ASSERT_EQ(inner->seen->AdjustersCount(), 1);
    EXPECT_EQ(inner->seen->Adjustments[0].Id, "eocLevels");

    // The entry and the total are set by hand to agree. If the registered change were added on
    // top, the total would be -2 + 5 = 3.
    auto own = std::make_shared<MovesAdjustmentResult>();
    own->Adjustments.push_back({"recorded", -2});
    own->TotalMovesAdjustment = -2;
    create("list", own);
    // Compares pointers: the very object passed in must arrive, not a rebuilt one.
    EXPECT_EQ(inner->seen, own) << "a session's own change stands";

    auto empty = std::make_shared<MovesAdjustmentResult>();
    create("main", empty);
    EXPECT_EQ(inner->seen, empty) << "no adjuster answers: the given result goes on";

    // The asset "list" would gain 5 moves through the first access. With a null adjustment service
    // the given result goes on as it is, so null is an accepted argument.
    MovesAdjustingGameboardAccess withoutAdjusters(inner, nullptr);
    withoutAdjusters.CreateSession(std::make_shared<BoardEngine::LevelAsset>("list", "{}"), empty, nullptr,
                                   BoardEngine::GameboardInitializationMode::Immediate);
    EXPECT_EQ(inner->seen, empty);
}

} // namespace

} // namespace MovesAdjustingAccessTest
