#include "board/rules/boosters/BoosterRegistry.h"

#include "base/logging/Log.h"
#include "board/rules/boosters/LogCategory.h"

namespace BoardEngine {

BoosterRegistryTable::BoosterRegistryTable(std::vector<std::shared_ptr<IBoosterDefinition>> boostersList)
    : boostersList_(std::move(boostersList)) {
    boosterIds_.reserve(boostersList_.size());
    boosterNames_.reserve(boostersList_.size());
    boosters_.reserve(boostersList_.size());
    for (const auto& booster : boostersList_) {
        if (booster == nullptr) continue;
        if (boosters_.contains(booster->Id())) {
            KorvaneModules::KorvaneLogging::Log::Error(Logging::BoostersLogCategory::Instance(), [&] {
                return "Multiple boosters implementing type " + booster->Id();
            });
            continue;
        }
        boosterIds_.push_back(booster->Id());
        boosterNames_.push_back(booster->Name());
        boosters_.emplace(booster->Id(), booster.get());
    }
}

IBoosterDefinition* BoosterRegistryTable::TryGetBooster(const std::string& id) const {
    auto it = boosters_.find(id);
    return it == boosters_.end() ? nullptr : it->second;
}

} // namespace BoardEngine
