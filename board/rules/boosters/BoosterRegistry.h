#pragma once

#include "board/rules/boosters/IBoosterDefinition.h"
#include "core/fibers/BlockPool.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

// Booster definitions by id, in the order they were given. A second definition of one id is
// refused with a logged error: the first keeps the id.
class BoosterRegistryTable {
public:
    explicit BoosterRegistryTable(std::vector<std::shared_ptr<IBoosterDefinition>> boostersList);

    IBoosterDefinition* TryGetBooster(const std::string& id) const;
    const std::vector<std::string>& BoosterIds() const { return boosterIds_; }
    const std::vector<std::string>& BoosterNames() const { return boosterNames_; }

private:
    std::vector<std::shared_ptr<IBoosterDefinition>> boostersList_;
    std::unordered_map<std::string, IBoosterDefinition*, std::hash<std::string>, std::equal_to<>,
                       Fibers::PoolAllocator<std::pair<const std::string, IBoosterDefinition*>>>
        boosters_;
    std::vector<std::string> boosterIds_;
    std::vector<std::string> boosterNames_;
};

// The game's fixed set of boosters. Each board's booster system makes its own: a definition may
// keep state data of its run, so no two boards share one.
struct BoosterRegistry {
    static std::unique_ptr<BoosterRegistryTable> CreateGameBoosters();
};

} // namespace BoardEngine
