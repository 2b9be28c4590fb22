/*
 * Pays the player for a won level and queues the same rewards to be shown later. At the final
 * result, LevelRewards asks the repository for the combined rewards of its providers: a configured
 * list by difficulty, and coins for the moves and boosters left on the board. It gives them
 * through the items service, then adds them to the pending visual rewards. The composer builds
 * this chain and registers the home-screen action and the clearer that work on the same pending
 * repository.
 */
#include "game/level_rewards/LevelRewards.h"

#include "core/localization/L.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/level_progress/LevelBoardState.h"
#include "game/level_rewards/LevelRewardsConfig.h"
#include "game/level_rewards/PendingVisualRewards.h"
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <climits>

namespace Client::LevelRewards {

using Client::MapElementsVisuals::MapLevelDifficulty;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::GameItems::GameItemIdSerializer;
using KorvaneModules::LevelAbstractions::ILevelSessionData;

namespace {

// Reads the getter on each call, so a changed configuration takes effect at the next query. A
// missing one becomes a default-constructed config, which spares callers a null check.
std::shared_ptr<LevelRewardsConfig> ReadConfig(IConfigGetter<LevelRewardsConfig>& getter) {
    auto config = getter.Get();
    return config ? config : std::make_shared<LevelRewardsConfig>();
}

// "+1 coin for each ..." or "+N coins for each ..."; none for a rate that pays nothing.
std::optional<std::string> PerUnitCoins(std::int32_t rate, const char* one, const char* many) {
    // A rate of 1 picks the singular text, and a rate of 3 puts 3 into the plural one. Zero and
    // negative rates give no text, in line with CoinsFor, which pays nothing for them.
    if (rate <= 0) return std::nullopt;
    return rate == 1 ? ::L::Get(one) : System::Format(::L::Get(many), rate);
}

// One amount of `rate` × `count` coins when that is positive.
std::vector<GameItemAmount> CoinsFor(std::int32_t rate, std::int32_t count) {
    // Multiplied in 64 bits because the product can exceed 32: a rate of 50,000 with a count of
    // 50,000 makes 2,500,000,000, which is then capped at INT32_MAX, 2,147,483,647. A rate of 10
    // with 4 moves left gives 40.
    const std::int64_t coins = static_cast<std::int64_t>(rate) * count;
    if (coins <= 0) return {};
    return {GameItemAmount(GameItemId("Inventory", "Coin"),
                           static_cast<std::int32_t>(std::min<std::int64_t>(coins, INT32_MAX)))};
}

} // namespace

// Doesn't look at the board or at whether the level was won; for the actual payout, OnFinalResult
// makes that check.
std::vector<GameItemAmount> ConfiguredLevelRewardsProvider::GetRewards() {
    const auto config = ReadConfig(*config_);
    // The difficulty provider is optional; without one the rewards for Normal apply.
    const MapLevelDifficulty difficulty =
        difficulty_ ? difficulty_->GetCurrentLevelDifficulty() : MapLevelDifficulty::Normal;
    std::vector<GameItemAmount> rewards;
    for (const LevelRewardItem& item : config->GetRewardsForLevelDifficulty(difficulty))
        rewards.emplace_back(GameItemIdSerializer::Deserialize(item.Id), item.Amount);
    return rewards;
}

// What is left on the board pays for a won level alone: a lost or quit attempt's moves are no part
// of what the level pays, which the failed view shows before a retry.
std::vector<GameItemAmount> MovesLeftLevelRewardsProvider::GetRewards() {
    const auto state = boardState_->GetBoardState();
    return state.LevelCompleted ? CoinsFor(ReadConfig(*config_)->CoinsPerMoveLeft, state.MovesLeft)
                                : std::vector<GameItemAmount>{};
}

// Depends on the configured rate alone, so the text is available before the attempt has ended and
// the number of moves left is known.
std::optional<std::string> MovesLeftLevelRewardsProvider::DescribeRewards() {
    return PerUnitCoins(ReadConfig(*config_)->CoinsPerMoveLeft, OneCoinText, CoinsText);
}

std::optional<std::string> BoostersLeftLevelRewardsProvider::DescribeRewards() {
    return PerUnitCoins(ReadConfig(*config_)->CoinsPerBoosterLeft, OneCoinText, CoinsText);
}

std::vector<GameItemAmount> BoostersLeftLevelRewardsProvider::GetRewards() {
    const auto state = boardState_->GetBoardState();
    return state.LevelCompleted
               ? CoinsFor(ReadConfig(*config_)->CoinsPerBoosterLeft, state.BoostersLeftOnBoard)
               : std::vector<GameItemAmount>{};
}

// Registration order is kept and decides the order in which rewards and descriptions are gathered.
// Null providers are ignored, so the loops below need no check.
void LevelRewardsProviderRepository::Register(std::shared_ptr<ILevelRewardsProvider> provider) {
    if (provider) providers_.push_back(std::move(provider));
}

std::vector<GameItemAmount> LevelRewardsProviderRepository::GetAllRewards() {
    std::vector<GameItemAmount> all;
    for (const auto& provider : providers_) {
        const std::vector<GameItemAmount> rewards = provider->GetRewards();
        all.insert(all.end(), rewards.begin(), rewards.end());
    }
    // Several providers can yield the same item, as the moves and boosters providers both do with
    // coins, so the joined list is merged by item before it is returned.
    return MergeByItem(all);
}

std::vector<std::string> LevelRewardsProviderRepository::DescribeRewardsCountedAtTheEnd() {
    std::vector<std::string> described;
    // Providers with nothing to describe are skipped, so the result can be shorter than the
    // provider list.
    for (const auto& provider : providers_)
        if (auto text = provider->DescribeRewards()) described.push_back(std::move(*text));
    return described;
}

LevelRewards::LevelRewards(KorvaneModules::LevelAbstractions::ILevelSessionEvents& sessionEvents,
                           std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository,
                           std::shared_ptr<KorvaneModules::Items::IItems> items,
                           std::shared_ptr<ILevelRewardsProviderRepository> providerRepository)
    : pendingVisualRewardsRepository_(std::move(pendingVisualRewardsRepository)), items_(std::move(items)),
      providerRepository_(std::move(providerRepository)),
      finalResult_(sessionEvents.AddFinalResult([this](const std::shared_ptr<ILevelSessionData>& data) {
          if (data) OnFinalResult(*data);
      })) {}

// The board-based providers read the running session, which their state provider drops at session
// end. The final result therefore has to arrive before that event, or the moves and boosters left
// would pay nothing.
void LevelRewards::OnFinalResult(const ILevelSessionData& data) {
    if (!data.CompletedLevel()) return;
    const std::vector<GameItemAmount> rewards = providerRepository_->GetAllRewards();
    // An empty list would make both calls below pointless, so neither the items service nor the
    // pending repository hears of it.
    if (rewards.empty()) return;
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = SourceCategory;
    context.Location = Location;
    // The items are granted first; the pending repository then receives the same list, for display
    // only, so clearing it later doesn't take back what was given.
    items_->Give(rewards, context);
    pendingVisualRewardsRepository_->Add(rewards);
}

LevelRewardsSystemComposer::LevelRewardsSystemComposer(
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
    std::shared_ptr<Client::RewardGiver::IStyledRewardFlowFactory> styledRewardFlowFactory,
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds,
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider>
        currentLevelDifficultyProvider,
    std::shared_ptr<Client::LevelProgress::ILevelBoardStateProvider> levelBoardStateProvider) {
    // The order of registration below is the order in which rewards are collected: configured
    // items, then moves, then boosters. All three providers share one config getter.
    auto repository = std::make_shared<LevelRewardsProviderRepository>();
    auto config = configurationGetterFactory->GetConfiguration<LevelRewardsConfig>();
    repository->Register(
        std::make_shared<ConfiguredLevelRewardsProvider>(config, std::move(currentLevelDifficultyProvider)));
    repository->Register(std::make_shared<MovesLeftLevelRewardsProvider>(config, levelBoardStateProvider));
    repository->Register(std::make_shared<BoostersLeftLevelRewardsProvider>(config, levelBoardStateProvider));

    auto pending = std::make_shared<PendingVisualRewardsRepository>(std::move(rewardTargetHolds));
    // levelSessionEvents is copied rather than moved, because LevelRewards still needs it further
    // down.
    skippedHomeScreenActionsHandler = std::make_shared<PendingVisualRewardsRepositoryClearer>(
        pending, std::move(fullScreenManager), levelSessionEvents);
    // The facade is optional: without it no home-screen action is registered, while rewards are
    // still given and added to the pending repository.
    if (homeScreenActionsFacade)
        homeScreenActionsFacade->HomeScreenActionsRegisterer().Register(
            std::make_shared<PendingVisualRewardsAction>(pending, std::move(styledRewardFlowFactory)));

    levelRewards_ =
        std::make_shared<LevelRewards>(*levelSessionEvents, pending, std::move(items), repository);
    // One object serves both fields, so a provider that another system registers through the first
    // is included in what the second returns, and in the payout.
    levelRewardsProviderRegistry = repository;
    levelRewardsProviderRepository = repository;
    pendingVisualRewardsRepository = pending;
}

} // namespace Client::LevelRewards
