/*
 * Declares the stages of a level session, the record they share and the factories that choose
 * them. A system object wires these together and exposes a runner factory plus two registries;
 * features add context-based factories to the registries, and a session later picks the first that
 * accepts its level and context. Runners are coroutines, so they hand back outcomes through a
 * ResultBox supplied by the caller. An attempt factory must be registered before a session gets as
 * far as its attempt, while a pre-attempt factory is optional.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::LevelSessionRunner {

using LevelAbstractions::ICustomLevelSessionData;
using LevelAbstractions::ILevelProxy;
using LevelAbstractions::ILevelSessionData;
using LevelAbstractions::LevelPlayingContext;

// RunSession writes Undefined at the start and AbandonedPreAttempt when the pre-attempt is given
// up; the attempt runner is handed the same box to report its own outcome.
enum class LevelSessionResult : std::int32_t {
    Undefined = 0,
    Won = 1,
    Lost = 2,
    AbandonedPreAttempt = 3,
    AbandonedInAttempt = 4
};
// ContinueToLevel is zero, so a zeroed value means going on; RunSession therefore presets
// Abandoned explicitly.
enum class PreAttemptResult : std::int32_t { ContinueToLevel = 0, Abandoned = 1 };

// Shared between the caller and the coroutine, so the value can still be written or read after
// either side has let go of its handle.
template <class T> using ResultBox = std::shared_ptr<Fibers::EnumeratorResult<T>>;

// The writable view of the session record, given to the stage runners so they can attach their own
// data.
class ILevelSessionDataAccess : public ILevelSessionData {
public:
    virtual void SetCompletedStatus(bool isCompleted) = 0;
    // Raises an invalid-operation error when a record is already attached under this type.
    virtual void AddCustomDataOfType(std::type_index type, std::shared_ptr<ICustomLevelSessionData> data) = 0;

    // The key is the static type T, not the object's dynamic type: data passed as shared_ptr<Base>
    // is filed under Base, and a lookup by the derived type finds nothing.
    template <class T> void AddCustomData(std::shared_ptr<T> data) {
        AddCustomDataOfType(typeid(T), std::move(data));
    }
};

// One record per session, created by RunSession with its id and context fixed; only the completed
// flag and the custom data change afterwards.
class LevelSessionData final : public ILevelSessionDataAccess {
public:
    LevelSessionData(std::string sessionId, LevelPlayingContext context)
        : context_(std::move(context)), sessionId_(std::move(sessionId)) {}

    const std::string& SessionId() const override { return sessionId_; }
    bool CompletedLevel() const override { return completedLevel_; }
    const LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<ICustomLevelSessionData> FindCustomData(std::type_index type) const override;
    void SetCompletedStatus(bool isCompleted) override { completedLevel_ = isCompleted; }
    void AddCustomDataOfType(std::type_index type, std::shared_ptr<ICustomLevelSessionData> data) override;

private:
    // Holds at most one entry per type; entries can be added but not replaced or removed.
    std::unordered_map<std::type_index, std::shared_ptr<ICustomLevelSessionData>> customData_;
    LevelPlayingContext context_;
    std::string sessionId_;
    // Stays false for a lost or abandoned session, and until RunAttempt has finished with a win.
    bool completedLevel_ = false;
};

// The step before the level starts, which can still call the session off.
class IPreAttemptRunner {
public:
    virtual ~IPreAttemptRunner() = default;
    // Must write ContinueToLevel into result for the level to start.
    virtual Fibers::Routine Run(std::shared_ptr<ILevelProxy> levelProxy,
                                std::shared_ptr<ILevelSessionDataAccess> sessionDataAccess,
                                ResultBox<PreAttemptResult> result) = 0;
};

// Plays the level itself. RunSession uses one runner per session, calling RunAttempt and then
// RunPostAttempt on it.
class IAttemptRunner {
public:
    virtual ~IAttemptRunner() = default;
    // Returned by reference so that the session can assign its handler; the runner calls it when
    // the player continues an attempt, and the session turns that into a continue event.
    virtual std::function<void()>& ContinueAttemptActivated() = 0;
    virtual Fibers::Routine RunAttempt(std::shared_ptr<ILevelProxy> levelProxy,
                                       std::shared_ptr<ILevelSessionDataAccess> sessionDataAccess,
                                       ResultBox<LevelSessionResult> result) = 0;
    // Takes the outcome by value, as it is settled by now; the final-result event has already been
    // raised.
    virtual Fibers::Routine RunPostAttempt(std::shared_ptr<ILevelProxy> levelProxy,
                                           std::shared_ptr<ILevelSessionDataAccess> sessionDataAccess,
                                           LevelSessionResult result) = 0;
};

// Pairs a test with a creator, so each feature decides for itself which levels and contexts it
// serves. T is the kind of runner made.
template <class T> class IContextBasedRunnerFactory {
public:
    virtual ~IContextBasedRunnerFactory() = default;
    // Asked before Create with the same arguments; Create is called only when this returns true.
    virtual bool IsContextValid(const std::shared_ptr<ILevelProxy>& levelProxy,
                                const LevelPlayingContext& context) = 0;
    virtual std::shared_ptr<T> Create(const std::shared_ptr<ILevelProxy>& levelProxy,
                                      const LevelPlayingContext& context) = 0;
};

class IAttemptRunnerFactory {
public:
    virtual ~IAttemptRunnerFactory() = default;
    virtual std::shared_ptr<IAttemptRunner> Create(const std::shared_ptr<ILevelProxy>& levelProxy,
                                                   const LevelPlayingContext& context) = 0;
};
// The registering side, kept apart from IAttemptRunnerFactory so that features can add factories
// without being able to create runners.
class IContextBasedAttemptRunnerFactoryRegistry {
public:
    virtual ~IContextBasedAttemptRunnerFactoryRegistry() = default;
    virtual void Register(std::shared_ptr<IContextBasedRunnerFactory<IAttemptRunner>> factory) = 0;
};
class IPreAttemptFactory {
public:
    virtual ~IPreAttemptFactory() = default;
    virtual std::shared_ptr<IPreAttemptRunner> Create(const std::shared_ptr<ILevelProxy>& levelProxy,
                                                      const LevelPlayingContext& context) = 0;
};
class IContextBasedPreAttemptFactoryRegistry {
public:
    virtual ~IContextBasedPreAttemptFactoryRegistry() = default;
    virtual void Register(std::shared_ptr<IContextBasedRunnerFactory<IPreAttemptRunner>> factory) = 0;
};

// Derives the playing context from the level; it is called once per session, and the result is
// kept in the record.
class ILevelContextExtractor {
public:
    virtual ~ILevelContextExtractor() = default;
    virtual LevelPlayingContext ExtractContext(const std::shared_ptr<ILevelProxy>& levelProxy) = 0;
};

class ILevelSessionIdGenerator {
public:
    virtual ~ILevelSessionIdGenerator() = default;
    virtual std::string GenerateNewId() = 0;
};

class ILevelSessionRunner {
public:
    virtual ~ILevelSessionRunner() = default;
    virtual Fibers::Routine Run(std::shared_ptr<ILevelProxy> levelProxy,
                                ResultBox<LevelSessionResult> result) = 0;
};

// Lets a starter obtain runners without knowing the collaborators they need.
class ILevelSessionRunnerFactory {
public:
    virtual ~ILevelSessionRunnerFactory() = default;
    virtual std::shared_ptr<ILevelSessionRunner> Create() = 0;
};

// Create throws an invalid-operation error when no registered factory accepts the context, as a
// session cannot go on without an attempt.
class AttemptRunnerFactory final : public IAttemptRunnerFactory,
                                   public IContextBasedAttemptRunnerFactoryRegistry {
public:
    std::shared_ptr<IAttemptRunner> Create(const std::shared_ptr<ILevelProxy>& levelProxy,
                                           const LevelPlayingContext& context) override;
    void Register(std::shared_ptr<IContextBasedRunnerFactory<IAttemptRunner>> factory) override {
        contextFactories_.push_back(std::move(factory));
    }

private:
    // Kept in registration order, which is also the order of asking. Duplicates are not filtered
    // out, and a second copy is simply not reached when the first accepts.
    std::vector<std::shared_ptr<IContextBasedRunnerFactory<IAttemptRunner>>> contextFactories_;
};

// Stands in when no pre-attempt factory applies: it ignores the level and the record and reports
// ContinueToLevel at once.
class DummyPreAttemptRunner final : public IPreAttemptRunner {
public:
    Fibers::Routine Run(std::shared_ptr<ILevelProxy> levelProxy,
                        std::shared_ptr<ILevelSessionDataAccess> sessionDataAccess,
                        ResultBox<PreAttemptResult> result) override;
};

// Unlike AttemptRunnerFactory, it has an answer for any context, falling back to
// DummyPreAttemptRunner.
class PreAttemptFactory final : public IPreAttemptFactory, public IContextBasedPreAttemptFactoryRegistry {
public:
    std::shared_ptr<IPreAttemptRunner> Create(const std::shared_ptr<ILevelProxy>& levelProxy,
                                              const LevelPlayingContext& context) override;
    void Register(std::shared_ptr<IContextBasedRunnerFactory<IPreAttemptRunner>> factory) override {
        contextFactories_.push_back(std::move(factory));
    }

private:
    std::vector<std::shared_ptr<IContextBasedRunnerFactory<IPreAttemptRunner>>> contextFactories_;
};

// Makes a fresh GUID for each call, as hyphenated text without braces (format "D").
class LevelSessionIdGenerator final : public ILevelSessionIdGenerator {
public:
    std::string GenerateNewId() override;
};

// What a runner needs, bundled so that it can be copied whole. A copy shares the same objects, so
// all runners of one factory use the same registries and events invoker.
struct LevelSessionCollaborators {
    std::shared_ptr<ILevelContextExtractor> contextExtractor;
    std::shared_ptr<ILevelSessionIdGenerator> sessionIdGenerator;
    std::shared_ptr<IPreAttemptFactory> preAttemptFactory;
    std::shared_ptr<IAttemptRunnerFactory> attemptRunnerFactory;
    std::shared_ptr<LevelAbstractions::ILevelSessionEventsInvoker> levelSessionEventsInvoker;
};

// Must be owned by a shared_ptr before Run is called, because Run uses shared_from_this, which
// throws std::bad_weak_ptr otherwise. The runner stores no session state, only its collaborators.
class LevelSessionRunner final : public ILevelSessionRunner,
                                 public std::enable_shared_from_this<LevelSessionRunner> {
public:
    explicit LevelSessionRunner(LevelSessionCollaborators collaborators) : c_(std::move(collaborators)) {}
    Fibers::Routine Run(std::shared_ptr<ILevelProxy> levelProxy,
                        ResultBox<LevelSessionResult> result) override;

private:
    static Fibers::Routine RunSession(std::shared_ptr<LevelSessionRunner> self,
                                      std::shared_ptr<ILevelProxy> levelProxy,
                                      ResultBox<LevelSessionResult> result);
    LevelSessionCollaborators c_;
};

class LevelSessionRunnerFactory final : public ILevelSessionRunnerFactory {
public:
    explicit LevelSessionRunnerFactory(LevelSessionCollaborators collaborators)
        : c_(std::move(collaborators)) {}
    // Copies the bundle instead of moving it, so the factory can go on creating runners.
    std::shared_ptr<ILevelSessionRunner> Create() override {
        return std::make_shared<LevelSessionRunner>(c_);
    }

private:
    LevelSessionCollaborators c_;
};

// Builds the package's object graph in its constructor and exposes just the interfaces other
// packages need.
class LevelSessionRunnerSystem : public SystemComposition::ISystemComposer {
public:
    LevelSessionRunnerSystem(
        std::shared_ptr<LevelAbstractions::ILevelSessionEventsInvoker> levelSessionEventsInvoker,
        std::shared_ptr<ILevelContextExtractor> levelContextExtractor);

    std::shared_ptr<ILevelSessionRunnerFactory> levelSessionRunnerFactory;
    // This and the pre-attempt registry point at the very factories held by
    // levelSessionRunnerFactory, so what is registered here reaches its sessions.
    std::shared_ptr<IContextBasedAttemptRunnerFactoryRegistry> contextBasedAttemptRunnerFactoryRegistry;
    std::shared_ptr<IContextBasedPreAttemptFactoryRegistry> contextBasedPreAttemptFactoryRegistry;
};

} // namespace KorvaneModules::LevelSessionRunner
