#pragma once

#include "board/rules/boosters/IBoosterDefinition.h"
#include "core/fibers/BlockPool.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

// Booster definitions by id, in the order they were given. A second definition of one id is
// refused with a logged error: the first keeps the id.
class BoosterRegistryTable {
public:
    explicit BoosterRegistryTable(std::vector<std::shared_ptr<IBoosterDefinition>> boostersList);

    IBoosterDefinition* TryGetBooster(const std::string& id) const;
    const std::vector<std::string>& BoosterIds() const {
        ListIdsAndNames();
        return boosterIds_;
    }
    const std::vector<std::string>& BoosterNames() const {
        ListIdsAndNames();
        return boosterNames_;
    }

private:
    // Every board makes a table and few ask it for the lists: made on the first question.
    void ListIdsAndNames() const;

    std::vector<std::shared_ptr<IBoosterDefinition>> boostersList_;
    // Keyed by each kept definition's own id, which lives as long as the table holds it.
    std::unordered_map<std::string_view, IBoosterDefinition*, std::hash<std::string_view>, std::equal_to<>,
                       Fibers::PoolAllocator<std::pair<const std::string_view, IBoosterDefinition*>>>
        boosters_;
    mutable std::vector<std::string> boosterIds_;
    mutable std::vector<std::string> boosterNames_;
    mutable bool listed_ = false;
};

// The game's fixed set of boosters. Each board's booster system makes its own: a definition may
// keep state data of its run, so no two boards share one.
struct BoosterRegistry {
    static std::unique_ptr<BoosterRegistryTable> CreateGameBoosters();
};

} // namespace BoardEngine
