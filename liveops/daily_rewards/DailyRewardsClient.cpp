/*
 * Runs the daily rewards calendar as a placement: it checks the conditions, builds the view, moves
 * the day, pays the reward and records the login. The client system wires the objects together
 * once. After that, control goes from the placement to the displayer, which gets a view from the
 * asset model and hands it to a controller. The controller, the payment flow and the conditions
 * share one DailyReward object, so the day the controller moves to is the day that is paid. The
 * steps are fibers and hand back a view through a shared result object.
 */
#include "liveops/daily_rewards/DailyRewardsClient.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/daily_rewards/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "services/user_settings/UserSettingsGetters.h"

namespace DRC = KorvaneModules::DailyRewardCommon;

namespace Client::DailyRewards {

using KorvaneModules::KorvaneLogging::Log;

namespace {

// Local days of the process clock.
class ProcessClock final : public System::IClock {
public:
    System::DateTime UtcNow() const override { return System::Clock::Process().UtcNow(); }
    System::DateTime Now() const override { return System::Clock::Process().Now(); }
};

} // namespace

// Answers null, after logging an error, when the template is missing or has no view component.
std::shared_ptr<IDailyRewardsMainView> AssetModel::CreateDailyRewardsMainView() {
    if (!Engine::ObjectTemplates::Contains(MainViewPath)) {
        Log::Error(LogCategory::Instance(), [] { return std::string("No template ") + MainViewPath; });
        return nullptr;
    }
    Engine::GameObject* root = Engine::Object::Instantiate(MainViewPath);
    // The first component that implements the view interface wins. The returned pointer shares
    // ownership with that component, so the view lives as long as the caller holds it.
    for (const auto& component : root->components())
        if (auto* view = dynamic_cast<IDailyRewardsMainView*>(component.get()))
            return std::shared_ptr<IDailyRewardsMainView>(component, view);
    Log::Error(LogCategory::Instance(),
               [] { return std::string("The template ") + MainViewPath + " carries no view"; });
    // The caller gets null and could not destroy the new object later, so it is destroyed here.
    Engine::Object::Destroy(root);
    return nullptr;
}

Fibers::Routine AssetModel::CreateDailyRewardsMainViewAsync(MainViewResult result) {
    // Built-in templates are built in place: the load is done on its first poll.
    result->value = CreateDailyRewardsMainView();
    co_return;
}

namespace {

// A missing day or reward list gives an empty result, and entries with no id or an empty one are
// skipped, so the result can be shorter than the configured list.
std::vector<KorvaneModules::GameItems::GameItemAmount> ItemsOf(const std::optional<DailyRewards>& day) {
    std::vector<KorvaneModules::GameItems::GameItemAmount> rewards;
    if (day && day->Rewards)
        for (const DailyRewardEntry& entry : *day->Rewards)
            if (entry.Id && !entry.Id->empty())
                rewards.emplace_back(KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(*entry.Id),
                                     entry.Amount);
    return rewards;
}

} // namespace

Fibers::Routine DailyRewardsFlow::RunFrom(Engine::Ref<Engine::Transform> origin) {
    // Reads the current day as it stands, so the controller must have moved it before this runs
    // and must not reset it until the reward is given.
    std::vector<KorvaneModules::GameItems::GameItemAmount> rewards =
        ItemsOf(rewardGetter_->GetRewardsForDay(dailyRewardDays_->GetCurrentDay()));
    auto data =
        std::make_shared<KorvaneModules::RewardGiver::RewardFlowData>(std::move(rewards), Title, true, true);
    data->SetOrigin(std::move(origin));
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = "DailyRewards";
    context.SourceDetails = "MainMap";
    co_yield rewardGiver_->Give(data, context);
}

Fibers::Routine DailyRewardsMainViewController::ShowView() {
    // The routine takes its own shared pointer, which keeps the controller alive while it is
    // suspended; Display() stores none. The controller must therefore already be owned by a shared
    // pointer.
    return Show(shared_from_this());
}

Fibers::Routine DailyRewardsMainViewController::Show(std::shared_ptr<DailyRewardsMainViewController> self) {
    DailyRewardsMainViewController* c = self.get();
    c->isViewShowing_ = true;
    // On a 7-day track, a login the day after day 3 moves to day 4. After a completed track the
    // stored 0 becomes 1, and a missed day also leads to day 1.
    if (c->s_.dailyRewardTimeline->HasLoggedInYesterday(c->s_.clock->Now())) {
        c->s_.dailyRewardDays->AddToCurrentDay();
        // Catches a stored day that is now past the end, such as when the configured track became
        // shorter.
        if (!c->s_.dailyRewardDays->IsValidCurrentDay()) c->s_.dailyRewardDays->ResetToFirstDay();
    } else {
        c->s_.dailyRewardDays->ResetToFirstDay();
    }
    // Without a reward getter the calendar is not filled, but the view is still shown.
    if (c->s_.rewardGetter) {
        std::vector<CalendarDay> days;
        const std::int32_t count = c->s_.dailyRewardDays->GetNumberOfDays();
        // Counts through each day up to the largest listed one, so a gap in the configuration
        // still gets a calendar entry.
        for (std::int32_t day = 1; day <= count; ++day)
            days.push_back({day, ItemsOf(c->s_.rewardGetter->GetRewardsForDay(day))});
        c->view_->ShowCalendar(days, c->s_.dailyRewardDays->GetCurrentDay());
    }
    c->s_.viewPresenter->ShowInstantly(c->view_);
    // The payment runs in a fiber of its own while this routine waits below. The check avoids a
    // second start while one is still running.
    if (c->rewardFiber_.IsTerminated()) c->rewardFiber_.Start(c->Reward());
    // Reward() clears the flag once it has paid and hidden the view.
    while (c->isViewShowing_)
        co_yield nullptr;
    // Comes after the payment, because on the last day this sets the current day to 0 and the flow
    // would then look up the wrong day.
    if (c->s_.dailyRewardDays->IsLastDay()) c->s_.dailyRewardDays->ResetOnLastDay();
    // The clock is read again, so a view opened at 23:59 and closed at 00:01 records the login on
    // the second date.
    c->s_.dailyRewardTimeline->Save(c->s_.clock->Now());
    // The reward fiber works on this controller through a plain this, so it is ended before the
    // routine lets go of its shared pointer.
    c->rewardFiber_.Terminate();
    if (Engine::GameObject* object = c->view_->ViewGameObject()) Engine::Object::Destroy(object);
}

// Pays first, then hides the view, and clears the flag last, since that lets Show() finish and
// destroy the view.
Fibers::Routine DailyRewardsMainViewController::Reward() {
    co_yield s_.rewardsFlow->RunFrom(view_->TodayTile());
    s_.viewPresenter->HideInstantly(view_);
    isViewShowing_ = false;
}

Fibers::Routine DailyRewardsMainViewInstantiator::InstantiateView(MainViewResult result) {
    auto loaded = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IDailyRewardsMainView>>>();
    co_yield assetModel_->CreateDailyRewardsMainViewAsync(loaded);
    result->value = loaded->value;
}

Fibers::Routine DailyRewardsMainViewDisplayer::Display() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IDailyRewardsMainView>>>();
    co_yield viewInstantiator_->InstantiateView(result);
    // With no view the run ends before the day moves or a login is recorded, so the reward stays
    // open for a later run.
    if (!result->value) co_return;
    co_yield viewControllerFactory_->Create(result->value)->ShowView();
}

