#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::Configuration {
class IConfigurationRepository;
}
namespace MainFlowTabs {
class IConditionalTabClickWirer;
}
namespace KorvaneModules::ProfileSynchronization {
struct ProfileData;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}

// The game's glue between the leaderboard package and the main flow's navigation. The interfaces
// below are what it needs of the leaderboard, teams and profile-view packages, which implement them.
namespace Client::Leaderboard {

class ILeaderboardViewDisplayer {
public:
    virtual ~ILeaderboardViewDisplayer() = default;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
    // Creates the view once; later calls do nothing.
    virtual void Prewarm() = 0;
};

class ILeaderboardAssets {
public:
    virtual ~ILeaderboardAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
    virtual std::shared_ptr<::MainFlowTabs::MainFlowTabButton> CreateLeaderboardTabButton() = 0;
};

// The leaderboard configuration, as far as the tab reads it.
class ILeaderboardConfigProvider {
public:
    virtual ~ILeaderboardConfigProvider() = default;
    virtual bool IsActive() = 0;
};

class ITeamsAssets {
public:
    virtual ~ITeamsAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
};

class ILeaderboardTabShowConditions {
public:
    virtual ~ILeaderboardTabShowConditions() = default;
    virtual bool CanShow() = 0;
};

// The leaderboard is switched on, and both its assets and the teams' are there.
class LeaderboardTabShowConditions final : public ILeaderboardTabShowConditions {
public:
    LeaderboardTabShowConditions(std::shared_ptr<ILeaderboardConfigProvider> configProvider,
                                 std::shared_ptr<ILeaderboardAssets> assets,
                                 std::shared_ptr<ITeamsAssets> teamsAssets)
        : configProvider_(std::move(configProvider)), assets_(std::move(assets)),
          teamsAssets_(std::move(teamsAssets)) {}
    bool CanShow() override {
        return configProvider_->IsActive() && assets_->AreAssetsAvailable() &&
               teamsAssets_->AreAssetsAvailable();
    }

private:
    std::shared_ptr<ILeaderboardConfigProvider> configProvider_;
    std::shared_ptr<ILeaderboardAssets> assets_;
    std::shared_ptr<ITeamsAssets> teamsAssets_;
};

// The tab's button exists whenever the leaderboard assets do; a tap opens the leaderboard only
// while it can show, and otherwise shows the button's tooltip.
class LeaderboardTabController final : public ::MainFlowTabs::BaseTabController {
public:
    static constexpr std::int32_t SortOrder = 2;

    LeaderboardTabController(
        std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer, std::shared_ptr<ILeaderboardAssets> assets,
        std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
        std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository);

    std::int32_t TabSortOrder() const override { return SortOrder; }
    std::shared_ptr<::MainFlowTabs::MainFlowTabButton> CreateTabButton() override;
    void ShowViewInstantly() override { viewDisplayer_->ShowViewInstantly(); }
    void HideViewInstantly() override { viewDisplayer_->HideViewInstantly(); }
    bool CanCreateTabButton() override { return assets_->AreAssetsAvailable(); }

private:
    void OnConfigurationUpdated();

    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer_;
    std::shared_ptr<ILeaderboardAssets> assets_;
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions_;
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer_;
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository_;
    bool wasAvailable_ = false;
    Engine::Subscription configurationUpdated_;
};

class ILeaderboardViewPrewarmer {
public:
    virtual ~ILeaderboardViewPrewarmer() = default;
};

// Prewarms the view at boot ("LeaderboardViewPrewarm", not waited for) and after every
// configuration update, while the leaderboard can show.
class LeaderboardViewPrewarmer final : public ILeaderboardViewPrewarmer {
public:
    static constexpr const char* InitializerId = "LeaderboardViewPrewarm";

