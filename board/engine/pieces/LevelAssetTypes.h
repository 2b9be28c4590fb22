#pragma once

#include <optional>
#include <string>
#include <typeindex>

namespace BoardEngine {

// The level asset classes the game plays, by the type name a piece-definition database names.
// Registered explicitly at start-up (the standard class is always known).
struct LevelAssetTypes {
    static void Register(const std::string& name, std::type_index type);
    static std::optional<std::type_index> Find(const std::string& name);
};

} // namespace BoardEngine