bool PlacementsConditions::AreConditionsFulfilled() {
    // Both date checks use the same moment, so they cannot disagree around midnight.
    const System::DateTime now = clock_->Now();
    return dailyReward_->IsEnabled() && dailyReward_->HasRequiredLevel() &&
           !dailyReward_->AlreadyLoggedInToday(now) && !dailyReward_->IsInvalidDay(now);
}

Fibers::Routine DailyRewardsPlacement::Run() {
    if (!WillRun()) co_return;
    co_yield mainViewDisplayer_->Display();
}

DailyRewardsClientSystem::DailyRewardsClientSystem(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<DRC::IDailyRewardFactory> dailyRewardFactory,
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
    std::shared_ptr<const System::IClock> clock) {
    RegisterDailyRewardsTemplates();
    // A clock passed in replaces the process clock. The conditions and the controller share the
    // chosen one, so both count days alike.
    if (!clock) clock = std::make_shared<ProcessClock>();
    configGetter = std::make_shared<DailyRewardConfigGetter>(std::move(configurationGetterFactory));
    std::shared_ptr<StateGetter> stateGetter =
        userSettingsGetterFactory ? userSettingsGetterFactory->GetUserSettings<DailyRewardPersistableState>()
                                  : nullptr;
    provider = std::make_shared<DailyRewardsProvider>(configGetter, stateGetter, userSettings);
    // The factory is used without a check and must not be null, unlike the settings getter factory
    // above and the placement registry below.
    dailyReward = dailyRewardFactory->Create(provider);
    auto assetModel = std::make_shared<AssetModel>();
    auto rewardGetter = std::make_shared<DailyRewardsRewardGetter>(configGetter);
    auto flow = std::make_shared<DailyRewardsFlow>(dailyReward, rewardGetter, std::move(rewardGiver));
    // The same dailyReward fills both the days and the timeline service, so a day change and a
    // login end up in the same provider.
    auto controllers =
        std::make_shared<DailyRewardsMainViewControllerFactory>(DailyRewardsMainViewController::Services{
            std::move(viewPresenter), dailyReward, dailyReward, flow, clock, rewardGetter});
    auto instantiator = std::make_shared<DailyRewardsMainViewInstantiator>(assetModel);
    auto displayer = std::make_shared<DailyRewardsMainViewDisplayer>(instantiator, controllers);
    auto conditions = std::make_shared<PlacementsConditions>(dailyReward, clock);
    placement = std::make_shared<DailyRewardsPlacement>(conditions, displayer);
    // Comes last, so the placement is complete by the time the registry gets it.
    if (placementRunnableRegistry) placementRunnableRegistry->RegisterRunnable(placement);
}

void RegisterDailyRewardsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("DailyRewards");
    KorvaneModules::Configuration::RegisterConfigurationModule<DailyRewardConfig>(
        assembly, "Client.DailyRewards.DailyRewardConfig", "DailyRewardConfig");
    // The parameter names pair up by position with the constructor types, so change both lists
    // together. The clock is not among them.
    assembly.Class<DailyRewardsClientSystem>("Client.DailyRewards.DailyRewardsClientSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry>,
                     std::shared_ptr<DRC::IDailyRewardFactory>,
                     std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver>>(
            {.Parameters = {"configurationGetterFactory", "placementRunnableRegistry", "dailyRewardFactory",
                            "userSettingsGetterFactory", "userSettings", "viewPresenter", "rewardGiver"}});
}

} // namespace Client::DailyRewards
