/*
 * Shows the daily login reward through a chain of small objects joined by interfaces. The
 * placement asks its conditions whether to run and holds the displayer; the displayer holds one
 * object that makes the view and one that makes a controller for it; the controller gets that view
 * and a bundle of shared services, among them the flow that gives the gift. Work that spans time
 * is a Fibers::Routine, and a view made by such a routine comes back through the shared
 * MainViewResult. DailyRewardsClientSystem takes the outside services and keeps the built parts as
 * members.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/daily_rewards/DailyRewardsProviders.h"
#include "platform/engine/core/Ref.h"
#include "platform/system/Clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::RewardGiver {
// A declaration is enough here: the header names IRewardGiver only inside shared_ptr, which
// accepts an incomplete type. Code that calls it needs the full definition.
class IRewardGiver;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace Korvane {
class IUserSettingsGetterFactory;
}

namespace Client::DailyRewards {

// One day of the calendar as its tile shows it.
struct CalendarDay {
    // Counted from 1, as the tiles are: the first tile looks for Day 1. The default 0 matches no
    // tile, so an entry left at it is not drawn.
    std::int32_t Day = 0;
    // Order matters to the tiles: the first entry takes the large icon, the second the small extra
    // one, and entries after that are not drawn.
    std::vector<KorvaneModules::GameItems::GameItemAmount> Rewards;
};

// The virtual base lets a concrete view combine this interface with another base that derives
// virtually from IView and still hold a single IView.
class IDailyRewardsMainView : public virtual KorvaneModules::ViewFramework::IView {
public:
    // The calendar's days with their rewards, and the day being collected now: the days before it
    // were collected. A view without tiles shows nothing of it.
    virtual void ShowCalendar(const std::vector<CalendarDay>& days, std::int32_t today) {
        (void)days;
        (void)today;
    }
    // Today's tile, where the day's gift shows; none without tiles.
    virtual Engine::Transform* TodayTile() { return nullptr; }
};

// The screen under the gift's presentation; it has no controls: the presentation closes it. Its
// seven tiles ("Days/Day1" ...) show each day's rewards, mark the days collected and the day of
// today.
class DailyRewardsMainView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                   public IDailyRewardsMainView {
public:
    DailyRewardsMainView() = default;
    // Copies the bases only, so today_ of the copy starts at 0 whatever the source showed;
    // ShowCalendar has to run on the copy itself before TodayTile finds a tile.
    DailyRewardsMainView(const DailyRewardsMainView& other)
        : CanvasView(other), IDailyRewardsMainView(other) {}

    void ShowCalendar(const std::vector<CalendarDay>& days, std::int32_t today) override;
    Engine::Transform* TodayTile() override;

private:
    // Written by ShowCalendar and read by TodayTile to build the tile's path. 0 means no calendar
    // was shown yet.
    std::int32_t today_ = 0;
};

using MainViewResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IDailyRewardsMainView>>>;

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<IDailyRewardsMainView> CreateDailyRewardsMainView() = 0;
    // The view is handed over through `result`, not returned. The holder is shared, so it stays
    // valid for the caller and for the running routine whichever lets go first; read it once the
    // routine has ended.
    virtual Fibers::Routine CreateDailyRewardsMainViewAsync(MainViewResult result) = 0;
};

// The screen's template from the app's built-in resources.
class AssetModel final : public IAssetModel {
public:
    // Also the key under which RegisterDailyRewardsTemplates registers the screen, so a change
    // here moves both together.
    static constexpr const char* MainViewPath = "DailyRewards/DailyRewardsMainView";
    std::shared_ptr<IDailyRewardsMainView> CreateDailyRewardsMainView() override;
    Fibers::Routine CreateDailyRewardsMainViewAsync(MainViewResult result) override;
};

class IDailyRewardsFlow {
public:
    virtual ~IDailyRewardsFlow() = default;
    virtual Fibers::Routine Run() = 0;
    // The same, the gift showing by `origin` (today's tile).
    virtual Fibers::Routine RunFrom(Engine::Ref<Engine::Transform> origin) {
        (void)origin;
        // Lets callers pass a tile to a flow that has no use for it. DailyRewardsFlow goes the
        // other way and sends Run into RunFrom: a flow that does so must override RunFrom too, or
        // the two would call each other without end.
        return Run();
    }
};

// Grants and presents the current day's items, titled "Daily Reward".
class DailyRewardsFlow final : public IDailyRewardsFlow {
public:
    static constexpr const char* Title = "Daily Reward";

    DailyRewardsFlow(std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyRewardDays> dailyRewardDays,
                     std::shared_ptr<IDailyRewardsRewardGetter> rewardGetter,
                     std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver)
        : dailyRewardDays_(std::move(dailyRewardDays)), rewardGetter_(std::move(rewardGetter)),
          rewardGiver_(std::move(rewardGiver)) {}
    // A null origin stands for a gift with no tile to show by; both entries share one
    // implementation.
    Fibers::Routine Run() override { return RunFrom(nullptr); }
    Fibers::Routine RunFrom(Engine::Ref<Engine::Transform> origin) override;

private:
    std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyRewardDays> dailyRewardDays_;
    std::shared_ptr<IDailyRewardsRewardGetter> rewardGetter_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver_;
};

class IDailyRewardsMainViewController {
public:
    virtual ~IDailyRewardsMainViewController() = default;
    virtual Fibers::Routine ShowView() = 0;
};

// One showing: the day moves and is saved before anything is granted; the login is recorded only
// once the presentation has ended, so a stop midway shows the screen again on the same date.
class DailyRewardsMainViewController final
    : public IDailyRewardsMainViewController,
      public std::enable_shared_from_this<DailyRewardsMainViewController> {
public:
    // Passed by value and made of shared pointers: each controller has its own bundle, yet all
    // bundles copied from one point to the same services.
    struct Services {
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyRewardDays> dailyRewardDays;
        std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyRewardTimeline> dailyRewardTimeline;
        std::shared_ptr<IDailyRewardsFlow> rewardsFlow;
        std::shared_ptr<const System::IClock> clock;
        // The calendar the view shows; without it the tiles show no rewards.
        std::shared_ptr<IDailyRewardsRewardGetter> rewardGetter;
    };
    DailyRewardsMainViewController(std::shared_ptr<IDailyRewardsMainView> view, Services services)
        : view_(std::move(view)), s_(std::move(services)) {}
    // Reward is a non-static member routine and works through `this`, so its fiber has to stop
    // before the members go; left running, it would resume on a destroyed controller.
    ~DailyRewardsMainViewController() override { rewardFiber_.Terminate(); }
    Fibers::Routine ShowView() override;
    bool IsViewShowing() const { return isViewShowing_; }

private:
    // Static and given a shared pointer, unlike Reward: the routine itself owns a reference, so
    // the controller outlives the showing even when the caller drops its own pointer midway.
    static Fibers::Routine Show(std::shared_ptr<DailyRewardsMainViewController> self);
    Fibers::Routine Reward();

    std::shared_ptr<IDailyRewardsMainView> view_;
    Services s_;
    Fibers::Fiber rewardFiber_;
    bool isViewShowing_ = false;
};

class IDailyRewardsMainViewControllerFactory {
public:
    virtual ~IDailyRewardsMainViewControllerFactory() = default;
    virtual std::shared_ptr<IDailyRewardsMainViewController>
    Create(std::shared_ptr<IDailyRewardsMainView> view) = 0;
};

class DailyRewardsMainViewControllerFactory final : public IDailyRewardsMainViewControllerFactory {
public:
    explicit DailyRewardsMainViewControllerFactory(DailyRewardsMainViewController::Services services)
        : services_(std::move(services)) {}
    std::shared_ptr<IDailyRewardsMainViewController>
    Create(std::shared_ptr<IDailyRewardsMainView> view) override {
        // make_shared is needed, not just convenient: shared_from_this works only on an object a
        // shared_ptr already owns. services_ is copied, not moved, so the factory can serve the
        // next view as well.
        return std::make_shared<DailyRewardsMainViewController>(std::move(view), services_);
    }

private:
    DailyRewardsMainViewController::Services services_;
};

class IDailyRewardsMainViewInstantiator {
public:
    virtual ~IDailyRewardsMainViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(MainViewResult result) = 0;
};

class DailyRewardsMainViewInstantiator final : public IDailyRewardsMainViewInstantiator {
public:
    explicit DailyRewardsMainViewInstantiator(std::shared_ptr<IAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine InstantiateView(MainViewResult result) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

class IDailyRewardsMainViewDisplayer {
public:
    virtual ~IDailyRewardsMainViewDisplayer() = default;
    virtual Fibers::Routine Display() = 0;
};

// The order is fixed by the types: Create needs a finished view, so the instantiator's routine
// must have delivered one before the controller can be made.
class DailyRewardsMainViewDisplayer final : public IDailyRewardsMainViewDisplayer {
public:
    DailyRewardsMainViewDisplayer(
        std::shared_ptr<IDailyRewardsMainViewInstantiator> viewInstantiator,
        std::shared_ptr<IDailyRewardsMainViewControllerFactory> viewControllerFactory)
        : viewInstantiator_(std::move(viewInstantiator)),
          viewControllerFactory_(std::move(viewControllerFactory)) {}
    Fibers::Routine Display() override;

private:
    std::shared_ptr<IDailyRewardsMainViewInstantiator> viewInstantiator_;
    std::shared_ptr<IDailyRewardsMainViewControllerFactory> viewControllerFactory_;
};

class IPlacementsConditions {
public:
    virtual ~IPlacementsConditions() = default;
    virtual bool AreConditionsFulfilled() = 0;
};

// Due: switched on, level reached (or every level played), not given today, the clock not set back.
class PlacementsConditions final : public IPlacementsConditions {
public:
    PlacementsConditions(std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyReward> dailyReward,
                         std::shared_ptr<const System::IClock> clock)
        : dailyReward_(std::move(dailyReward)), clock_(std::move(clock)) {}
    bool AreConditionsFulfilled() override;

private:
    std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyReward> dailyReward_;
    std::shared_ptr<const System::IClock> clock_;
};

class DailyRewardsPlacement final : public KorvaneModules::Placements::IPlacementRunnableNoBreak {
public:
    // Names the placement only. The saved calendar is keyed by DailyRewardsProvider::Id,
    // "DailyLoginReward", so the two strings are not interchangeable.
    static constexpr const char* Id = "DailyRewards";

    DailyRewardsPlacement(std::shared_ptr<IPlacementsConditions> placementsConditions,
                          std::shared_ptr<IDailyRewardsMainViewDisplayer> mainViewDisplayer)
        : placementsConditions_(std::move(placementsConditions)),
          mainViewDisplayer_(std::move(mainViewDisplayer)) {}
    std::string ID() const override { return Id; }
    // Nothing is cached here: each call asks the conditions again, so an answer may change between
    // two calls, for instance once the day's login is recorded.
    bool WillRun() override { return placementsConditions_->AreConditionsFulfilled(); }
    Fibers::Routine Run() override;

private:
    std::shared_ptr<IPlacementsConditions> placementsConditions_;
    std::shared_ptr<IDailyRewardsMainViewDisplayer> mainViewDisplayer_;
};

// Builds the daily login over the shared daily-reward package and registers its placement.
class DailyRewardsClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    DailyRewardsClientSystem(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyRewardFactory> dailyRewardFactory,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<const System::IClock> clock = nullptr);

    // These members share ownership of the built parts, which therefore live at least as long as
    // this composer.
    std::shared_ptr<DailyRewardConfigGetter> configGetter;
    std::shared_ptr<DailyRewardsProvider> provider;
    std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyReward> dailyReward;
    std::shared_ptr<DailyRewardsPlacement> placement;
};

// Has to run before a view is made from AssetModel::MainViewPath, since it puts the template under
// that path.
void RegisterDailyRewardsTemplates();
void RegisterDailyRewardsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::DailyRewards
