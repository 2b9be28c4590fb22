/*
 * Defines how a view offers a slot for a rewarded video and how the reward gets back to the game.
 * A presenter says whether an ad group has a video, a controller asks it on behalf of a view, and
 * a placement joins one controller to the payout of the reward. Factories create controllers and
 * placements, so each screen gets its own while the services behind them are shared. Setup must
 * come before any reward can arrive, and CleanUp ends the link to the controller.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}
namespace Client::LevelRewards {
// Incomplete here, since this header only handles pointers to a getter for it; the .cpp, which
// reads the amounts, includes the full definition.
struct LevelRewardsConfig;
class IPendingVisualRewardsRepository;
} // namespace Client::LevelRewards
namespace Client::MapElementsVisuals {
class ICurrentLevelDifficultyProvider;
}

namespace KorvaneModules::Ads {

// The ad group a rewarded video is asked for, by name ("Aftermath" after a won level).
struct AdGroupContext {
    std::string Name;
};

class IRewardedVideoPresenter {
public:
    virtual ~IRewardedVideoPresenter() = default;
    virtual bool CanShowRewardedVideo(const AdGroupContext& context) = 0;
};

// No mediation answers in this build, so no context ever has a video.
class NoVideoRewardedVideoPresenter final : public IRewardedVideoPresenter {
public:
    bool CanShowRewardedVideo(const AdGroupContext& /*context*/) override { return false; }
};

class IRewardedVideoAdsWidget {
public:
    virtual ~IRewardedVideoAdsWidget() = default;
    virtual Engine::Transform* Widget() = 0;
};

// A slot of a view where an ad widget is shown.
class IRewardedVideoAdsView {
public:
    virtual ~IRewardedVideoAdsView() = default;
    // Returns the name of an ad group, not a yes or no. SetupView passes it to the presenter as
    // AdGroupContext::Name.
    virtual std::string SupportsAdsWidgetContext() const = 0;
    virtual void PositionAdsWidget(IRewardedVideoAdsWidget& widget) = 0;
};

using AdRewards = std::vector<GameItems::GameItemAmount>;

class IRewardedVideoAdsViewController {
public:
    virtual ~IRewardedVideoAdsViewController() = default;
    // Raised once a video was watched to its end.
    virtual Engine::Signal<const AdRewards&>& RewardsReceived() = 0;
    virtual void SetupView(std::shared_ptr<IRewardedVideoAdsView> view) = 0;
    virtual void CleanUp() = 0;
};

// Places an ad widget only when the presenter has a video for the slot's context; without one
// the slot stays empty and nothing is ever received.
class RewardedVideoAdsViewController final : public IRewardedVideoAdsViewController {
public:
    explicit RewardedVideoAdsViewController(std::shared_ptr<IRewardedVideoPresenter> presenter)
        : presenter_(std::move(presenter)) {}
    // Hands out the member itself, so the reference is valid only while the controller exists.
    Engine::Signal<const AdRewards&>& RewardsReceived() override { return rewardsReceived_; }
    void SetupView(std::shared_ptr<IRewardedVideoAdsView> view) override;
    // Releases the view only. Subscribers of the signal stay subscribed and must end that
    // themselves, as LevelWonRewardedAdsPlacement::CleanUp does.
    void CleanUp() override { view_.reset(); }

    // False until a SetupView call finds a video; each such call works it out afresh.
    bool HasVideo() const { return hasVideo_; }

private:
    std::shared_ptr<IRewardedVideoPresenter> presenter_;
    std::shared_ptr<IRewardedVideoAdsView> view_;
    bool hasVideo_ = false;
    Engine::Signal<const AdRewards&> rewardsReceived_;
};

class IRewardedVideoAdsViewControllerFactory {
public:
    virtual ~IRewardedVideoAdsViewControllerFactory() = default;
    virtual std::shared_ptr<IRewardedVideoAdsViewController> Create() = 0;
};

class RewardedVideoAdsViewControllerFactory final : public IRewardedVideoAdsViewControllerFactory {
public:
    explicit RewardedVideoAdsViewControllerFactory(std::shared_ptr<IRewardedVideoPresenter> presenter)
        : presenter_(std::move(presenter)) {}
    // Each call gives a new controller with its own view and signal, while all of them ask the
    // same presenter.
    std::shared_ptr<IRewardedVideoAdsViewController> Create() override {
        return std::make_shared<RewardedVideoAdsViewController>(presenter_);
    }

private:
    std::shared_ptr<IRewardedVideoPresenter> presenter_;
};

class IRewardedAdsPlacement {
public:
    virtual ~IRewardedAdsPlacement() = default;
    // The callback may be empty; the won-level placement checks it before calling.
    virtual void Setup(std::shared_ptr<IRewardedVideoAdsView> view,
                       std::function<void()> onRewardsReceived) = 0;
    virtual void CleanUp() = 0;
};

class IRewardedAdsPlacementFactory {
public:
    virtual ~IRewardedAdsPlacementFactory() = default;
    virtual std::shared_ptr<IRewardedAdsPlacement> Create() = 0;
};

// The won screen's ad: it pays the level's coins once more, queued for display.
class LevelWonRewardedAdsPlacement final : public IRewardedAdsPlacement {
public:
    // These two go into the ItemContext of the Give call, so they label the coins' origin and do
    // not affect the amount.
    static constexpr const char* SourceCategory = "Ads";
    static constexpr const char* Location = "Aftermath";

    // Setup uses the controller factory without a check, so it must not be null. The others may
    // be: the payout skips giving or queueing, or falls back to default config values and Normal
    // difficulty.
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
    // Ends the subscription whose lambda points to this object. In a destructor the virtual call
    // resolves to this class's own CleanUp.
    ~LevelWonRewardedAdsPlacement() override { CleanUp(); }

    void Setup(std::shared_ptr<IRewardedVideoAdsView> view, std::function<void()> onRewardsReceived) override;
    void CleanUp() override;

private:
    // Runs once per raised signal and pays each time; nothing here remembers an earlier payout.
    void HandleRewardsReceived();

    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory_;
    std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards_;
    std::shared_ptr<::KorvaneModules::Configuration::IConfigGetter<Client::LevelRewards::LevelRewardsConfig>>
        levelRewardsConfig_;
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider_;
    // Null before Setup, after CleanUp and when the factory returned none.
    std::shared_ptr<IRewardedVideoAdsViewController> controller_;
    std::function<void()> onRewardsReceived_;
    // Declared after controller_, so it is destroyed before the controller that owns the signal.
    Engine::Subscription rewardsReceived_;
};

class LevelWonRewardedAdsPlacementFactory final : public IRewardedAdsPlacementFactory {
public:
    // Asks the getter factory for the level rewards getter once, here. If that factory is null the
    // getter stays null, and the placements pay from default config values.
    LevelWonRewardedAdsPlacementFactory(
        std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory,
        std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards,
        std::shared_ptr<::KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<Items::IItems> items,
        std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider);
    // Passes the same services to each new placement, which still needs its own Setup call.
    std::shared_ptr<IRewardedAdsPlacement> Create() override;

private:
    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory_;
    std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards_;
    // The getter is kept, not a config, so the amounts are fetched when a reward is paid and not
    // when the placement is created.
    std::shared_ptr<::KorvaneModules::Configuration::IConfigGetter<Client::LevelRewards::LevelRewardsConfig>>
        levelRewardsConfig_;
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider_;
};

// The rewarded-video presenter and the ad slots' controllers, without videos in this build.
class RewardedVideoAdsSystemComposer final : public ::KorvaneModules::SystemComposition::ISystemComposer {
public:
    RewardedVideoAdsSystemComposer();

    // Must stay declared before the factory. Members are initialized in declaration order, and the
    // factory is built from this pointer; with the two swapped, it would read a presenter that is
    // not yet constructed.
    std::shared_ptr<IRewardedVideoPresenter> rewardedVideoPresenter;
    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> rewardedVideoAdsViewControllerFactory;
};

void RegisterRewardedVideoAdsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Ads
