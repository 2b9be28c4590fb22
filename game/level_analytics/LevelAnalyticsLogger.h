/*
 * Follows level sessions and continues through subscriptions and reports each attempt as analytics
 * events. The logger keeps its services in one bundle and a few counters that its handlers share;
 * the event handed to FillCommon gets the parameters common to every level event. The composer
 * takes the services from the system composition and holds the logger. Only pointers to the
 * services appear here, so forward declarations are enough, and code that calls a service needs
 * that service's own header.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionData;
class ILevelSessionEvents;
} // namespace KorvaneModules::LevelAbstractions
namespace BrisevaleGameboardGameCore {
class IBrisevaleGameboardGameCoreBoosters;
class ILevelBoardStateReader;
} // namespace BrisevaleGameboardGameCore
namespace Client::LevelEndFlow {
class IAskForContinueReasonState;
class IContinueCountReader;
class IContinueEvents;
class IContinueRewardDataGetter;
} // namespace Client::LevelEndFlow

namespace Client::LevelAnalytics {

class ILevelAnalyticsBoosters;
class LevelEventBase;

// Passed by value and kept whole in the logger, so the logger shares ownership of each service for
// as long as it lives.
struct LevelAnalyticsDependencies {
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<ILevelAnalyticsBoosters> boosters;
    std::shared_ptr<BrisevaleGameboardGameCore::ILevelBoardStateReader> boardStateReader;
    std::shared_ptr<LevelEndFlow::IContinueEvents> continueEvents;
    std::shared_ptr<LevelEndFlow::IContinueRewardDataGetter> continueRewardDataGetter;
    std::shared_ptr<LevelEndFlow::IAskForContinueReasonState> askForContinueReasonState;
    // Built before the logger, so it has counted a continue when the logger hears of it.
    std::shared_ptr<LevelEndFlow::IContinueCountReader> continueCountReader;
};

// Turns every level session's attempt into "levelStarted", "levelContinued" and one of
// "levelCompleted", "levelFailed" or "levelAbandoned"; a session that never starts an attempt
// logs nothing. Subscribed for the life of the process.
class LevelAnalyticsLogger final {
public:
    explicit LevelAnalyticsLogger(LevelAnalyticsDependencies dependencies);

    // These read-only views expose the running state without letting a caller change it; before
    // the first event the counters are 0 and the flag is false.
    std::int32_t PreGameBoostersUsed() const { return preGameBoostersUsed_; }
    std::int32_t InGameBoostersUsed() const { return inGameBoostersUsed_; }
    std::int32_t MovesAddedByContinue() const { return movesAddedByContinue_; }
    bool AttemptActive() const { return attemptActive_; }

private:
    using SessionData = std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>;

    void OnAttemptStarted(const SessionData& data);
    void OnContinuePurchased();
    void OnContinue(const SessionData& data);
    void OnFinalResult(const SessionData& data);
    // Takes the base type, so an event of any kind can be passed. Being const, it can write to the
    // event but not to the counters.
    void FillCommon(LevelEventBase& event, const SessionData& data) const;

    // Declared ahead of the subscriptions on purpose of order: members are destroyed in reverse,
    // so the subscriptions go first, while the services and counters still exist. Keep new
    // subscriptions below this block.
    LevelAnalyticsDependencies d_;
    std::int32_t preGameBoostersUsed_ = 0;
    std::int32_t inGameBoostersUsed_ = 0;
    std::int32_t movesAddedByContinue_ = 0;
    bool attemptActive_ = false;

    Engine::Subscription finalResult_;
    Engine::Subscription attemptStarted_;
    Engine::Subscription continue_;
    Engine::Subscription sessionEnded_;
    Engine::Subscription continuePurchased_;
    Engine::Subscription boosterActivated_;
};

// Takes the gameboard's booster interface, a different type from the ILevelAnalyticsBoosters
// pointer in the dependency bundle, so this argument is not simply forwarded as the other seven
// can be.
class LevelAnalyticsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelAnalyticsSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<BrisevaleGameboardGameCore::IBrisevaleGameboardGameCoreBoosters> boosters,
        std::shared_ptr<BrisevaleGameboardGameCore::ILevelBoardStateReader> boardStateReader,
        std::shared_ptr<LevelEndFlow::IContinueEvents> continueEvents,
        std::shared_ptr<LevelEndFlow::IContinueRewardDataGetter> continueRewardDataGetter,
        std::shared_ptr<LevelEndFlow::IAskForContinueReasonState> askForContinueReasonState,
        std::shared_ptr<LevelEndFlow::IContinueCountReader> continueCountReader);

private:
    // Shared ownership: the logger lives at least as long as this composer.
    std::shared_ptr<LevelAnalyticsLogger> logger_;
};

// For templates without level analytics: builds nothing.
class TemplateMockLevelAnalyticsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {};

void RegisterLevelAnalyticsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelAnalytics
