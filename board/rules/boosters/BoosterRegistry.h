#pragma once

#include "board/rules/boosters/IBoosterDefinition.h"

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
    std::unordered_map<std::string, IBoosterDefinition*> boosters_;
    std::vector<std::string> boosterIds_;
    std::vector<std::string> boosterNames_;
};

// The game's fixed set of boosters, made on first use and shared by every board.
class BoosterRegistry {
public:
    static const BoosterRegistryTable& Default();
    static IBoosterDefinition* TryGetBooster(const std::string& id) { return Default().TryGetBooster(id); }
    static const std::vector<std::string>& BoosterIds() { return Default().BoosterIds(); }
    static const std::vector<std::string>& BoosterNames() { return Default().BoosterNames(); }
};

} // namespace BoardEngine
