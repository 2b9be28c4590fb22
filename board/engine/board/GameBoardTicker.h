#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace BoardEngine {

class IGameBoard;

class IGameBoardTickRunner {
public:
    virtual ~IGameBoardTickRunner() = default;
    virtual Engine::Signal<>& OnFixedUpdate() = 0;
};

// Raises OnFixedUpdate on every fixed physics step of the engine.
class GameBoardTickRunner final : public Engine::ScriptBehaviour, public IGameBoardTickRunner {
public:
    Engine::Signal<>& OnFixedUpdate() override { return onFixedUpdate_; }
    void FixedUpdate() override { onFixedUpdate_.Raise(); }

private:
    Engine::Signal<> onFixedUpdate_;
};

class IGameBoardTickRunnerFactory {
public:
    virtual ~IGameBoardTickRunnerFactory() = default;
    virtual IGameBoardTickRunner* Create() = 0;
};

// Each call makes another "GameBoardTicker" object that survives scene changes.
class GameBoardTickRunnerFactory final : public IGameBoardTickRunnerFactory {
public:
    IGameBoardTickRunner* Create() override;
};

class IGameBoardTicker {
public:
    virtual ~IGameBoardTicker() = default;
    virtual void StartTicking() = 0;
};

// Forwards the runner's steps to one board until the board is destroyed. The ticker owns its
// subscriptions, so it must live as long as it ticks (the session keeps it).
class GameBoardTicker final : public IGameBoardTicker {
public:
    GameBoardTicker(IGameBoard& gameBoard, IGameBoardTickRunner& runner)
        : gameBoard_(gameBoard), runner_(runner) {}
    void StartTicking() override;

private:
    IGameBoard& gameBoard_;
    IGameBoardTickRunner& runner_;
    std::vector<Engine::Subscription> steps_;
    std::vector<Engine::Subscription> destroys_;
};

class IGameBoardTickerFactory {
public:
    virtual ~IGameBoardTickerFactory() = default;
    virtual std::unique_ptr<IGameBoardTicker> Create(IGameBoard& gameBoard) = 0;
};

class GameBoardTickerFactory final : public IGameBoardTickerFactory {
public:
    explicit GameBoardTickerFactory(IGameBoardTickRunnerFactory& tickRunnerFactory)
        : gameBoardTickRunner_(tickRunnerFactory.Create()) {}
    std::unique_ptr<IGameBoardTicker> Create(IGameBoard& gameBoard) override {
        return std::make_unique<GameBoardTicker>(gameBoard, *gameBoardTickRunner_);
    }

private:
    IGameBoardTickRunner* gameBoardTickRunner_;
};

} // namespace BoardEngine
