/*
 * Tracks which boosters are chosen and runs a booster's effect. The selector keeps order in a list
 * and the reason in a map, changed together. The runner finds the effect by id, waits for it, then
 * spends and notifies, so effects must be registered before a run.
 */
#include "economy/boosters/BoosterSelection.h"

#include <algorithm>

namespace KorvaneModules::Boosters {

void BoosterSelector::Select(const std::string& boosterId, BoosterSelectionSource source) {
    // Choosing an id again keeps its place and updates its source: a, b, a gives the order a, b.
    if (std::find(selectedBoosters_.begin(), selectedBoosters_.end(), boosterId) == selectedBoosters_.end())
        selectedBoosters_.push_back(boosterId);
    selectionSources_[boosterId] = source;
}

void BoosterSelector::Deselect(const std::string& boosterId) {
    std::erase(selectedBoosters_, boosterId);
    selectionSources_.erase(boosterId);
}

bool BoosterSelector::IsSelected(const std::string& boosterId) {
    return std::find(selectedBoosters_.begin(), selectedBoosters_.end(), boosterId) !=
           selectedBoosters_.end();
}

BoosterSelectionSource BoosterSelector::GetSelectionSource(const std::string& boosterId) {
    auto found = selectionSources_.find(boosterId);
    // An id that isn't selected also gives Normal; IsSelected tells the two apart.
    return found == selectionSources_.end() ? BoosterSelectionSource::Normal : found->second;
}

void BoosterSelector::Clear() {
    selectedBoosters_.clear();
    selectionSources_.clear();
}

std::shared_ptr<IRunnableBooster> BoosterRunnableRegistry::Get(const std::string& boosterId) {
    auto found = runnables_.find(boosterId);
    return found == runnables_.end() ? nullptr : found->second;
}

Fibers::Routine BoosterRunner::Run(BoosterRunRequest request) {
    auto booster = request.Booster;
    if (!booster) co_return;
    auto runnable = runnables_->Get(booster->Id());
    if (!runnable) {
        notifier_->NotifyBoosterRunCancelled(booster);
        co_return;
    }
    notifier_->NotifyBoosterRunStarted(booster);
    auto result = std::make_shared<Fibers::EnumeratorResult<RunnableBoosterResult>>();
    co_yield runnable->Run(result);
    if (!result->value.Success) {
        notifier_->NotifyBoosterRunCancelled(booster);
        co_return;
    }
    // Without ShouldSpend the inventory isn't touched and the activation is still announced.
    if (request.ShouldSpend && !inventory_->TrySpend(booster->Id())) co_return;
    notifier_->NotifyBoosterActivated(booster);
}

} // namespace KorvaneModules::Boosters
