/*
 * Hands a finished task's rewards out through one interface, ITaskItemDistributor, shared by a
 * working distributor and by wrappers around it. The working one holds the items service and a
 * checker built from the user settings and a story id. The three wrappers each own another
 * distributor of the same interface, so they can be stacked in front of it and a caller still
 * makes one Distribute call. The composer takes the shared services and offers a distributor as a
 * public field.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "story/task_rewards/TaskAsset.h"

#include <memory>
#include <string>

namespace Korvane {
// Forward declarations are enough here because these services are held through shared_ptr; a file
// that calls them has to include their full headers.
class IUserSettings;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::Items {
class IItems;
}

namespace Client::Story {

// The id is a plain character pointer, so compare its text, for instance through std::string, and
// not the pointer itself.
struct StoryIds {
    static constexpr const char* Main = "Main";
};

struct StoryCurrency {
    // "Inventory|Star".
    static const KorvaneModules::GameItems::GameItemId& Id();
};

class StoryLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    StoryLogCategory() : NamedLogCategory("Story") {}
    // Built on the first call and shared by all callers; C++ makes the initialisation of a local
    // static thread-safe.
    static const StoryLogCategory& Instance() {
        static const StoryLogCategory instance;
        return instance;
    }
};

class ITaskItemDistributor {
public:
    virtual ~ITaskItemDistributor() = default;
    virtual void Distribute(const TaskAsset& task) = 0;
};

// Whether the story has just moved on to the first task of a chapter.
class DayRolloverChecker {
public:
    DayRolloverChecker(std::shared_ptr<Korvane::IUserSettings> userSettings, std::string storyId)
        : userSettings_(std::move(userSettings)), storyId_(std::move(storyId)) {}
    // The const covers the checker's own two members; the settings object behind the pointer is
    // still reached as non-const.
    bool HasJustRolledOverToNextDay() const;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::string storyId_;
};

// Holds no data, so a distributor can call these helpers without keeping an instance.
struct TaskRewardIds {
    // The first reward id without a domain or an item.
    static bool TryGetUnqualified(const TaskAsset& task, std::string& rewardId);
    static std::string UnqualifiedMessage(const TaskAsset& task, const std::string& rewardId);
};

// Grants a finished task's rewards and charges its stars; the closing task of a chapter is free.
class TaskItemDistributor final : public ITaskItemDistributor {
public:
    // The checker is taken by value: the distributor has its own copy, though copies share one
    // settings object.
    TaskItemDistributor(std::shared_ptr<KorvaneModules::Items::IItems> items, DayRolloverChecker dayRollover)
        : items_(std::move(items)), dayRollover_(std::move(dayRollover)) {}
    void Distribute(const TaskAsset& task) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    DayRolloverChecker dayRollover_;
};

// Reports reward ids without a domain as a client error, then distributes anyway.
class TaskItemDistributorWithClientError final : public ITaskItemDistributor {
public:
    // The inner distributor may itself be a wrapper, since the interface is all that is required
    // of it.
    TaskItemDistributorWithClientError(std::shared_ptr<ITaskItemDistributor> inner,
                                       std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : inner_(std::move(inner)), analytics_(std::move(analytics)) {}
    void Distribute(const TaskAsset& task) override;

private:
    std::shared_ptr<ITaskItemDistributor> inner_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// Needs nothing beyond the inner distributor, unlike the client error wrapper, which also takes
// analytics.
class TaskItemDistributorWithErrorLog final : public ITaskItemDistributor {
public:
    explicit TaskItemDistributorWithErrorLog(std::shared_ptr<ITaskItemDistributor> inner)
        : inner_(std::move(inner)) {}
    void Distribute(const TaskAsset& task) override;

private:
    std::shared_ptr<ITaskItemDistributor> inner_;
};

class TaskItemDistributorWithException final : public ITaskItemDistributor {
public:
    explicit TaskItemDistributorWithException(std::shared_ptr<ITaskItemDistributor> inner)
        : inner_(std::move(inner)) {}
    void Distribute(const TaskAsset& task) override;

private:
    std::shared_ptr<ITaskItemDistributor> inner_;
};

// The game's task item distributor: unqualified reward ids reported, then the items handed out.
class StoryTaskItemDistributorSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryTaskItemDistributorSystemComposer(std::shared_ptr<KorvaneModules::Items::IItems> items,
                                           std::shared_ptr<Korvane::IUserSettings> userSettings,
                                           std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);

    // Shared ownership: a caller that copies this pointer keeps the distributor alive after the
    // composer is gone.
    std::shared_ptr<ITaskItemDistributor> taskItemDistributor;
};

void RegisterTaskRewardsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
