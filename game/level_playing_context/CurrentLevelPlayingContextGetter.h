/*
 * Lets readers ask for the current playing context without knowing about sessions. The
 * implementation stores a context when a session starts and puts the default back when it ends, so
 * Get is a plain read of the last stored value.
 */
#pragma once

#include "levels/abstractions/LevelPlayingContext.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace Client::LevelPlayingContext {

class ICurrentLevelPlayingContextGetter {
public:
    virtual ~ICurrentLevelPlayingContextGetter() = default;
    // The running session's context; outside a session, the context of three empty parts.
    virtual KorvaneModules::LevelAbstractions::LevelPlayingContext Get() const = 0;
};

// Follows the sessions as they start and end.
class CurrentLevelPlayingContextGetter final : public ICurrentLevelPlayingContextGetter {
public:
    explicit CurrentLevelPlayingContextGetter(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);
    KorvaneModules::LevelAbstractions::LevelPlayingContext Get() const override { return current_; }

    static KorvaneModules::LevelAbstractions::LevelPlayingContext DefaultContext() { return {"", "", ""}; }

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
    // Set before the constructor body subscribes, so Get has a value before the first event.
    KorvaneModules::LevelAbstractions::LevelPlayingContext current_ = DefaultContext();
    // The handlers write current_ through a captured this, so they must not run once this object
    // is gone.
    Engine::Subscription started_;
    Engine::Subscription ended_;
};

} // namespace Client::LevelPlayingContext
