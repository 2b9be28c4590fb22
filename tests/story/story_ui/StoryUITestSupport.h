/*
 * Supplies the fakes behind the story UI tests: a story, an item store and an item data source.
 * PlacedStory pays no heed to the story id it is asked about and answers from public fields that a
 * test sets directly. Nothing in it moves by itself: asking for the next task is recorded, but the
 * task index, the running flag and the events change only when a test acts on them. The star count
 * in CountedItems works the same way.
 */
#pragma once

#include "economy/game_items/GameItemAmount.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/items/items_service/IItems.h"
#include "story/story_facade/StoryFacade.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace StoryUITestSupport {

// A story standing where the test puts it: one chapter's task previews and an index into them.
class PlacedStory final : public Client::Story::IStoryFacade {
public:
    bool IsTaskRunning() const override { return taskRunning; }
    Client::Story::RunnerEndedEvent& RunnerEnded() override { return runnerEnded; }
    Client::Story::TaskEndedEvent& TaskEnded() override { return taskEnded; }
    void RegisterTaskStagingHandler(std::type_index type,
                                    std::shared_ptr<Client::Story::ITaskStagingHandler> handler) override {
        // Staging and step-action handlers go into the same registry, told apart by the type of
        // the pointer passed.
        handlers.Register(type, std::move(handler));
    }
    void
    RegisterTaskStepActionHandler(std::type_index type,
                                  std::shared_ptr<Client::Story::ITaskStepActionHandler> handler) override {
        handlers.Register(type, std::move(handler));
    }
    // Records the request without running it: taskRunning stays as it is and no event is raised.
    void RunNextTask(std::shared_ptr<Client::Story::StoryRunnerDTO> dto) override { runs.push_back(dto); }
    bool IsEndOfContent(const std::string&) override { return endOfContent; }
    bool AreNextTaskAssetsReady(const std::string&) override { return assetsReady; }
    bool HasPendingChapterToStart(const std::string&) override { return pendingChapter; }
    // Drops the callback and counts the request, so code that waits to be called back would go on
    // waiting.
    void DownloadNextTaskAssets(const std::string&, std::function<void()>) override { ++downloads; }
    std::optional<Client::Story::TaskPreviewData> GetNextTaskPreviewData(const std::string&) override {
        // Covers an index past the end as well as an empty chapter: with 0 tasks, index 0 already
        // gives no preview.
        if (taskIndex < 0 || taskIndex >= static_cast<int>(tasks.size())) return std::nullopt;
        return tasks[static_cast<std::size_t>(taskIndex)];
    }
    std::vector<Client::Story::TaskPreviewData>
    GetCurrentChapterTaskPreviewData(const std::string&) override {
        return tasks;
    }
    std::string GetCurrentMapId(const std::string&) override { return mapId; }
    int GetCurrentChapterIndex(const std::string&) override { return chapterIndex; }
    int GetCurrentTaskIndex(const std::string&) override { return taskIndex; }
    bool IsInLastChapter(const std::string&) override { return lastChapter; }

    // A chapter of n tasks costing 1, 2, ... stars, each rewarding 10 coins.
    void Chapter(int n) {
        // Replaces the tasks but leaves taskIndex and chapterIndex alone, so a test that reuses
        // the story must place them itself.
        tasks.clear();
        for (int i = 0; i < n; ++i)
            tasks.push_back({"task " + std::to_string(i), i + 1,
                             std::vector<Client::Story::TaskReward>{{"Inventory|Coin", 10}}, "MainMap", ""});
    }

    std::vector<Client::Story::TaskPreviewData> tasks;
    int chapterIndex = 0;
    int taskIndex = 0;
    bool lastChapter = false;
    bool endOfContent = false;
    bool assetsReady = true;
    bool taskRunning = false;
    bool pendingChapter = false;
    std::string mapId = "MainMap";
    int downloads = 0;
    std::vector<std::shared_ptr<Client::Story::StoryRunnerDTO>> runs;
    // Handed out by reference, so an event raised by a test reaches the listeners that the code
    // under test has added.
    Client::Story::RunnerEndedEvent runnerEnded;
    Client::Story::TaskEndedEvent taskEnded;
    Client::Story::TaskHandlerRegistry handlers;
};

// Giving and spending change nothing, so the amount stays what the test set even after a task has
// been paid for.
class CountedItems final : public KorvaneModules::Items::IItems {
public:
    void Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>&,
              const KorvaneModules::Items::ItemContext&) override {}
    void Spend(const KorvaneModules::GameItems::GameItemAmount&,
               const KorvaneModules::Items::ItemContext&) override {}
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId& id) override {
        // Goes by the item's name alone: "Star" gives the stars field, while "Coin" or another
        // name gives 0.
        return id.ItemName() == "Star" ? stars : 0;
    }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        // Makes this a routine that ends on its first step and leaves the result object untouched.
        co_return;
    }
    int stars = 0;
};

class ItemData final : public Client::InventoryItems::IInventoryItemDataProvider {
public:
    Client::InventoryItems::InventoryItemMetaData GetItemData(const std::string& itemId) override {
        Client::InventoryItems::InventoryItemMetaData data;
        data.ItemId = itemId;
        // An id counts as time when it contains "Unlimited": "Inventory|Booster_Unlimited" does,
        // "Inventory|Coin" does not.
        data.IsTimeFormatted = itemId.find("Unlimited") != std::string::npos;
        return data;
    }
};

} // namespace StoryUITestSupport
