#pragma once

#include <map>
#include <optional>
#include <string>
#include <typeindex>

namespace BoardEngine {

// The level asset classes a piece-definition database may name, by type name. The standard class
// is always known; whoever makes the table adds the others before handing it on.
class LevelAssetTypes {
public:
    LevelAssetTypes();
    void Register(const std::string& name, std::type_index type);
    std::optional<std::type_index> Find(const std::string& name) const;

private:
    std::map<std::string, std::type_index> types_;
};

} // namespace BoardEngine
