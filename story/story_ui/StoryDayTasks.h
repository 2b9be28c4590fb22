/*
 * Declares the readers that turn story facade state into day terms: how many counted tasks a day
 * has and how many are done, what the next task costs in stars, and what the day chest holds.
 * StoryDayStatusRetriever takes both the rewards reader and the task counter, so one call can
 * answer for the whole day. The classes hold shared pointers to their collaborators and no day
 * state of their own. The system composer hands the task counter and the status retriever on
 * through public fields.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "story/story_facade/StoryFacade.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::InventoryItems {
class IInventoryItemDataProvider;
}
namespace KorvaneModules::Items {
class IItems;
}

namespace Client::StoryUI {

// The story currency: the inventory's stars, which the task panel weighs the next task against.
struct StoryCurrency {
    static constexpr const char* Domain = "Inventory";
    static constexpr const char* Item = "Star";
};

// A chapter is a day of tasks: the opening and closing tasks of the chapter do not count, the ones
// between do.
class IStoryDayTasks {
public:
    virtual ~IStoryDayTasks() = default;
    virtual int GetCountedTaskAmount(const std::string& storyId) = 0;
    virtual int GetCompletedCountedTaskAmount(const std::string& storyId) = 0;
    // May be empty, so callers have to test it; DayCompletionTrigger opens no chest in that case.
    virtual std::optional<Story::TaskPreviewData> GetLastCountedTask(const std::string& storyId) = 0;
    virtual bool IsLastCountedTaskCompleted(const std::string& storyId) = 0;
    // StoryTaskFlow starts the closing task without the panel only while this is false, and the
    // panel's task row carries the value as IsEndOfContent.
    virtual bool IsOutOfContentAfterCurrentDay(const std::string& storyId) = 0;
    // Read only while the story is not at its end and its next task's assets are ready.
    virtual int GetNextTaskStarCost(const std::string& storyId) = 0;
    // Decides what a click on the panel's task does: true runs the task, false brings up the
    // not-enough-stars popup.
    virtual bool CanAffordNextTask(const std::string& storyId) = 0;
};

class StoryDayTasks final : public IStoryDayTasks {
public:
    // Skips the opening task at index 0. In a chapter of five tasks, indexes 0 to 4, the counted
    // ones are 1 to 3.
    static constexpr int FirstCountedTaskIndex = 1;

    StoryDayTasks(std::shared_ptr<Story::IStoryFacade> storyFacade,
                  std::shared_ptr<KorvaneModules::Items::IItems> items)
        : storyFacade_(std::move(storyFacade)), items_(std::move(items)) {}

    int GetCountedTaskAmount(const std::string& storyId) override;
    int GetCompletedCountedTaskAmount(const std::string& storyId) override;
    std::optional<Story::TaskPreviewData> GetLastCountedTask(const std::string& storyId) override;
    bool IsLastCountedTaskCompleted(const std::string& storyId) override;
    bool IsOutOfContentAfterCurrentDay(const std::string& storyId) override;
    int GetNextTaskStarCost(const std::string& storyId) override;
    bool CanAffordNextTask(const std::string& storyId) override;

    // The stars held.
    static int StarsHeld(KorvaneModules::Items::IItems& items);

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
};

class IStoryDayRewardsRetriever {
public:
    virtual ~IStoryDayRewardsRetriever() = default;
    virtual std::vector<Client::Rewards::RewardWidgetData> GetDayRewards(const std::string& storyId) = 0;
};

// The day chest holds every reward of the chapter's tasks, opening and closing tasks included,
// summed per item in the order each first appears.
class StoryDayRewardsRetriever final : public IStoryDayRewardsRetriever {
public:
    StoryDayRewardsRetriever(std::shared_ptr<Story::IStoryFacade> storyFacade,
                             std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemData)
        : storyFacade_(std::move(storyFacade)), itemData_(std::move(itemData)) {}
    std::vector<Client::Rewards::RewardWidgetData> GetDayRewards(const std::string& storyId) override;

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemData_;
};

class StoryDayStatusRetriever final : public Story::IStoryDayStatusRetriever {
public:
    StoryDayStatusRetriever(std::shared_ptr<Story::IStoryFacade> storyFacade,
                            std::shared_ptr<IStoryDayRewardsRetriever> rewards,
                            std::shared_ptr<IStoryDayTasks> dayTasks)
        : storyFacade_(std::move(storyFacade)), rewards_(std::move(rewards)), dayTasks_(std::move(dayTasks)) {
    }
    Story::StoryDayStatus Get(const std::string& storyId) override;

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    std::shared_ptr<IStoryDayRewardsRetriever> rewards_;
    std::shared_ptr<IStoryDayTasks> dayTasks_;
};

// Dependencies come in through the constructor and results go out through the two public fields,
// which match the storyDayTasks and storyDayStatusRetriever arguments of StoryUISystemComposer.
class StoryDayTasksSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryDayTasksSystemComposer(std::shared_ptr<Story::IStoryFacade> storyFacade,
                                std::shared_ptr<KorvaneModules::Items::IItems> items,
                                std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemData);

    std::shared_ptr<IStoryDayTasks> storyDayTasks;
    std::shared_ptr<Story::IStoryDayStatusRetriever> storyDayStatusRetriever;
};

// RegisterStoryUITypes calls this first, so registering the story UI types registers these too.
void RegisterStoryDayTasksTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StoryUI
