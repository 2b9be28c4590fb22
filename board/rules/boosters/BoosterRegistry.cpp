/*
 * Indexes booster definitions by id and, when first asked, lists the ids and names that the index
 * accepts. The vector of shared pointers owns the definitions while the map holds only raw
 * pointers and views into them, so the vector has to outlive every lookup.
 */
#include "board/rules/boosters/BoosterRegistry.h"

#include "base/logging/Log.h"
#include "board/rules/boosters/LogCategory.h"

namespace BoardEngine {

BoosterRegistryTable::BoosterRegistryTable(std::vector<std::shared_ptr<IBoosterDefinition>> boostersList)
    : boostersList_(std::move(boostersList)) {
    boosters_.reserve(boostersList_.size());
    for (const auto& booster : boostersList_) {
        if (booster == nullptr) continue;
        if (boosters_.contains(std::string_view(booster->Id()))) {
            KorvaneModules::KorvaneLogging::Log::Error(Logging::BoostersLogCategory::Instance(), [&] {
                return "Multiple boosters implementing type " + booster->Id();
            });
            // The refused definition stays in the owning vector but cannot be found by id.
            continue;
        }
        boosters_.emplace(std::string_view(booster->Id()), booster.get());
    }
}

void BoosterRegistryTable::ListIdsAndNames() const {
    if (listed_) return;
    listed_ = true;
    boosterIds_.reserve(boosters_.size());
    boosterNames_.reserve(boosters_.size());
    // In the order given; a refused second definition of an id is not the one its id names.
    for (const auto& booster : boostersList_) {
        // Comparing pointers tells two definitions of one id apart: the lookup returns the first,
        // so the second fails the test and is left out.
        if (booster == nullptr || TryGetBooster(booster->Id()) != booster.get()) continue;
        boosterIds_.push_back(booster->Id());
        boosterNames_.push_back(booster->Name());
    }
}

IBoosterDefinition* BoosterRegistryTable::TryGetBooster(const std::string& id) const {
    auto it = boosters_.find(std::string_view(id));
    return it == boosters_.end() ? nullptr : it->second;
}

} // namespace BoardEngine
