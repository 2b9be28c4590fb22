/*
 * Declares four small read-only questions about the player's state, each as an interface with one
 * implementation, so that the analytics parameters depend on the interfaces alone. Two
 * implementations compute their answer when asked; the other two listen to the game and hand out a
 * stored value. The game's own classes are only forward-declared here, which is enough for shared
 * pointers, so the methods that call into them are defined in the source file.
 */
#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::PuzzleGames::GameCore {
class IFlowStack;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
class IMainLevelsDatabaseGetter;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::GamesHub {
class IEocLoopConfiguration;
}

namespace Client::StatefulParameters {

class IFlowLocationResolver {
public:
    virtual ~IFlowLocationResolver() = default;
    virtual std::string GetFlowLocationPath() = 0;
};

class ILevelSessionIdTracker {
public:
    virtual ~ILevelSessionIdTracker() = default;
    virtual std::string GetCurrentSessionId() = 0;
};

class IUserProgressionTracker {
public:
    virtual ~IUserProgressionTracker() = default;
    virtual std::int32_t GetCurrentLevelNumber() = 0;
};

class IMainLevelsLoopingChecker {
public:
    virtual ~IMainLevelsLoopingChecker() = default;
    virtual bool IsLooping() = 0;
};

// The flows on the stack, bottom first, by class name: "MainFlow/LevelFlow".
class FlowLocationResolver final : public IFlowLocationResolver {
public:
    explicit FlowLocationResolver(
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFlowStack> flowStack)
        : flowStack_(std::move(flowStack)) {}
    // "EXCEPTION" when walking the stack fails.
    std::string GetFlowLocationPath() override;

private:
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFlowStack> flowStack_;
};

// The id of the level session that runs, the empty text between sessions.
class LevelSessionIdTracker final : public ILevelSessionIdTracker {
public:
    // The events object must not be null. It is used only to subscribe and is not kept; the
    // tracker holds just the two subscriptions.
    explicit LevelSessionIdTracker(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents);
    std::string GetCurrentSessionId() override { return currentSessionId_; }

private:
    // Empty until the first start callback arrives, and again after each end callback.
    std::string currentSessionId_;
    // Both callbacks write to the id through a captured this. Members are destroyed in reverse
    // order, so the subscriptions go before the text they write to.
    Engine::Subscription started_;
    Engine::Subscription ended_;
};

// The main level number, read again whenever the progression changes.
class UserProgressionTracker final : public IUserProgressionTracker {
public:
    // Reads the number at once, so the progression must not be null and the getter is right even
    // before the first change.
    explicit UserProgressionTracker(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression);
    ~UserProgressionTracker() override;
    std::int32_t GetCurrentLevelNumber() override { return mainProgressionNumber_; }

private:
    // Owned here, while the callback stored inside the progression holds only a raw this and a
    // weak flag. That callback therefore adds no ownership cycle.
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::int32_t mainProgressionNumber_ = 0;
    // Only the lifetime of this flag matters; its value is not read. It goes away with the
    // tracker, which is how the callback left in the progression learns to skip its update.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Whether every available main level is done and the end-of-content loop replays them.
class MainLevelsLoopingChecker final : public IMainLevelsLoopingChecker {
public:
    // A null loop configuration is allowed and means that there is no loop. The other two are used
    // without a null check once the loop is switched on.
    MainLevelsLoopingChecker(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> databaseGetter,
        std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration)
        : progression_(std::move(progression)), databaseGetter_(std::move(databaseGetter)),
          eocLoopConfiguration_(std::move(eocLoopConfiguration)) {}
    bool IsLooping() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> databaseGetter_;
    std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration_;
};

} // namespace Client::StatefulParameters
