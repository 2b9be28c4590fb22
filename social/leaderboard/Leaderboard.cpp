/*
 * Reads the leaderboard configuration and looks up entry getters by type. The registry's typed
 * templates in the header rest on the untyped Find here, and a failed Get reports the short type
 * name.
 */
#include "social/leaderboard/Leaderboard.h"

#include "platform/system/Exceptions.h"

#include <cstdlib>
#include <cxxabi.h>

namespace KorvaneModules::Leaderboard {

LeaderboardConfig LeaderboardConfigProvider::Get() {
    const auto config = factory->GetConfiguration<LeaderboardConfig>()->Get();
    return config ? *config : LeaderboardConfig{};
}

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used.
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates with malloc, so the buffer is released with free, which accepts
    // null.
    std::free(demangled);
    // "A::B::Entry" becomes "Entry".
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

void ILeaderboardGetterRegistry::ThrowUnregistered(const std::string& typeName) {
    throw System::InvalidOperationException("No ILeaderboardGetter<" + typeName + "> registered.");
}

// The return value, not the pointer, tells a missing type from a registered null.
bool LeaderboardGetterRegistry::Find(std::type_index type, std::shared_ptr<void>& getter) const {
    const auto it = gettersByType.find(type);
    if (it == gettersByType.end()) {
        getter = nullptr;
        return false;
    }
    getter = it->second;
    return true;
}

} // namespace KorvaneModules::Leaderboard
