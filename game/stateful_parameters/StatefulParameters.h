/*
 * Turns the game's state into named, typed values for analytics events. A shared template stores
 * the source and reports the value type, and each concrete parameter adds a name, a description
 * and the one call that fetches the value. Nothing is cached at this level: a read goes through to
 * the tracker, provider or repository behind it, so a value is as fresh as that source. The
 * composer at the end creates the parameters and hands them to the registry.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/stateful_parameters/StatefulParameterProviders.h"
#include "game/stateful_parameters/StatefulParameterTrackers.h"
#include "services/analytics/StatefulParameters.h"

#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
class IConfigurationRepository;
}

namespace Client::StatefulParameters {

using KorvaneModules::Analytics::IStatefulParameter;
using KorvaneModules::Analytics::StatefulParameterType;
using KorvaneModules::Analytics::StatefulValue;

// Each parameter holds only its source and asks it on every read.
template <class Source, StatefulParameterType Type> class StatefulParameterOver : public IStatefulParameter {
public:
    // The source must not be null, as the parameters below call it without a check. They inherit
    // this constructor, so each is built from its source alone.
    explicit StatefulParameterOver(std::shared_ptr<Source> source) : source_(std::move(source)) {}
    // The type is fixed at compile time by the template argument. It has to agree with what
    // GetValue returns in the derived class; nothing here compares the two.
    StatefulParameterType GetValueType() override { return Type; }

protected:
    // Shared ownership keeps a tracker alive, along with its subscriptions, for as long as its
    // parameter exists.
    std::shared_ptr<Source> source_;
};

// Asks the repository on every read, so the number follows whatever version the repository reports
// at that moment.
class ConfigVersionStatefulParameter final
    : public StatefulParameterOver<KorvaneModules::Configuration::IConfigurationRepository,
                                   StatefulParameterType::Int32> {
public:
    using StatefulParameterOver::StatefulParameterOver;
    StatefulValue GetValue() override;
    std::string GetName() override { return "ConfigVersion"; }
    std::string GetDescription() override { return "The version number of the current game configuration"; }
};

class ContextStatefulParameter final
    : public StatefulParameterOver<IAnalyticsContextProvider, StatefulParameterType::String> {
public:
    using StatefulParameterOver::StatefulParameterOver;
    StatefulValue GetValue() override { return source_->GetContext(); }
    std::string GetName() override { return "Context"; }
    std::string GetDescription() override {
        return "The current context in which the user has started playing the game";
    }
};

// The text is empty when the stack holds no flows, and "EXCEPTION" when walking it failed, so
// whoever reads the events has to expect both.
class FlowLocationStatefulParameter final
    : public StatefulParameterOver<IFlowLocationResolver, StatefulParameterType::String> {
public:
    using StatefulParameterOver::StatefulParameterOver;
    StatefulValue GetValue() override { return source_->GetFlowLocationPath(); }
    std::string GetName() override { return "FlowLocation"; }
    std::string GetDescription() override {
        return "A path of flows, that contains all currently active flows for the user";
    }
};

// Reports the level number the tracker stored at the last progression change. The looping check
// works with the level index instead, so the two should not be compared directly.
class UserProgressionStatefulParameter final
    : public StatefulParameterOver<IUserProgressionTracker, StatefulParameterType::Int32> {
public:
    using StatefulParameterOver::StatefulParameterOver;
    StatefulValue GetValue() override { return source_->GetCurrentLevelNumber(); }
    std::string GetName() override { return "UserProgression"; }
    std::string GetDescription() override { return "Users' current level progression"; }
};

class UserLivesStatefulParameter final
    : public StatefulParameterOver<ILivesAmountProvider, StatefulParameterType::Int32> {
public:
    using StatefulParameterOver::StatefulParameterOver;
    StatefulValue GetValue() override { return source_->GetLivesAmount(); }
    std::string GetName() override { return "UserLives"; }
    std::string GetDescription() override { return "Users' current amount of lives"; }
};

// Gives the empty text when no session runs; the parameter itself is still present.
class LevelSessionIdStatefulParameter final
    : public StatefulParameterOver<ILevelSessionIdTracker, StatefulParameterType::String> {
public:
    using StatefulParameterOver::StatefulParameterOver;
    StatefulValue GetValue() override { return source_->GetCurrentSessionId(); }
    std::string GetName() override { return "LevelSessionId"; }
    std::string GetDescription() override { return "Id of the current Level Session"; }
};

// True only if the loop is configured and the level index has reached the number of available
// levels. A level database that is missing or cannot be fetched gives false, so false does not
// prove that levels remain.
class IsLoopingMainLevelsStatefulParameter final
    : public StatefulParameterOver<IMainLevelsLoopingChecker, StatefulParameterType::Boolean> {
public:
    using StatefulParameterOver::StatefulParameterOver;
    StatefulValue GetValue() override { return source_->IsLooping(); }
    std::string GetName() override { return "IsLoopingMainLevels"; }
    std::string GetDescription() override {
        return "Whether the player has completed all main levels and is now replaying levels";
    }
};

// Builds the trackers and registers the seven parameters, in this order, once per run.
class StatefulParametersSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The registry, the progression and the session events are dereferenced during construction
    // and must not be null. The remaining sources are only stored here and first used when a value
    // is read.
    StatefulParametersSystemComposer(
        std::shared_ptr<KorvaneModules::Analytics::IStatefulParameterRegistry> analytics,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFlowStack> flowStack,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<ILivesAmountProvider> livesAmountProvider,
        std::shared_ptr<IAnalyticsContextProvider> analyticsContextProvider,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter,
        std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration);
};

// Makes the composer known by name, with its constructor signature, to the given registry; it
// creates no composer itself.
void RegisterStatefulParametersTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StatefulParameters
