#pragma once

#include "core/fibers/Fiber.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "tests/support/UserSettingsStub.h"
#include "tests/support/economy/EconomyWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace BoosterTests {

using namespace KorvaneModules::Boosters;

// The level is read on each call, so a test can change it after the services are composed.
class FixedLevel final : public IPlayerLevelProvider {
public:
    std::int32_t CurrentLevel() override { return level; }
    std::int32_t level = 1;
};

// Gives one free use to the single booster named in freeId and none to the others.
class FreeAmounts final : public IBoosterFreeAmountProvider {
public:
    std::int32_t GetFreeAmount(const std::string& id) override { return id == freeId ? 1 : 0; }
    std::string freeId;
};

// Keeps "boosterFirstTime" in memory and counts the saves.
class FirstTimeSettings final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        // Only the exact type is answered; a request for other settings gets null.
        return type == typeid(BoosterFirstTimePlayingState) ? state : nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<BoosterFirstTimePlayingState> state = std::make_shared<BoosterFirstTimePlayingState>();
    int saves = 0;
};

// Records what would be presented; a presentation ends at once.
class RecordingRewardFlows final : public KorvaneModules::RewardGiver::IRewardFlowFactory {
public:
    // Holds a plain reference to the factory that made it, so the factory must outlive its flows.
    class Flow final : public KorvaneModules::RewardGiver::IRewardFlow {
    public:
        explicit Flow(RecordingRewardFlows& owner) : owner_(owner) {}
        Fibers::Routine Run() override;

    private:
        RecordingRewardFlows& owner_;
    };
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data) override {
        // Recorded on creation, while runs goes up only when a flow's body executes; comparing the
        // two tells a flow that was made from one that was played.
        shown.push_back(data);
        return std::make_shared<Flow>(*this);
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<KorvaneModules::GameItems::GameItemAmount>, Engine::Transform*, float,
                        std::optional<float>, std::optional<float>) override {
        // Float-away presentations are neither recorded nor supported here; the caller gets null.
        return nullptr;
    }
    std::vector<std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>> shown;
    int runs = 0;
};

// Defined outside the class but in a header, so it must be inline to be included by several test
// sources.
inline Fibers::Routine RecordingRewardFlows::Flow::Run() {
    ++owner_.runs;
    co_return;
}

// A database of `ids`, pre-level for ids starting "BoosterPreLevel", with default price 100, 2 per
// purchase, unlocked from level 5.
std::shared_ptr<BoostersDatabase> MakeDatabase(const std::vector<std::string>& ids);

// Steps a routine on a manual fiber until it ends or `limit` steps pass; true when it ended.
bool RunToEnd(Fibers::Routine routine, int limit = 100);

// One player's economy with a booster set composed over it, as a game core gets it.
class BoosterWorld {
public:
    explicit BoosterWorld(std::vector<std::string> ids = {"BoosterPreLevel1", "BoosterPreLevel2",
                                                          "BoosterClearRow"});

    // Looks in the current services, so boosters fetched before the services are replaced belong
    // to the old registry.
    std::shared_ptr<IBooster> Get(const std::string& id) { return services->BoosterRegistry()->Get(id); }
    // Replaces the whole rule list, not single entries.
    void SetRules(std::vector<BoosterRules> rules, std::int32_t firstTimeGrant = 3);
    void SetCoins(std::int32_t coins);

    // Declared first and so destroyed last, after the services and factory composed over it.
    TestSupport::EconomyWorld economy;
    std::shared_ptr<BoostersConfig> config = std::make_shared<BoostersConfig>();
    std::shared_ptr<FixedLevel> level = std::make_shared<FixedLevel>();
    std::shared_ptr<FreeAmounts> free = std::make_shared<FreeAmounts>();
    std::shared_ptr<FirstTimeSettings> settings = std::make_shared<FirstTimeSettings>();
    std::shared_ptr<RecordingRewardFlows> rewardFlows = std::make_shared<RecordingRewardFlows>();
    // Filled, like the members below, by the constructor body.
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
    std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> runners;
    std::shared_ptr<BoosterServicesFactory> factory;
    std::shared_ptr<BoostersDatabase> database;
    std::shared_ptr<BoosterServices> services;
};

} // namespace BoosterTests
