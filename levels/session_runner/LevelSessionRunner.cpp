/*
 * Plays one level session as a coroutine: it creates the session record, waits for a pre-attempt
 * step, then for the attempt and its post-attempt step, and raises the session events between
 * them. The record goes to each stage and event, while outcomes come back through shared result
 * boxes. The two factories choose the stage runners by asking their registered context factories
 * in turn.
 */
#include "levels/session_runner/LevelSessionRunner.h"

#include "board/engine/grid/TypeNames.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Guid.h"

namespace KorvaneModules::LevelSessionRunner {

std::shared_ptr<ICustomLevelSessionData> LevelSessionData::FindCustomData(std::type_index type) const {
    auto it = customData_.find(type);
    return it == customData_.end() ? nullptr : it->second;
}

void LevelSessionData::AddCustomDataOfType(std::type_index type,
                                           std::shared_ptr<ICustomLevelSessionData> data) {
    // Checked first because emplace on an existing key would keep the old record and silently drop
    // the new one.
    if (customData_.contains(type))
        throw System::InvalidOperationException("Already added ICustomLevelFlowData of type: " +
                                                BoardEngine::TypeNames::FullName(type));
    customData_.emplace(type, std::move(data));
}

std::shared_ptr<IAttemptRunner> AttemptRunnerFactory::Create(const std::shared_ptr<ILevelProxy>& levelProxy,
                                                             const LevelPlayingContext& context) {
    // Registration order decides: the first factory that accepts the context wins, so a broad one
    // registered early hides those after it.
    for (const auto& factory : contextFactories_)
        if (factory->IsContextValid(levelProxy, context)) return factory->Create(levelProxy, context);
    throw System::InvalidOperationException("No valid IAttemptRunner found for the given ILevelProxy");
}

std::shared_ptr<IPreAttemptRunner> PreAttemptFactory::Create(const std::shared_ptr<ILevelProxy>& levelProxy,
                                                             const LevelPlayingContext& context) {
    for (const auto& factory : contextFactories_)
        if (factory->IsContextValid(levelProxy, context)) return factory->Create(levelProxy, context);
    // A pre-attempt step is optional, so no match yields a runner that goes straight on, where
    // AttemptRunnerFactory throws.
    return std::make_shared<DummyPreAttemptRunner>();
}

Fibers::Routine DummyPreAttemptRunner::Run(std::shared_ptr<ILevelProxy>,
                                           std::shared_ptr<ILevelSessionDataAccess>,
                                           ResultBox<PreAttemptResult> result) {
    // The box has to be written, since RunSession presets it to Abandoned and would otherwise end
    // the session.
    result->value = PreAttemptResult::ContinueToLevel;
    // Makes this function a coroutine although it waits for nothing.
    co_return;
}

std::string LevelSessionIdGenerator::GenerateNewId() {
    return System::Guid::NewGuid().ToString("D");
}

Fibers::Routine LevelSessionRunner::Run(std::shared_ptr<ILevelProxy> levelProxy,
                                        ResultBox<LevelSessionResult> result) {
    // The routine keeps the runner alive: the starter may drop its handle while the session runs.
    return RunSession(shared_from_this(), std::move(levelProxy), std::move(result));
}

// Static, with self taken by value: the coroutine frame then owns the runner, and the reference to
// its collaborators stays valid across each co_yield. A member coroutine would hold only a bare
// this pointer.
Fibers::Routine LevelSessionRunner::RunSession(std::shared_ptr<LevelSessionRunner> self,
                                               std::shared_ptr<ILevelProxy> levelProxy,
                                               ResultBox<LevelSessionResult> result) {
    const LevelSessionCollaborators& c = self->c_;
    auto record = std::make_shared<LevelSessionData>(c.sessionIdGenerator->GenerateNewId(),
                                                     c.contextExtractor->ExtractContext(levelProxy));
    c.levelSessionEventsInvoker->InvokeSessionStarted(record);
    result->value = LevelSessionResult::Undefined;

    auto preAttemptResult = std::make_shared<Fibers::EnumeratorResult<PreAttemptResult>>();
    // A pre-attempt that finishes without writing a result therefore counts as abandoned and does
    // not start the level.
    preAttemptResult->value = PreAttemptResult::Abandoned;
    auto preAttempt = c.preAttemptFactory->Create(levelProxy, record->Context());
    co_yield preAttempt->Run(levelProxy, record, preAttemptResult);
    if (preAttemptResult->value == PreAttemptResult::Abandoned) {
        // No attempt runner has been created on this path, and no attempt-started or final-result
        // event is raised, but the session still gets its ended event.
        c.levelSessionEventsInvoker->InvokeAbandonedPreAttempt(record);
        c.levelSessionEventsInvoker->InvokeSessionEnded(record);
        result->value = LevelSessionResult::AbandonedPreAttempt;
        co_return;
    }

    auto attempt = c.attemptRunnerFactory->Create(levelProxy, record->Context());
    // The callback is stored in the attempt runner, and a strong capture would keep the record
    // alive as long as that runner holds it. The invoker is captured as its own shared pointer, so
    // the callback does not depend on this frame.
    std::weak_ptr<LevelSessionData> weakRecord = record;
    auto invoker = c.levelSessionEventsInvoker;
    // Set before RunAttempt, so that a continue during the attempt is reported.
    attempt->ContinueAttemptActivated() = [weakRecord, invoker] {
        if (auto locked = weakRecord.lock()) invoker->InvokeContinue(locked);
    };
    c.levelSessionEventsInvoker->InvokeAttemptStarted(record);
    co_yield attempt->RunAttempt(levelProxy, record, result);
    // Has to come before InvokeFinalResult, whose listeners can read CompletedLevel from the
    // record. Any result other than Won leaves it false.
    if (result->value == LevelSessionResult::Won) record->SetCompletedStatus(true);
    c.levelSessionEventsInvoker->InvokeFinalResult(record);
    co_yield attempt->RunPostAttempt(levelProxy, record, result->value);
    c.levelSessionEventsInvoker->InvokeSessionEnded(record);
}

LevelSessionRunnerSystem::LevelSessionRunnerSystem(
    std::shared_ptr<LevelAbstractions::ILevelSessionEventsInvoker> levelSessionEventsInvoker,
    std::shared_ptr<ILevelContextExtractor> levelContextExtractor) {
    // Each factory is one object seen through two interfaces: the runners create through it while
    // features register with it. A registration made after this constructor, or even after a
    // runner was created, still takes effect.
    auto attemptFactory = std::make_shared<AttemptRunnerFactory>();
    auto preAttemptFactory = std::make_shared<PreAttemptFactory>();
    levelSessionRunnerFactory = std::make_shared<LevelSessionRunnerFactory>(LevelSessionCollaborators{
        std::move(levelContextExtractor), std::make_shared<LevelSessionIdGenerator>(), preAttemptFactory,
        attemptFactory, std::move(levelSessionEventsInvoker)});
    contextBasedAttemptRunnerFactoryRegistry = attemptFactory;
    contextBasedPreAttemptFactoryRegistry = preAttemptFactory;
}

} // namespace KorvaneModules::LevelSessionRunner
