#pragma once

#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "levels/abstractions/LevelSession.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration

namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Rewards {
class IRewardTargetHolds;
}
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
}
namespace KorvaneModules::HomeScreenActions {
class IHomeScreenActionsFacade;
}
namespace Client::RewardGiver {
class IStyledRewardFlowFactory;
}
namespace Client::MapElementsVisuals {
class ICurrentLevelDifficultyProvider;
}
namespace Client::LevelProgress {
class ILevelBoardStateProvider;
}
namespace Client::MainFlow {
class ISkippedHomeScreenActionsHandler;
}

namespace Client::LevelRewards {

using KorvaneModules::Configuration::IConfigGetter;
using KorvaneModules::Configuration::IConfigurationGetterFactory;
using KorvaneModules::GameItems::GameItemAmount;
struct LevelRewardsConfig;
class IPendingVisualRewardsRepository;

class ILevelRewardsProvider {
public:
    virtual ~ILevelRewardsProvider() = default;
    // A new list; empty when the provider has nothing to pay.
    virtual std::vector<GameItemAmount> GetRewards() = 0;
    // What the provider pays that only the end of the level counts, in the player's words ("+1
    // coin per move left"); none for a provider whose list is known before the level.
    virtual std::optional<std::string> DescribeRewards() { return std::nullopt; }
};

class ILevelRewardsProviderRegistry {
public:
    virtual ~ILevelRewardsProviderRegistry() = default;
    virtual void Register(std::shared_ptr<ILevelRewardsProvider> provider) = 0;
};

class ILevelRewardsProviderRepository {
public:
    virtual ~ILevelRewardsProviderRepository() = default;
    // Every provider's rewards, each item once, at its first appearance, with the summed amount.
    virtual std::vector<GameItemAmount> GetAllRewards() = 0;
    // The providers' descriptions of what the end of the level counts, in registration order.
    virtual std::vector<std::string> DescribeRewardsCountedAtTheEnd() { return {}; }
};

// The configured rewards of the current level's difficulty; repeated items stay separate.
class ConfiguredLevelRewardsProvider final : public ILevelRewardsProvider {
public:
    ConfiguredLevelRewardsProvider(
        std::shared_ptr<IConfigGetter<LevelRewardsConfig>> config,
        std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficulty)
        : config_(std::move(config)), difficulty_(std::move(difficulty)) {}
    std::vector<GameItemAmount> GetRewards() override;

private:
    std::shared_ptr<IConfigGetter<LevelRewardsConfig>> config_;
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficulty_;
};

// Coins per move left at the end of the attempt; only a positive product pays.
class MovesLeftLevelRewardsProvider final : public ILevelRewardsProvider {
public:
    static constexpr const char* OneCoinText = "+1 coin per move left";
    static constexpr const char* CoinsText = "+{0} coins per move left";

    MovesLeftLevelRewardsProvider(std::shared_ptr<IConfigGetter<LevelRewardsConfig>> config,
                                  std::shared_ptr<Client::LevelProgress::ILevelBoardStateProvider> boardState)
        : config_(std::move(config)), boardState_(std::move(boardState)) {}
    std::vector<GameItemAmount> GetRewards() override;
    std::optional<std::string> DescribeRewards() override;

private:
    std::shared_ptr<IConfigGetter<LevelRewardsConfig>> config_;
    std::shared_ptr<Client::LevelProgress::ILevelBoardStateProvider> boardState_;
};

// Coins per booster left on the board; only a positive product pays. What it counts are the power
// pieces (rockets, bombs, propellers, prisms) still on the board, not the booster bar's: the words
// name them so.
class BoostersLeftLevelRewardsProvider final : public ILevelRewardsProvider {
public:
    static constexpr const char* OneCoinText = "+1 coin per power piece left";
    static constexpr const char* CoinsText = "+{0} coins per power piece left";

    BoostersLeftLevelRewardsProvider(
        std::shared_ptr<IConfigGetter<LevelRewardsConfig>> config,
        std::shared_ptr<Client::LevelProgress::ILevelBoardStateProvider> boardState)
        : config_(std::move(config)), boardState_(std::move(boardState)) {}
    std::vector<GameItemAmount> GetRewards() override;
    std::optional<std::string> DescribeRewards() override;

private:
    std::shared_ptr<IConfigGetter<LevelRewardsConfig>> config_;
    std::shared_ptr<Client::LevelProgress::ILevelBoardStateProvider> boardState_;
};

class LevelRewardsProviderRepository final : public ILevelRewardsProviderRegistry,
                                             public ILevelRewardsProviderRepository {
public:
    void Register(std::shared_ptr<ILevelRewardsProvider> provider) override;
    std::vector<GameItemAmount> GetAllRewards() override;
    std::vector<std::string> DescribeRewardsCountedAtTheEnd() override;

private:
    std::vector<std::shared_ptr<ILevelRewardsProvider>> providers_;
};

// Gives the merged rewards of a completed level on the session's final result and queues them
// for the home screen.
class LevelRewards final {
public:
    static constexpr const char* SourceCategory = "LevelWin";
    static constexpr const char* Location = "FinalResult";

    LevelRewards(KorvaneModules::LevelAbstractions::ILevelSessionEvents& sessionEvents,
                 std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository,
                 std::shared_ptr<KorvaneModules::Items::IItems> items,
                 std::shared_ptr<ILevelRewardsProviderRepository> providerRepository);

private:
    void OnFinalResult(const KorvaneModules::LevelAbstractions::ILevelSessionData& data);

    std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<ILevelRewardsProviderRepository> providerRepository_;
    Engine::Subscription finalResult_;
};

class LevelRewardsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelRewardsSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<Client::RewardGiver::IStyledRewardFlowFactory> styledRewardFlowFactory,
        std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds,
        std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
        std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider>
            currentLevelDifficultyProvider,
        std::shared_ptr<Client::LevelProgress::ILevelBoardStateProvider> levelBoardStateProvider);

    std::shared_ptr<ILevelRewardsProviderRegistry> levelRewardsProviderRegistry;
    std::shared_ptr<ILevelRewardsProviderRepository> levelRewardsProviderRepository;
    std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository;
    std::shared_ptr<Client::MainFlow::ISkippedHomeScreenActionsHandler> skippedHomeScreenActionsHandler;

private:
    std::shared_ptr<LevelRewards> levelRewards_;
};

} // namespace Client::LevelRewards
