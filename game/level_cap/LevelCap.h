/*
 * Declares the level cap and the wrappers that apply it to the level database and to the
 * end-of-content loop. Each wrapper implements the interface of the object it wraps, so users of
 * that interface need not know about the cap. The database getter hands out a wrapped database for
 * one id, and the wrapper asks the cap whenever its level count is read. The composer ties these
 * together around a single cap object.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "game/level_cap/LevelCapConfig.h"
#include "levels/abstractions/LevelDatabase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Client::LevelCap {

// Hides where the number comes from. The method is not const, so an implementation may do work or
// change state to answer.
class ILevelCap {
public:
    virtual ~ILevelCap() = default;
    // Below 1: no cap.
    virtual std::int32_t LastPlayableLevelNumber() = 0;
};

// Read anew on every call, so a new configuration takes effect without a restart.
class ConfigLevelCap final : public ILevelCap {
public:
    // The getter may be null; the cap then reports 0.
    explicit ConfigLevelCap(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<LevelCapConfig>> configGetter)
        : configGetter_(std::move(configGetter)) {}
    std::int32_t LastPlayableLevelNumber() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<LevelCapConfig>> configGetter_;
};

// Reports at most the cap's levels; proxies past the cap are still the inner database's.
class LevelCappedLevelDatabase final : public KorvaneModules::LevelAbstractions::ILevelDatabase {
public:
    // Both pointers are used without a null test and must be set. LevelCappedLevelDatabaseGetter
    // sees to the database by returning early when it gets none.
    LevelCappedLevelDatabase(std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> innerDatabase,
                             std::shared_ptr<ILevelCap> levelCap)
        : innerDatabase_(std::move(innerDatabase)), levelCap_(std::move(levelCap)) {}
    // Keeps the inner id, so a lookup or comparison by id gives the same result for the wrapped
    // database as for the plain one.
    std::string Id() const override { return innerDatabase_->Id(); }
    std::int32_t NumAvailableLevels() const override;
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> GetProxy(std::int32_t index) override {
        return innerDatabase_->GetProxy(index);
    }

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> innerDatabase_;
    std::shared_ptr<ILevelCap> levelCap_;
};

// Caps the one database id it is given; every other database passes through unchanged.
class LevelCappedLevelDatabaseGetter final : public KorvaneModules::LevelAbstractions::ILevelDatabaseGetter {
public:
    // The inner getter and the cap must not be null; Get uses the first directly, and the wrapper
    // it creates uses the second.
    LevelCappedLevelDatabaseGetter(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabaseGetter> innerGetter,
        std::shared_ptr<ILevelCap> levelCap, std::string cappedDatabaseId)
        : innerGetter_(std::move(innerGetter)), levelCap_(std::move(levelCap)),
          cappedDatabaseId_(std::move(cappedDatabaseId)) {}
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase>
    Get(const std::string& levelDatabaseId) override;

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabaseGetter> innerGetter_;
    std::shared_ptr<ILevelCap> levelCap_;
    std::string cappedDatabaseId_;
    // The database that the cached wrapper was built around, compared by pointer. Holding it keeps
    // it alive, so a later database cannot turn up at the same address and be taken for it.
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> cappedInnerDatabase_;
    // Empty until the capped id is first requested; replaced together with the pointer above.
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> cappedDatabase_;
};

// Any cap switches the end-of-content loop off.
class LevelCapEocLoopConfiguration final : public KorvaneModules::GamesHub::IEocLoopConfiguration {
public:
    // The inner configuration may be null, which counts as having no loop; the cap must be set.
    LevelCapEocLoopConfiguration(
        std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> innerConfiguration,
        std::shared_ptr<ILevelCap> levelCap)
        : innerConfiguration_(std::move(innerConfiguration)), levelCap_(std::move(levelCap)) {}
    bool HasEocLoop() const override;

private:
    std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> innerConfiguration_;
    std::shared_ptr<ILevelCap> levelCap_;
};

// Takes the plain services and offers wrapped ones under the same interfaces.
class LevelCapSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelCapSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter,
        std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory);

    // Public because the type registration binds both fields by name. They hold the wrappers, not
    // the objects given to the constructor.
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter;
    std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration;
};

void RegisterLevelCapTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelCap
