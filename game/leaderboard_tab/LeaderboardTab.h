/*
 * Declares what joins the leaderboard to the main flow's tabs: narrow interfaces, adapters that
 * fit the packages to them, the tab controller, the view prewarmer and the composers that build
 * these. One show condition serves both the tap on the tab and the prewarming, while the existence
 * of the button depends on the leaderboard's assets alone. The composers keep their products in
 * public fields, from which the type registration exposes them. Apart from the last composer,
 * which takes the other three, they get their parts through shared pointers to interfaces.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/main_flow/MainFlowTabs.h"
#include "platform/engine/core/Signal.h"
#include "social/leaderboard/game/LeaderboardControllers.h"
#include "social/profile_views/ProfileViews.h"

#include <memory>

namespace KorvaneModules::Configuration {
// Forward declarations are enough for these types, because the header only names them in shared
// pointers, references and signatures. Code that calls into them needs their full headers.
class IConfigurationRepository;
}
namespace MainFlowTabs {
class IConditionalTabClickWirer;
}
namespace KorvaneModules::ProfileSynchronization {
struct ProfileData;
}
namespace KorvaneModules::Teams {
class ITeamsAssets;
}
namespace KorvaneModules::LeaderboardForCanvas {
class ILeaderboardAssets;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}

// The game's glue between the leaderboard package and the main flow's navigation. The interfaces
// below are what it needs of the leaderboard, teams and profile-view packages, which implement them.
namespace Client::Leaderboard {

// The leaderboard package's displayer: the tab shows and hides it, the prewarmer creates it.
using ILeaderboardViewDisplayer = KorvaneModules::LeaderboardControllers::ILeaderboardViewDisplayer;

// The tab's own view of the assets, distinct from the package interface of the same name. It
// differs in handing out a finished MainFlowTabButton with shared ownership.
class ILeaderboardAssets {
public:
    virtual ~ILeaderboardAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
    // May return null, so the caller has to test the button before using it.
    virtual std::shared_ptr<::MainFlowTabs::MainFlowTabButton> CreateLeaderboardTabButton() = 0;
};

using ILeaderboardConfigProvider = KorvaneModules::Leaderboard::ILeaderboardConfigProvider;

// Narrowed to the one question the show condition asks, which keeps the rest of the teams package
// out of this header.
class ITeamsAssets {
public:
    virtual ~ITeamsAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
};

// Asked at the moment of a tap and of a prewarm, so an implementation should answer for the
// present state.
class ILeaderboardTabShowConditions {
public:
    virtual ~ILeaderboardTabShowConditions() = default;
    virtual bool CanShow() = 0;
};

// The leaderboard is switched on, and both its assets and the teams' are there.
class LeaderboardTabShowConditions final : public ILeaderboardTabShowConditions {
public:
    // All three are used without a null check in CanShow, so none may be null. An absent package
    // is expressed by an adapter that answers false.
    LeaderboardTabShowConditions(std::shared_ptr<ILeaderboardConfigProvider> configProvider,
                                 std::shared_ptr<ILeaderboardAssets> assets,
                                 std::shared_ptr<ITeamsAssets> teamsAssets)
        : configProvider_(std::move(configProvider)), assets_(std::move(assets)),
          teamsAssets_(std::move(teamsAssets)) {}
    // Nothing is cached: each call reads the configuration and both assets again. The
    // configuration comes first, so while the leaderboard is switched off the assets are not asked
    // at all. With an active configuration and the leaderboard's assets there but the teams'
    // missing, the answer is false, although the tab's button can still exist.
    bool CanShow() override {
        return configProvider_->Get().IsActive && assets_->AreAssetsAvailable() &&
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
    void ShowViewInstantly() override;
    // Leaves the footer's navigation bar in place; the next show finds it there and adds no other.
    void HideViewInstantly() override { viewDisplayer_->HideViewInstantly(); }
    // Weaker than CanShow on purpose of the rule above: it ignores the configuration flag and the
    // teams' assets, so availability changes are raised for the leaderboard's assets only.
    bool CanCreateTabButton() override { return assets_->AreAssetsAvailable(); }

private:
    // Compares the present availability with wasAvailable_ and raises a change only when they
    // differ.
    void OnConfigurationUpdated();

    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer_;
    std::shared_ptr<ILeaderboardAssets> assets_;
    // Used only for the tap's condition; it has no say in whether the button is created.
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions_;
    // May be null; the button is then created without a click condition.
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer_;
    // Called only in the constructor, but held so that the repository lives at least as long as
    // the controller subscribed to it.
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository_;
    // The availability last seen by an update. It starts false and CreateTabButton does not touch
    // it, so the first update that finds the assets there raises a change even if the button has
    // already been made.
    bool wasAvailable_ = false;
    // Declared last, so it is destroyed first, before the members that its callback reads.
    Engine::Subscription configurationUpdated_;
};

// Has nothing to call: its holder only keeps the prewarmer alive, and the work is set off by the
// content loader and by configuration updates.
class ILeaderboardViewPrewarmer {
public:
    virtual ~ILeaderboardViewPrewarmer() = default;
};

// Prewarms the view at boot ("LeaderboardViewPrewarm", not waited for) and after every
// configuration update, while the leaderboard can show.
class LeaderboardViewPrewarmer final : public ILeaderboardViewPrewarmer {
public:
    // The name under which the boot task is registered with the content loader.
    static constexpr const char* InitializerId = "LeaderboardViewPrewarm";

    LeaderboardViewPrewarmer(
        std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
        std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        KorvaneModules::SystemContentLoader::ISystemContentLoader& contentLoader);

private:
    // A member coroutine: it works through this and holds no reference that would keep the
    // prewarmer alive.
    Fibers::Routine PrewarmTask();
    // The one place where the show condition is tested, shared by the boot task and the update
    // callback.
    void PrewarmIfPossible();

    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer_;
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions_;
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository_;
    // Last member here as well, so the subscription goes before the displayer and the conditions
    // its callback uses.
    Engine::Subscription configurationUpdated_;
};

// The profile views the leaderboard opens, and what it needs of them.
using Client::ProfileViews::IProfileViewControllersFactory;
using Client::ProfileViews::IProfileViewShower;
using Client::ProfileViews::ProfileViewsEvents;
using IProfileViewsForLeaderboard = KorvaneModules::LeaderboardControllers::IProfileViewsForLeaderboard;

// Joins three separate profile objects behind the one interface the leaderboard's controllers
// take. It keeps no state of its own and forwards each call.
class ProfileViewsForLeaderboard final : public IProfileViewsForLeaderboard {
public:
    ProfileViewsForLeaderboard(std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory,
                               std::shared_ptr<IProfileViewShower> profileViewShower,
                               std::shared_ptr<ProfileViewsEvents> profileViewsEvents)
        : profileViewControllersFactory_(std::move(profileViewControllersFactory)),
          profileViewShower_(std::move(profileViewShower)),
          profileViewsEvents_(std::move(profileViewsEvents)) {}
    // Hands out the signal of the events object by reference, not a copy, so listeners attach to
    // the shared one. The reference is valid only while that object lives, which this class
    // ensures for its own lifetime.
    Engine::Signal<>& ProfileUpdated() override { return profileViewsEvents_->ProfileUpdated(); }
    Fibers::Routine ShowProfileEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    Fibers::Routine
    ShowProfile(std::shared_ptr<KorvaneModules::ProfileSynchronization::ProfileData> profileData) override;

private:
    std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory_;
    std::shared_ptr<IProfileViewShower> profileViewShower_;
    std::shared_ptr<ProfileViewsEvents> profileViewsEvents_;
};

// The leaderboard's assets as the tab bar takes them: the bundle's tab button with the bar's own
// component on it.
class LeaderboardAssetsForTab final : public ILeaderboardAssets {
public:
    explicit LeaderboardAssetsForTab(
        std::shared_ptr<KorvaneModules::LeaderboardForCanvas::ILeaderboardAssets> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() override;
    std::shared_ptr<::MainFlowTabs::MainFlowTabButton> CreateLeaderboardTabButton() override;

private:
    // May be null; both methods then answer as if the assets were not there.
    std::shared_ptr<KorvaneModules::LeaderboardForCanvas::ILeaderboardAssets> assets_;
};

// The teams' assets, as far as the leaderboard's tab asks whether they are there.
class TeamsAssetsForLeaderboard final : public ITeamsAssets {
public:
    explicit TeamsAssetsForLeaderboard(std::shared_ptr<KorvaneModules::Teams::ITeamsAssets> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() override;

private:
    // May be null, which counts as unavailable and so keeps the leaderboard from showing.
    std::shared_ptr<KorvaneModules::Teams::ITeamsAssets> assets_;
};

// Both constructors fill the profile views and the show condition; they differ in whether the
// assets still have to be adapted.
class LeaderboardClientAdaptersSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The container's form: the packages' own products, adapted here for the tab.
    LeaderboardClientAdaptersSystemComposer(
        std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory,
        std::shared_ptr<IProfileViewShower> profileViewShower,
        std::shared_ptr<ProfileViewsEvents> profileViewsEvents,
        std::shared_ptr<ILeaderboardConfigProvider> leaderboardConfigProvider,
        std::shared_ptr<KorvaneModules::LeaderboardForCanvas::ILeaderboardAssets> leaderboardAssets,
        std::shared_ptr<KorvaneModules::Teams::ITeamsAssets> teamsAssets);
    // For callers that already hold the tab's own interfaces.
    LeaderboardClientAdaptersSystemComposer(
        std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory,
        std::shared_ptr<IProfileViewShower> profileViewShower,
        std::shared_ptr<ProfileViewsEvents> profileViewsEvents,
        std::shared_ptr<ILeaderboardConfigProvider> leaderboardConfigProvider,
        std::shared_ptr<ILeaderboardAssets> leaderboardAssets, std::shared_ptr<ITeamsAssets> teamsAssets);
    // This field and the two after it are registered by name and member pointer, so renaming one
    // means changing the registration too. Their declaration order also decides what the
    // initializer list can use.
    std::shared_ptr<IProfileViewsForLeaderboard> profileViewsForLeaderboard;
    std::shared_ptr<ILeaderboardTabShowConditions> leaderboardTabShowConditions;
    // Set by the container's form only.
    std::shared_ptr<ILeaderboardAssets> leaderboardAssetsForTab;
};

// Its constructor does the whole job: making the prewarmer registers the boot task and subscribes
// to updates.
class LeaderboardClientPrewarmSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LeaderboardClientPrewarmSystemComposer(
        std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> systemContentLoader,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
        std::shared_ptr<ILeaderboardTabShowConditions> showConditions);
    // Owns the prewarmer, whose boot task and update callback point back at it. Dropping this
    // pointer early would leave the boot task with a dangling object.
    std::shared_ptr<ILeaderboardViewPrewarmer> leaderboardViewPrewarmer;
};

// Its constructor has an effect outside itself: it adds the new controller to the tabs registry,
// so building it twice adds two handlers.
class LeaderboardClientMainFlowTabSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LeaderboardClientMainFlowTabSystemComposer(
        std::shared_ptr<::MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
        std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
        std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
        std::shared_ptr<ILeaderboardAssets> leaderboardAssets,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer);
    // The same controller that was given to the registry, exposed as the general tab interface.
    std::shared_ptr<::MainFlowTabs::ITabController> leaderboardTabController;
};

// Takes the three so that they are built in that order.
class LeaderboardClientSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The parameters are unnamed and not stored: they only state the dependency, and this object
    // does not keep the other composers alive.
    LeaderboardClientSystemComposer(std::shared_ptr<LeaderboardClientAdaptersSystemComposer>,
                                    std::shared_ptr<LeaderboardClientPrewarmSystemComposer>,
                                    std::shared_ptr<LeaderboardClientMainFlowTabSystemComposer>) {}
};

// Must stay in step with the constructors and public fields of the composers above.
void RegisterLeaderboardClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Leaderboard
