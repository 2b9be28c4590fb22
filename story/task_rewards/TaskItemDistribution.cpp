/*
 * Settles a story task's items: gives the rewards, then spends the star cost unless the task is
 * free or the story stands at the first task of a day. Three wrappers look for reward ids that
 * lack a domain or an item before passing the task on, and differ in their response: an analytics
 * event, a log entry or an exception. The composer at the end builds the chain with the analytics
 * wrapper outermost.
 */
#include "story/task_rewards/TaskItemDistribution.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/StackTrace.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "platform/system/Exceptions.h"
#include "services/user_settings/IUserSettings.h"
#include "story/story_progress/StoryRecords.h"

#include <source_location>

namespace Client::Story {

using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::GameItems::GameItemIdSerializer;

const GameItemId& StoryCurrency::Id() {
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // callers.
    static const GameItemId id(KorvaneModules::InventoryItems::InventoryGameItems::DOMAIN,
                               std::string("Star"));
    return id;
}

// Compares nothing with an earlier state: a current TaskIndex of 0 counts as a rollover, 3
// doesn't. The answer therefore depends on whether story progress has been advanced before the
// call. Absent settings, state or chapter give false.
bool DayRolloverChecker::HasJustRolledOverToNextDay() const {
    auto state = userSettings_ ? userSettings_->GetSettings<KorvaneModules::Story::StoryState>() : nullptr;
    if (!state || !state->StoriesState) return false;
    const auto* chapter = state->StoriesState->TryGetValue(storyId_);
    // The lookup returns a pointer to a stored pointer, so both a missing key and an empty entry
    // have to be ruled out.
    return chapter != nullptr && *chapter != nullptr && (*chapter)->TaskIndex == 0;
}

// Returns true when a bad id is found, and stops at the first. Rely on the return value, not on
// rewardId: an id authored as empty is reported as an empty string.
bool TaskRewardIds::TryGetUnqualified(const TaskAsset& task, std::string& rewardId) {
    rewardId.clear();
    if (!task.PreviewData.rewards) return false;
    for (const auto& reward : *task.PreviewData.rewards) {
        const auto id = GameItemIdSerializer::Deserialize(reward.Id);
        if (id.DomainName().empty() || id.ItemName().empty()) {
            rewardId = reward.Id;
            return true;
        }
    }
    return false;
}

std::string TaskRewardIds::UnqualifiedMessage(const TaskAsset& task, const std::string& rewardId) {
    return "Task '" + task.PreviewData.title + "' has reward id '" + rewardId +
           "' without a domain. Reward ids must be authored as \"Domain|Item\" - this reward will not be "
           "granted.";
}

// Rewards go first and don't depend on the cost. With cost 3 and TaskIndex 2 the rewards are given
// and 3 stars spent; with TaskIndex 0 the rewards are given and nothing is spent. Ids are passed
// on unchecked, as checking belongs to the wrappers.
void TaskItemDistributor::Distribute(const TaskAsset& task) {
    const auto& preview = task.PreviewData;
    if (preview.rewards && !preview.rewards->empty()) {
        std::vector<GameItemAmount> amounts;
        amounts.reserve(preview.rewards->size());
        for (const auto& reward : *preview.rewards)
            amounts.emplace_back(GameItemIdSerializer::Deserialize(reward.Id), reward.Amount);
        KorvaneModules::Items::ItemContext context;
        context.SourceCategory = "Story";
        context.SourceDetails = "TaskRewards";
        context.Milestone = preview.title;
        context.AnalyticsTag = "Story";
        items_->Give(amounts, context);
    }
    // A free task returns before the settings are read.
    if (preview.cost == 0 || dayRollover_.HasJustRolledOverToNextDay()) return;
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = "Story";
    context.SourceDetails = "TaskCost";
    context.Milestone = preview.title;
    context.AnalyticsTag = "Story";
    items_->Spend(GameItemAmount(StoryCurrency::Id(), preview.cost), context);
}

// Reports the bad id and still distributes, so the player's other rewards and the cost go through.
// Without analytics the report is skipped.
void TaskItemDistributorWithClientError::Distribute(const TaskAsset& task) {
    std::string rewardId;
    if (TaskRewardIds::TryGetUnqualified(task, rewardId) && analytics_)
        analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            "StoryTaskReward - UnqualifiedGameItemId",
            Fibers::StackTrace::Capture(std::source_location::current()).ToString(), nullptr, rewardId,
            task.PreviewData.title));
    inner_->Distribute(task);
}

void TaskItemDistributorWithErrorLog::Distribute(const TaskAsset& task) {
    std::string rewardId;
    // The message is built inside the callback, which refers to locals of this call and so must
    // not outlive it.
    if (TaskRewardIds::TryGetUnqualified(task, rewardId))
        KorvaneModules::KorvaneLogging::Log::Error(
            StoryLogCategory::Instance(), [&] { return TaskRewardIds::UnqualifiedMessage(task, rewardId); });
    inner_->Distribute(task);
}

// The strict variant: it throws before the inner distributor runs, so nothing is given or spent
// for a badly authored task.
void TaskItemDistributorWithException::Distribute(const TaskAsset& task) {
    std::string rewardId;
    if (TaskRewardIds::TryGetUnqualified(task, rewardId))
        throw System::InvalidOperationException(TaskRewardIds::UnqualifiedMessage(task, rewardId));
    inner_->Distribute(task);
}

// The rollover check is bound to the main story's id, so the progress of other stories has no
// effect on whether the cost is spent.
StoryTaskItemDistributorSystemComposer::StoryTaskItemDistributorSystemComposer(
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
    : taskItemDistributor(std::make_shared<TaskItemDistributorWithClientError>(
          std::make_shared<TaskItemDistributor>(std::move(items),
                                                DayRolloverChecker(std::move(userSettings), StoryIds::Main)),
          std::move(analytics))) {}

// The parameter names follow the order of the constructor's arguments, and the two lists have to
// be changed together.
void RegisterTaskRewardsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package
        .Class<StoryTaskItemDistributorSystemComposer>("Client.Story.StoryTaskItemDistributorSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Items::IItems>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"items", "userSettings", "analytics"}})
        .Field("taskItemDistributor", &StoryTaskItemDistributorSystemComposer::taskItemDistributor);
}

} // namespace Client::Story
