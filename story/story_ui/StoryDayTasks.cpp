#include "story/story_ui/StoryDayTasks.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/items/items_service/IItems.h"
#include "ui/timers/TimeFormattingUtility.h"

#include <algorithm>
#include <map>

namespace Client::StoryUI {

using namespace KorvaneModules;

int StoryDayTasks::StarsHeld(Items::IItems& items) {
    return items.GetAmount(GameItems::GameItemId(StoryCurrency::Domain, StoryCurrency::Item));
}

int StoryDayTasks::GetCountedTaskAmount(const std::string& storyId) {
    const auto tasks = storyFacade_->GetCurrentChapterTaskPreviewData(storyId);
    return std::max(static_cast<int>(tasks.size()) - 2, 0);
}

int StoryDayTasks::GetCompletedCountedTaskAmount(const std::string& storyId) {
    return std::clamp(storyFacade_->GetCurrentTaskIndex(storyId) - FirstCountedTaskIndex, 0,
                      GetCountedTaskAmount(storyId));
}

std::optional<Story::TaskPreviewData> StoryDayTasks::GetLastCountedTask(const std::string& storyId) {
    const auto tasks = storyFacade_->GetCurrentChapterTaskPreviewData(storyId);
    const int counted = std::max(static_cast<int>(tasks.size()) - 2, 0);
    if (counted == 0) return std::nullopt;
    return tasks[static_cast<std::size_t>(counted)];
}

bool StoryDayTasks::IsLastCountedTaskCompleted(const std::string& storyId) {
    const int counted = GetCountedTaskAmount(storyId);
    return counted > 0 && storyFacade_->GetCurrentTaskIndex(storyId) == counted + 1;
}

bool StoryDayTasks::IsOutOfContentAfterCurrentDay(const std::string& storyId) {
    return IsLastCountedTaskCompleted(storyId) && storyFacade_->IsInLastChapter(storyId);
}

int StoryDayTasks::GetNextTaskStarCost(const std::string& storyId) {
    // The day's closing task is free.
    if (IsLastCountedTaskCompleted(storyId)) return 0;
    const auto next = storyFacade_->GetNextTaskPreviewData(storyId);
    return next ? next->cost : 0;
}

bool StoryDayTasks::CanAffordNextTask(const std::string& storyId) {
    return StarsHeld(*items_) >= GetNextTaskStarCost(storyId);
}

std::vector<Rewards::RewardWidgetData> StoryDayRewardsRetriever::GetDayRewards(const std::string& storyId) {
    std::vector<std::string> order;
    std::map<std::string, std::int64_t> sums;
    for (const auto& task : storyFacade_->GetCurrentChapterTaskPreviewData(storyId)) {
        if (!task.rewards) continue;
        for (const auto& reward : *task.rewards) {
            auto [entry, added] = sums.try_emplace(reward.Id, 0);
            if (added) order.push_back(reward.Id);
            entry->second += reward.Amount;
        }
    }
    std::vector<Rewards::RewardWidgetData> widgets;
    widgets.reserve(order.size());
    for (const auto& id : order) {
        const auto data = itemData_->GetItemData(id);
        const auto amount = static_cast<std::int32_t>(sums[id]);
        Rewards::RewardWidgetData widget;
        widget.RewardValue = amount;
        widget.RewardSprite = data.ItemIcon;
        if (data.IsTimeFormatted)
            widget.FormattedAmount =
                Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(amount);
        widgets.push_back(std::move(widget));
    }
    return widgets;
}

Story::StoryDayStatus StoryDayStatusRetriever::Get(const std::string& storyId) {
    Story::StoryDayStatus status;
    status.Day = storyFacade_->GetCurrentChapterIndex(storyId) + 1;
    status.CompletedTasks = dayTasks_->GetCompletedCountedTaskAmount(storyId);
    status.TotalTasks = dayTasks_->GetCountedTaskAmount(storyId);
    status.IsDayComplete = dayTasks_->IsLastCountedTaskCompleted(storyId);
    status.ChestRewards = rewards_->GetDayRewards(storyId);
    return status;
}

StoryDayTasksSystemComposer::StoryDayTasksSystemComposer(
    std::shared_ptr<Story::IStoryFacade> storyFacade, std::shared_ptr<Items::IItems> items,
    std::shared_ptr<InventoryItems::IInventoryItemDataProvider> itemData) {
    auto rewards = std::make_shared<StoryDayRewardsRetriever>(storyFacade, std::move(itemData));
    storyDayTasks = std::make_shared<StoryDayTasks>(storyFacade, std::move(items));
    storyDayStatusRetriever = std::make_shared<StoryDayStatusRetriever>(storyFacade, rewards, storyDayTasks);
}

void RegisterStoryDayTasksTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryDayTasks>("KorvaneModules.StoryUI.IStoryDayTasks");
    package.Class<StoryDayTasksSystemComposer>("KorvaneModules.StoryUI.StoryDayTasksSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Story::IStoryFacade>, std::shared_ptr<Items::IItems>,
                     std::shared_ptr<InventoryItems::IInventoryItemDataProvider>>(
            {.Parameters = {"storyFacade", "items", "inventoryItemDataProvider"}})
        .Field("storyDayTasks", &StoryDayTasksSystemComposer::storyDayTasks)
        .Field("storyDayStatusRetriever", &StoryDayTasksSystemComposer::storyDayStatusRetriever);
}

} // namespace Client::StoryUI
