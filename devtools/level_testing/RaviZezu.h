#pragma once

#include "board/engine/play/LevelAttempts.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "devtools/level_testing/IRaviZezu.h"
#include "devtools/level_testing/IRaviZezuEvents.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BoardEngine {
class IGameboardSession;
class LevelAsset;
} // namespace BoardEngine

namespace BoardEngineLevelTesting {

// The view that hosts the board of the level under test.
class ITestingGameView {
public:
    virtual ~ITestingGameView() = default;
    virtual Engine::GameObject* gameObject() const = 0;
    virtual void Init(std::shared_ptr<BoardEngine::IGameboardSession> session,
                      std::shared_ptr<BoardEngine::LevelAsset> levelAsset) = 0;
    virtual void DestroyView() = 0;
};

// Shows an attempt's result; the tester dismisses it or asks for more moves.
class ITestingMessageView {
public:
    virtual ~ITestingMessageView() = default;
    // Moves to add before the attempt goes on; 0 when the message was only dismissed.
    virtual std::int32_t AddMovesToAttemptResult() const = 0;
    virtual Engine::GameObject* gameObject() const = 0;
    virtual void DestroyView() = 0;
    virtual Fibers::Routine ShowMessage(std::string message, bool wonLevel) = 0;
    virtual void ContinueAttempt(std::int32_t moves) = 0;
};

class IViewAssets {
public:
    virtual ~IViewAssets() = default;
    virtual ITestingGameView* CreateGameView() = 0;
    virtual ITestingMessageView* CreateMessageView() = 0;
};

// Makes each view anew from its template.
class ViewAssets final : public IViewAssets {
public:
    static constexpr const char* GameViewPath = "LevelTesting/GameView_Testing";
    static constexpr const char* MessageViewPath = "LevelTesting/MessageView";

    // Null, with a logged error, when the template has no such view.
    ITestingGameView* CreateGameView() override;
    ITestingMessageView* CreateMessageView() override;
};

class RaviZezu final : public IRaviZezu {
public:
    // The source of the moves a continue adds.
    static constexpr const char* ContinueMovesSource = "test";

    RaviZezu(std::shared_ptr<BoardEngine::IGameboardSession> session, std::shared_ptr<IViewAssets> viewAssets,
             std::shared_ptr<BoardEngine::LevelAsset> levelAsset, bool skipTutorials);

    std::shared_ptr<BoardEngine::IGameboardSession> GameboardSession() const override { return session_; }
    // Runs once, to its end; terminating its fiber cleans up as an ending does.
    Fibers::Routine Run() override;

    const std::string& LevelName() const { return levelName_; }

private:
    Fibers::Routine PlayLevel(ITestingGameView* gameView,
                              std::shared_ptr<BoardEngine::BoardStateResult> attemptResult);

    std::shared_ptr<BoardEngine::IGameboardSession> session_;
    std::shared_ptr<IViewAssets> viewAssets_;
    std::shared_ptr<BoardEngine::LevelAsset> levelAsset_;
    std::string levelName_;
    bool skipTutorials_;
    Fibers::Fiber setupFiber_{Fibers::FiberBucket::Update};
};

class IRaviZezuFactory {
public:
    virtual ~IRaviZezuFactory() = default;
    // The flow made last; none before the first.
    virtual std::shared_ptr<IRaviZezu> CurrentFlow() const = 0;
    virtual std::shared_ptr<IRaviZezu> Create(std::shared_ptr<BoardEngine::IGameboardSession> session,
                                              std::shared_ptr<IViewAssets> viewAssets,
                                              std::shared_ptr<BoardEngine::LevelAsset> levelAsset,
                                              bool skipTutorials) = 0;
};

// Makes play flows and announces each one before handing it out; an earlier flow is left alone.
class RaviZezuFactory final : public IRaviZezuFactory {
public:
    explicit RaviZezuFactory(std::shared_ptr<IRaviZezuEventEmitter> emitter) : emitter_(std::move(emitter)) {}
    std::shared_ptr<IRaviZezu> CurrentFlow() const override { return current_; }
    std::shared_ptr<IRaviZezu> Create(std::shared_ptr<BoardEngine::IGameboardSession> session,
                                      std::shared_ptr<IViewAssets> viewAssets,
                                      std::shared_ptr<BoardEngine::LevelAsset> levelAsset,
                                      bool skipTutorials) override;

private:
    std::shared_ptr<IRaviZezuEventEmitter> emitter_;
    std::shared_ptr<IRaviZezu> current_;
};

// The console's view of the flow being played.
class GameboardGoalsConsoleCommands {
public:
    static inline std::shared_ptr<IRaviZezuFactory> raviZezuFactory;
    static void InjectDependencies(std::shared_ptr<IRaviZezuFactory> factory) {
        raviZezuFactory = std::move(factory);
    }
    // Logs the remaining goals of the current flow's board.
    static void PrintInfo();
};

} // namespace BoardEngineLevelTesting
