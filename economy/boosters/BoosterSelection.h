#pragma once

#include "economy/booster_services/BoosterServices.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::Boosters {

// The boosters chosen for the next level, in the order first chosen, with why each was chosen.
class BoosterSelector final : public IBoosterSelector {
public:
    void Select(const std::string& boosterId, BoosterSelectionSource source) override;
    void Deselect(const std::string& boosterId) override;
    bool IsSelected(const std::string& boosterId) override;
    BoosterSelectionSource GetSelectionSource(const std::string& boosterId) override;
    std::vector<std::string> GetSelectedBoosters() override { return selectedBoosters_; }
    void Clear() override;

private:
    std::vector<std::string> selectedBoosters_;
    std::unordered_map<std::string, BoosterSelectionSource> selectionSources_;
};

// A later registration of an id replaces the earlier runnable.
class BoosterRunnableRegistry final : public IBoosterRunnableRegistry {
public:
    void Register(const std::string& boosterId, std::shared_ptr<IRunnableBooster> runnable) override {
        runnables_[boosterId] = std::move(runnable);
    }
    std::shared_ptr<IRunnableBooster> Get(const std::string& boosterId) override;

private:
    std::unordered_map<std::string, std::shared_ptr<IRunnableBooster>> runnables_;
};

// Runs a booster's effect and pays for it only once the effect succeeded.
class BoosterRunner final : public IBoosterRunner {
public:
    BoosterRunner(std::shared_ptr<IBoosterRunnableRegistry> runnables,
                  std::shared_ptr<IBoosterEventsNotifier> notifier,
                  std::shared_ptr<IBoosterInventory> inventory)
        : runnables_(std::move(runnables)), notifier_(std::move(notifier)), inventory_(std::move(inventory)) {
    }
    Fibers::Routine Run(BoosterRunRequest request) override;

private:
    std::shared_ptr<IBoosterRunnableRegistry> runnables_;
    std::shared_ptr<IBoosterEventsNotifier> notifier_;
    std::shared_ptr<IBoosterInventory> inventory_;
};

} // namespace KorvaneModules::Boosters
