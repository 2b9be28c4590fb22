/*
 * Splits the question of going straight to a level into a getter for the configuration record and
 * a decision that compares this record with the main progression, each behind an interface. The
 * composer builds both and publishes only the decision, typed as its interface.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevelsConfig.h"

#include <memory>

namespace KorvaneModules::MainLevelsProgression {
// A forward declaration is enough for the shared pointers below; code that calls the progression
// needs its full header.
class IMainLevelsProgression;
}

namespace Client::StraightToMultipleLevels {

class IStraightToMultipleLevelsConfigGetter {
public:
    virtual ~IStraightToMultipleLevelsConfigGetter() = default;
    // The record in force, or a default record when the configuration has none.
    virtual std::shared_ptr<StraightToMultipleLevelsConfig> Get() = 0;
};

class StraightToMultipleLevelsConfigGetter final : public IStraightToMultipleLevelsConfigGetter {
public:
    explicit StraightToMultipleLevelsConfigGetter(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<StraightToMultipleLevelsConfig>>
            configGetter)
        : configGetter_(std::move(configGetter)) {}
    std::shared_ptr<StraightToMultipleLevelsConfig> Get() override;

private:
    // May give a null record; Get turns that into a default one, so callers of the wrapper need no
    // check.
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<StraightToMultipleLevelsConfig>>
        configGetter_;
};

class IStraightToMultipleLevels {
public:
    virtual ~IStraightToMultipleLevels() = default;
    // True while the module is enabled, levels remain and the current level index is below the
    // configured threshold.
    virtual bool ShouldGoStraightToLevel() = 0;
};

// Keeps a new player inside the levels until the configured progression is reached. Asked anew on
// every call: the server may change the module at any time.
class StraightToMultipleLevels final : public IStraightToMultipleLevels {
public:
    StraightToMultipleLevels(
        std::shared_ptr<IStraightToMultipleLevelsConfigGetter> configGetter,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression)
        : configGetter_(std::move(configGetter)), mainLevelsProgression_(std::move(mainLevelsProgression)) {}
    bool ShouldGoStraightToLevel() override;

private:
    // Must yield a non-null record, since the decision reads its fields at once.
    std::shared_ptr<IStraightToMultipleLevelsConfigGetter> configGetter_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
};

class StraightToMultipleLevelsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StraightToMultipleLevelsSystemComposer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression);
    // Filled in the constructor and registered as a field under this same name, so renaming the
    // member means touching the registration too.
    std::shared_ptr<IStraightToMultipleLevels> straightToMultipleLevels;
};

void RegisterStraightToMultipleLevelsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StraightToMultipleLevels
