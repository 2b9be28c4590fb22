#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/tournaments/TournamentConfigRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

// The data side of the global leaderboards: the server's switch and size of the screen, and one
// getter per kind of entry (players, teams) that the screen's layers find by entry type.
namespace KorvaneModules::Leaderboard {

template <class T> using EntryList = std::vector<std::shared_ptr<T>>;
template <class T>
using EntryListResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<EntryList<T>>>>;

class ILeaderboardConfigProvider {
public:
    virtual ~ILeaderboardConfigProvider() = default;
    virtual LeaderboardConfig Get() = 0;
};

// Reads the record in force on every call, so a configuration update shows at the next one; a
// configuration without the module reads as the defaults.
class LeaderboardConfigProvider final : public ILeaderboardConfigProvider {
public:
    explicit LeaderboardConfigProvider(std::shared_ptr<Configuration::IConfigurationGetterFactory> factory)
        : factory(std::move(factory)) {}
    LeaderboardConfig Get() override;

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> factory;
};

// The ranked entries of one country's leaderboard, highest score first; the empty country asks for
// the world's. The result holds a list, empty after a failure, never null.
template <class T> class ILeaderboardGetter {
public:
    virtual ~ILeaderboardGetter() = default;
    virtual Fibers::Routine Get(std::string country, EntryListResult<T> result) = 0;
};

template <class T> class ILeaderboardScoreProvider {
public:
    virtual ~ILeaderboardScoreProvider() = default;
    virtual std::int32_t GetScore(const T& entry) const = 0;
};

// The name of a type without its namespaces, for messages.
std::string SimpleTypeName(const std::type_info& type);

class ILeaderboardGetterRegistry {
public:
    virtual ~ILeaderboardGetterRegistry() = default;

    // Throws when nothing is registered for T; a registered null is returned as null.
    template <class T> std::shared_ptr<ILeaderboardGetter<T>> Get() const {
        std::shared_ptr<ILeaderboardGetter<T>> getter;
        if (!TryGet<T>(getter)) ThrowUnregistered(SimpleTypeName(typeid(T)));
        return getter;
    }
    template <class T> bool TryGet(std::shared_ptr<ILeaderboardGetter<T>>& getter) const {
        std::shared_ptr<void> stored;
        const bool found = Find(typeid(T), stored);
        getter = std::static_pointer_cast<ILeaderboardGetter<T>>(stored);
        return found;
    }

protected:
    virtual bool Find(std::type_index type, std::shared_ptr<void>& getter) const = 0;
    [[noreturn]] static void ThrowUnregistered(const std::string& typeName);
};

// Keyed on the exact entry type; the last registration of a type wins.
class LeaderboardGetterRegistry final : public ILeaderboardGetterRegistry {
public:
    template <class T> void Register(std::shared_ptr<ILeaderboardGetter<T>> getter) {
        gettersByType[typeid(T)] = std::move(getter);
    }

protected:
    bool Find(std::type_index type, std::shared_ptr<void>& getter) const override;

private:
    std::map<std::type_index, std::shared_ptr<void>> gettersByType;
};

} // namespace KorvaneModules::Leaderboard
