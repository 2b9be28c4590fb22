/*
 * Connects the game to the rewarded-ads package through placements that pay rewards, requirements
 * that gate the lives contexts, and small policy objects. A screen takes a placement from a
 * factory, calls Setup with its view and a callback, and calls CleanUp when done; the destructors
 * clean up too. Context names tie the parts together, since requirements, tutorial lookup and
 * persistence all decide by comparing strings. One composer publishes the policy objects as
 * fields, and the other puts the requirements into a registry. The placeholder widget and sequence
 * view turn button clicks into calls on their base classes.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/rewarded/RewardedVideoAdsViews.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
// Declared here and defined elsewhere: this header handles these types through pointers only, and
// the source file includes the full definitions.
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::LevelStreakTracking {
class ILevelStreakTracking;
}
namespace Client::LevelRewards {
struct LevelRewardsConfig;
class IPendingVisualRewardsRepository;
} // namespace Client::LevelRewards
namespace Client::MapElementsVisuals {
class ICurrentLevelDifficultyProvider;
}

// The game's rewarded-ads client: its placements, session requirements and the rules the ads
// package asks the game for.
namespace KorvaneModules::Ads {

using RewardedVideoAdsViews::IRewardedVideoAdsView;
using RewardedVideoAdsViews::IRewardedVideoAdsViewController;
using RewardedVideoAdsViews::IRewardedVideoAdsViewControllerFactory;
using RewardedVideoAdsViews::IRewardedVideoAdsWidget;
using AdRewards = std::vector<GameItems::GameItemAmount>;

// The two implementations differ on a repeated Setup: the won-level placement replaces the earlier
// view, while the lives placement adds another beside it. CleanUp ends whatever has been set up,
// and Setup may be called again after it.
class IRewardedAdsPlacement {
public:
    virtual ~IRewardedAdsPlacement() = default;
    // The callback takes no amounts. It runs after the placement has dealt with the items, so a
    // screen may refresh its counts from it.
    virtual void Setup(std::shared_ptr<IRewardedVideoAdsView> view,
                       std::function<void()> onRewardsReceived) = 0;
    virtual void CleanUp() = 0;
};

class IRewardedAdsPlacementFactory {
public:
    virtual ~IRewardedAdsPlacementFactory() = default;
    virtual std::shared_ptr<IRewardedAdsPlacement> Create() = 0;
};

// Ad rewards name items of the domain "Ads", which no consumer takes: the game gives the item of
// the same name in its inventory.
GameItems::GameItemAmount AsInventoryItem(const GameItems::GameItemAmount& adReward);

// The won screen's ad: it pays the level's coins once more, queued for display.
class LevelWonRewardedAdsPlacement final : public IRewardedAdsPlacement {
public:
    static constexpr const char* SourceCategory = "Ads";
    // Bound to the shared context name instead of repeating its text, so the location reported
    // with the items follows that constant.
    static inline const std::string& Location = KorvaneModules::Ads::AdGroupContext::AFTERMATH;

    LevelWonRewardedAdsPlacement(
        std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory,
        std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards,
        std::shared_ptr<
            ::KorvaneModules::Configuration::IConfigGetter<Client::LevelRewards::LevelRewardsConfig>>
            levelRewardsConfig,
        std::shared_ptr<Items::IItems> items,
        std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider)
        : controllerFactory_(std::move(controllerFactory)),
          pendingVisualRewards_(std::move(pendingVisualRewards)),
          levelRewardsConfig_(std::move(levelRewardsConfig)), items_(std::move(items)),
          difficultyProvider_(std::move(difficultyProvider)) {}
    // The reward subscription captures this placement, so it has to end before the members go. The
    // class is final, so the virtual call in the destructor reaches the CleanUp meant.
    ~LevelWonRewardedAdsPlacement() override { CleanUp(); }

    void Setup(std::shared_ptr<IRewardedVideoAdsView> view, std::function<void()> onRewardsReceived) override;
    void CleanUp() override;

private:
    void HandleRewardsReceived();
    // The level's coins for its difficulty: what the video pays, and so what its widget promises.
    AdRewards PaidRewards() const;

    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory_;
    std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards_;
    std::shared_ptr<::KorvaneModules::Configuration::IConfigGetter<Client::LevelRewards::LevelRewardsConfig>>
        levelRewardsConfig_;
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider_;
    // Null before Setup and after CleanUp, and also when the factory returned no controller.
    std::shared_ptr<IRewardedVideoAdsViewController> controller_;
    // Remains stored after CleanUp, but with the subscription gone nothing calls it; the next
    // Setup replaces it.
    std::function<void()> onRewardsReceived_;
    Engine::Subscription rewardsReceived_;
};

class LevelWonRewardedAdsPlacementFactory final : public IRewardedAdsPlacementFactory {
public:
    LevelWonRewardedAdsPlacementFactory(
        std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory,
        std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards,
        std::shared_ptr<::KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<Items::IItems> items,
        std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider);
    std::shared_ptr<IRewardedAdsPlacement> Create() override;

private:
    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory_;
    std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards_;
    // May be null when no configuration factory was given; the placements accept that and pay from
    // a default configuration.
    std::shared_ptr<::KorvaneModules::Configuration::IConfigGetter<Client::LevelRewards::LevelRewardsConfig>>
        levelRewardsConfig_;
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider_;
};

// The lives screen's ads, one controller per ad slot; the first received amount is given.
class LivesRefillRewardedAdsPlacement final : public IRewardedAdsPlacement {
public:
    static constexpr const char* SourceCategory = "Ads";

    LivesRefillRewardedAdsPlacement(std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory,
                                    std::shared_ptr<Items::IItems> items)
        : controllerFactory_(std::move(controllerFactory)), items_(std::move(items)) {}
    // Ends the subscriptions of the remaining slots, whose lambdas refer to this placement.
    ~LivesRefillRewardedAdsPlacement() override { CleanUp(); }

    void Setup(std::shared_ptr<IRewardedVideoAdsView> view, std::function<void()> onRewardsReceived) override;
    void CleanUp() override;

private:
    // One Setup call's controller and the subscription to its rewards. Members are destroyed in
    // reverse order, so the subscription ends before the controller is released, even without
    // CleanUp.
    struct Slot {
        std::shared_ptr<IRewardedVideoAdsViewController> controller;
        Engine::Subscription received;
    };
    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory_;
    std::shared_ptr<Items::IItems> items_;
    // Grows by one with each successful Setup and is emptied by CleanUp alone. The controller in a
    // stored slot is not null.
    std::vector<std::unique_ptr<Slot>> slots_;
};

class LivesRefillRewardedAdsPlacementFactory final : public IRewardedAdsPlacementFactory {
public:
    LivesRefillRewardedAdsPlacementFactory(
        std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory,
        std::shared_ptr<Items::IItems> items)
        : controllerFactory_(std::move(controllerFactory)), items_(std::move(items)) {}
    std::shared_ptr<IRewardedAdsPlacement> Create() override {
        // Each placement has its own slots and shares the services, so cleaning one up does not
        // affect another.
        return std::make_shared<LivesRefillRewardedAdsPlacement>(controllerFactory_, items_);
    }

private:
    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory_;
    std::shared_ptr<Items::IItems> items_;
};

// The neutral policy: no context is overridden or ignored.
class RewardAdsOverrider final : public RewardedVideoAds::IRewardedAdsOverrider {
public:
    bool ShouldOverrideContext(const std::string&) override { return false; }
    bool ShouldIgnoreContext(const std::string&) override { return false; }
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSequence>
    GetRewardedAdsSequence(const std::string&) override {
        // Goes with ShouldOverrideContext answering false. If a context is ever to be overridden,
        // both methods have to change together.
        return nullptr;
    }
};

class LevelAttemptsCounterForAds final : public RewardedVideoAds::ILevelAttemptsCounterForAds {
public:
    explicit LevelAttemptsCounterForAds(std::shared_ptr<LevelStreakTracking::ILevelStreakTracking> tracking)
        : tracking_(std::move(tracking)) {}
    std::int32_t GetAttemptsOnCurrentLevel() override;

private:
    // May be null, in which case the attempts count as 0.
    std::shared_ptr<LevelStreakTracking::ILevelStreakTracking> tracking_;
};

class PersistedRewardsByContext final : public RewardedVideoAds::IPersistedRewardsByContext {
public:
    bool ShouldPersistForContext(const std::string& context) override {
        // Compares the whole name, so a longer context that merely contains this one is not
        // persisted.
        return context == KorvaneModules::Ads::AdGroupContext::LEVEL_START.ToString();
    }
};

// The context names of the game's rewarded videos.
struct AdsConstants {
    static inline const std::string& OutOfLives = KorvaneModules::Ads::AdGroupContext::OUT_OF_LIVES;
    static constexpr const char* OutOfMaxLives = "OutOfMaxLives";
    // This name and the next also serve as reward items: the client composer passes them to
    // AdRewardsItems::Initialize beside "Coin" and "Life".
    static constexpr const char* RefillBooster = "RefillBooster";
    static constexpr const char* ClearSlots = "ClearSlots";
    static constexpr const char* WheelOfFortune = "WheelOfFortune";
    // The underscore matters: it separates names such as "Refill_Booster" from "RefillBooster",
    // which does not count as a refill placement for the tutorial.
    static constexpr const char* RefillPrefix = "Refill_";
};

// Every refill placement shares one tutorial.
class RewardedVideoAdsTutorialContextProvider final
    : public RewardedVideoAds::IRewardedVideoAdsTutorialContextProvider {
public:
    // Serves twice, as the text searched for and as the context returned, so the shared tutorial
    // has to be set up under the prefix itself.
    static constexpr const char* RefillContext = AdsConstants::RefillPrefix;
    std::string GetContextForTutorial(const std::string& context) override;
};

// "OutOfLives" only while the player has no life left and no unlimited lives.
class OutOfLivesVideoAdsSessionRequirement final
    : public RewardedVideoAds::IRewardedVideoAdsSessionRequirement {
public:
    // A null service is accepted, but "OutOfLives" is then refused while other contexts still
    // pass.
    explicit OutOfLivesVideoAdsSessionRequirement(std::shared_ptr<Lives::ILives> lives)
        : lives_(std::move(lives)) {}
    bool MeetsRequirements(const std::string& context,
                           const RewardedVideoAds::IRewardedVideoAdsSessionReader&) override;

private:
    std::shared_ptr<Lives::ILives> lives_;
};

// "OutOfMaxLives" only while the lives are short of the full five and not unlimited.
class OutOfMaxLivesVideoAdsSessionRequirement final
    : public RewardedVideoAds::IRewardedVideoAdsSessionRequirement {
public:
    // An exclusive limit: the count has to be below it, so 4 lives qualify and 5 do not.
    static constexpr std::int32_t LIVES_THRESHOLD = 5;
    static constexpr std::int32_t MIN_LIVES_THRESHOLD = 0;
    explicit OutOfMaxLivesVideoAdsSessionRequirement(std::shared_ptr<Lives::ILives> lives)
        : lives_(std::move(lives)) {}
    bool MeetsRequirements(const std::string& context,
                           const RewardedVideoAds::IRewardedVideoAdsSessionReader&) override;

private:
    std::shared_ptr<Lives::ILives> lives_;
};

// A placeholder widget: it shows nothing of the rewards and passes no selection.
class BasicSequenceRewardedVideoAdsWidget final : public RewardedVideoAdsViews::BaseRewardedVideoAdsWidget {
public:
    // Template settings: the placeholder's button and the text that names what a video pays.
    Engine::Ref<Engine::UI::Button> watchButton;
    // Optional: without it the widget still works as a button and shows no amounts.
    Engine::Ref<Engine::UI::Text> rewardsText;

    void DisplayPossibleRewards(const RewardedVideoAds::GameItemAmounts& rewards) override;
    // Deliberately empty in effect: granting changes nothing on this widget, and the text from
    // DisplayPossibleRewards stays.
    void DisplayGrantedRewards(RewardedVideoAds::IRewardedVideoAdsSequence&) override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Connected in Awake and dropped in OnDestroy, because its listener captures the widget.
    Engine::Subscription watch_;
};

// A placeholder sequence view with a watch and a claim button and the count of videos watched.
class BasicRewardedVideoAdsSequenceView final
    : public RewardedVideoAdsViews::BaseRewardedVideoVideoAdsSequenceView {
public:
    // Template settings.
    Engine::Ref<Engine::UI::Button> watchButton;
    Engine::Ref<Engine::UI::Button> claimButton;
    Engine::Ref<Engine::UI::Text> progressText;

    // Shows the count at once, through the same ShowProgress that the later updates use, so both
    // follow one format.
    void InitializeVisualsForSequence(RewardedVideoAds::IRewardedVideoAdsSequence& sequence) override;
    Fibers::Routine
    UpdateVisualsForSequence(std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSequence> sequence) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Reads the sequence and keeps nothing of it, so the view holds no count that could go stale.
    void ShowProgress(const RewardedVideoAds::IRewardedVideoAdsSequence& sequence);

    // One for each button, since a template may leave either out.
    Engine::Subscription watch_, claim_;
};

// The placeholder widget, sequence view and tooltip templates the databases name.
void RegisterRewardedAdsTemplates();

// The fields are public because the type registration refers to them by name and member pointer.
// They are typed as interfaces, so an implementation can be exchanged in the constructor without
// touching the registration.
class RewardedAdsClientSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The first argument goes to the session reader and the second to the attempts counter; the
    // other three objects need no service.
    RewardedAdsClientSystemComposer(
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<LevelStreakTracking::ILevelStreakTracking> levelStreakTracking);

    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSessionReader> rewardedVideoAdsSessionReader;
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsTutorialContextProvider>
        rewardedVideoAdsTutorialContextProvider;
    std::shared_ptr<RewardedVideoAds::IRewardedAdsOverrider> rewardedAdsOverrider;
    std::shared_ptr<RewardedVideoAds::ILevelAttemptsCounterForAds> levelAttemptsCounterForAds;
    std::shared_ptr<RewardedVideoAds::IPersistedRewardsByContext> persistedRewardsByContext;
};

// Keeps no state: the constructor hands both requirements to the registry, and they hold the lives
// service through their own shared pointers.
class RewardedAdsPlacementsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RewardedAdsPlacementsSystemComposer(
        std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSessionRequirementRegistry> requirementRegistry,
        std::shared_ptr<Lives::ILives> lives);
};

// Describes both composers, their constructor parameters and the client composer's fields to the
// registry. It creates neither of them.
void RegisterRewardedAdsClientTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Ads
