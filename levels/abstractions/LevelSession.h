/*
 * Carries the milestones of a level session from the code that raises them to the features that
 * listen. Listeners subscribe through one interface and the session's driver raises through the
 * other; a single final class implements both and keeps a separate signal per milestone. Handlers
 * receive the session's read side, from which they can also fetch records that features attached
 * to it. Nothing here enforces an order between milestones, so the order handlers see is the order
 * of the Invoke calls.
 */
#pragma once

#include "levels/abstractions/LevelPlayingContext.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace KorvaneModules::LevelAbstractions {

// Marker of the records that features attach to a level session.
class ICustomLevelSessionData {
public:
    // The virtual destructor also makes the type polymorphic, which the dynamic cast in
    // GetCustomData depends on.
    virtual ~ICustomLevelSessionData() = default;
};

// The read side of one level session's record.
class ILevelSessionData {
public:
    virtual ~ILevelSessionData() = default;
    virtual const std::string& SessionId() const = 0;
    virtual bool CompletedLevel() const = 0;
    virtual const LevelPlayingContext& Context() const = 0;
    // The record attached under exactly this type, or none.
    virtual std::shared_ptr<ICustomLevelSessionData> FindCustomData(std::type_index type) const = 0;

    // The lookup uses the exact type T, so a record attached under a derived type is not found by
    // asking for its base. The result is null both when nothing is attached and when the record
    // found is not a T, so callers have to test it.
    template <class T> std::shared_ptr<T> GetCustomData() const {
        return std::dynamic_pointer_cast<T>(FindCustomData(typeid(T)));
    }
};

using LevelSessionEvent = Engine::Signal<const std::shared_ptr<ILevelSessionData>&>;
using LevelSessionHandler = std::function<void(const std::shared_ptr<ILevelSessionData>&)>;

// The listening half; code that holds only this interface can subscribe but has no way to raise a
// milestone.
class ILevelSessionEvents {
public:
    virtual ~ILevelSessionEvents() = default;
    // Each returned subscription removes its handler when dropped.
    [[nodiscard]] virtual Engine::Subscription AddSessionStarted(LevelSessionHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription AddAbandonedPreAttempt(LevelSessionHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription AddAttemptStarted(LevelSessionHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription AddContinue(LevelSessionHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription AddFinalResult(LevelSessionHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription AddSessionEnded(LevelSessionHandler handler) = 0;
};

// The raising half, meant for whatever drives the session. The pointer is passed on by reference,
// so a handler that needs the data after it returns should copy the shared pointer.
class ILevelSessionEventsInvoker {
public:
    virtual ~ILevelSessionEventsInvoker() = default;
    virtual void InvokeSessionStarted(const std::shared_ptr<ILevelSessionData>& data) = 0;
    virtual void InvokeAbandonedPreAttempt(const std::shared_ptr<ILevelSessionData>& data) = 0;
    virtual void InvokeAttemptStarted(const std::shared_ptr<ILevelSessionData>& data) = 0;
    virtual void InvokeContinue(const std::shared_ptr<ILevelSessionData>& data) = 0;
    virtual void InvokeFinalResult(const std::shared_ptr<ILevelSessionData>& data) = 0;
    virtual void InvokeSessionEnded(const std::shared_ptr<ILevelSessionData>& data) = 0;
};

// Both interfaces have to lead to the same instance: an Invoke call on one object reaches only the
// handlers added to that object.
class LevelSessionEvents final : public ILevelSessionEvents, public ILevelSessionEventsInvoker {
public:
    // The caller has to store the returned subscription for as long as it wants calls; letting the
    // temporary go ends the subscription straight away.
    Engine::Subscription AddSessionStarted(LevelSessionHandler h) override {
        return sessionStarted_.Subscribe(std::move(h));
    }
    Engine::Subscription AddAbandonedPreAttempt(LevelSessionHandler h) override {
        return abandonedPreAttempt_.Subscribe(std::move(h));
    }
    Engine::Subscription AddAttemptStarted(LevelSessionHandler h) override {
        return attemptStarted_.Subscribe(std::move(h));
    }
    Engine::Subscription AddContinue(LevelSessionHandler h) override {
        return continue_.Subscribe(std::move(h));
    }
    Engine::Subscription AddFinalResult(LevelSessionHandler h) override {
        return finalResult_.Subscribe(std::move(h));
    }
    Engine::Subscription AddSessionEnded(LevelSessionHandler h) override {
        return sessionEnded_.Subscribe(std::move(h));
    }

    void InvokeSessionStarted(const std::shared_ptr<ILevelSessionData>& d) override {
        sessionStarted_.Raise(d);
    }
    void InvokeAbandonedPreAttempt(const std::shared_ptr<ILevelSessionData>& d) override {
        abandonedPreAttempt_.Raise(d);
    }
    void InvokeAttemptStarted(const std::shared_ptr<ILevelSessionData>& d) override {
        attemptStarted_.Raise(d);
    }
    void InvokeContinue(const std::shared_ptr<ILevelSessionData>& d) override { continue_.Raise(d); }
    void InvokeFinalResult(const std::shared_ptr<ILevelSessionData>& d) override { finalResult_.Raise(d); }
    void InvokeSessionEnded(const std::shared_ptr<ILevelSessionData>& d) override { sessionEnded_.Raise(d); }

private:
    // A signal with no subscriber raises nothing, which stands for the one empty handler.
    LevelSessionEvent sessionStarted_;
    // Being separate signals, these let a listener to one milestone stay untouched by the others.
    LevelSessionEvent abandonedPreAttempt_;
    LevelSessionEvent attemptStarted_;
    LevelSessionEvent continue_;
    LevelSessionEvent finalResult_;
    LevelSessionEvent sessionEnded_;
};

} // namespace KorvaneModules::LevelAbstractions
