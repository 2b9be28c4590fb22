#pragma once

#include "core/di/SystemComposition.h"
#include "levels/abstractions/LevelSession.h"

#include <cstdint>
#include <memory>

namespace Client::LevelProgress {

// The moves and boosters left when the last attempt of the running session ended.
struct LevelBoardState {
    bool HasActiveBoard = false;
    std::int32_t MovesLeft = 0;
    std::int32_t BoostersLeftOnBoard = 0;
    // The attempt won the level: only then do the moves and boosters left pay.
    bool LevelCompleted = false;

    static const LevelBoardState NoActiveBoard;
    bool operator==(const LevelBoardState&) const = default;
};

class ILevelBoardStateProvider {
public:
    virtual ~ILevelBoardStateProvider() = default;
    virtual LevelBoardState GetBoardState() const = 0;
};

// Answers from the attempt record of the running session: real values from the attempt's end
// until the session ends, no active board otherwise.
class SessionDataLevelBoardStateProvider final : public ILevelBoardStateProvider {
public:
    explicit SessionDataLevelBoardStateProvider(
        KorvaneModules::LevelAbstractions::ILevelSessionEvents& sessionEvents);
    LevelBoardState GetBoardState() const override;

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData> sessionData_;
    Engine::Subscription sessionStarted_;
    Engine::Subscription sessionEnded_;
};

class LevelBoardStateAccessSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LevelBoardStateAccessSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> sessionEvents);

    std::shared_ptr<ILevelBoardStateProvider> levelBoardStateProvider;
};

} // namespace Client::LevelProgress