    LeaderboardViewPrewarmer(
        std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
        std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        KorvaneModules::SystemContentLoader::ISystemContentLoader& contentLoader);

private:
    Fibers::Routine PrewarmTask();
    void PrewarmIfPossible();

    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer_;
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions_;
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository_;
    Engine::Subscription configurationUpdated_;
};

// The profile views, as far as the leaderboard opens them.
class IProfileEditViewController {
public:
    virtual ~IProfileEditViewController() = default;
    virtual Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};
class IProfileViewControllersFactory {
public:
    virtual ~IProfileViewControllersFactory() = default;
    virtual std::shared_ptr<IProfileEditViewController> CreateProfileEditViewController() = 0;
};
class IProfileViewShower {
public:
    virtual ~IProfileViewShower() = default;
    virtual Fibers::Routine
    ShowProfile(std::shared_ptr<KorvaneModules::ProfileSynchronization::ProfileData> profileData) = 0;
};
class ProfileViewsEvents {
public:
    Engine::Signal<>& ProfileUpdated() { return profileUpdated_; }

private:
    Engine::Signal<> profileUpdated_;
};

class IProfileViewsForLeaderboard {
public:
    virtual ~IProfileViewsForLeaderboard() = default;
    virtual Engine::Signal<>& ProfileUpdated() = 0;
    virtual Fibers::Routine ShowProfileEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
    virtual Fibers::Routine
    ShowProfile(std::shared_ptr<KorvaneModules::ProfileSynchronization::ProfileData> profileData) = 0;
};

class ProfileViewsForLeaderboard final : public IProfileViewsForLeaderboard {
public:
    ProfileViewsForLeaderboard(std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory,
                               std::shared_ptr<IProfileViewShower> profileViewShower,
                               std::shared_ptr<ProfileViewsEvents> profileViewsEvents)
        : profileViewControllersFactory_(std::move(profileViewControllersFactory)),
          profileViewShower_(std::move(profileViewShower)),
          profileViewsEvents_(std::move(profileViewsEvents)) {}
    Engine::Signal<>& ProfileUpdated() override { return profileViewsEvents_->ProfileUpdated(); }
    Fibers::Routine ShowProfileEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    Fibers::Routine
    ShowProfile(std::shared_ptr<KorvaneModules::ProfileSynchronization::ProfileData> profileData) override;

private:
    std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory_;
    std::shared_ptr<IProfileViewShower> profileViewShower_;
    std::shared_ptr<ProfileViewsEvents> profileViewsEvents_;
};

class LeaderboardClientAdaptersSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LeaderboardClientAdaptersSystemComposer(
        std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory,
        std::shared_ptr<IProfileViewShower> profileViewShower,
        std::shared_ptr<ProfileViewsEvents> profileViewsEvents,
        std::shared_ptr<ILeaderboardConfigProvider> leaderboardConfigProvider,
        std::shared_ptr<ILeaderboardAssets> leaderboardAssets, std::shared_ptr<ITeamsAssets> teamsAssets);
    std::shared_ptr<IProfileViewsForLeaderboard> profileViewsForLeaderboard;
    std::shared_ptr<ILeaderboardTabShowConditions> leaderboardTabShowConditions;
};

class LeaderboardClientPrewarmSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LeaderboardClientPrewarmSystemComposer(
        std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> systemContentLoader,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
        std::shared_ptr<ILeaderboardTabShowConditions> showConditions);
    std::shared_ptr<ILeaderboardViewPrewarmer> leaderboardViewPrewarmer;
};

class LeaderboardClientMainFlowTabSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LeaderboardClientMainFlowTabSystemComposer(
        std::shared_ptr<::MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
        std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
        std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
        std::shared_ptr<ILeaderboardAssets> leaderboardAssets,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer);
    std::shared_ptr<::MainFlowTabs::ITabController> leaderboardTabController;
};

// Takes the three so that they are built in that order.
class LeaderboardClientSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LeaderboardClientSystemComposer(std::shared_ptr<LeaderboardClientAdaptersSystemComposer>,
                                    std::shared_ptr<LeaderboardClientPrewarmSystemComposer>,
                                    std::shared_ptr<LeaderboardClientMainFlowTabSystemComposer>) {}
};

} // namespace Client::Leaderboard
