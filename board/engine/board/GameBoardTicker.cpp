/*
 * Turns the engine's fixed steps into board ticks, one Tick per step for each start, until the
 * board's OnDestroy ends the subscription.
 */
#include "board/engine/board/GameBoardTicker.h"

#include "board/engine/board/IGameBoard.h"
#include "platform/engine/core/GameObject.h"

namespace BoardEngine {

IGameBoardTickRunner* GameBoardTickRunnerFactory::Create() {
    auto* object = Engine::GameObject::Create("GameBoardTicker");
    auto* runner = object->AddComponent<GameBoardTickRunner>();
    Engine::Object::DontDestroyOnLoad(object);
    return runner;
}

void GameBoardTicker::StartTicking() {
    steps_.push_back(runner_.OnFixedUpdate().Subscribe([this] { gameBoard_.Tick(); }));
    // The handler keeps an index, not a reference, because a later start may regrow steps_ and
    // move its elements.
    const std::size_t step = steps_.size() - 1;
    // Only this start's step handler goes; the destroy handler itself stays subscribed.
    destroys_.push_back(
        gameBoard_.OnDestroy().Subscribe([this, step](IGameBoard*) { steps_[step].Reset(); }));
}

} // namespace BoardEngine
