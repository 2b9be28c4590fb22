/*
 * Starts booster runs as logic on the board and passes their start and end events on as the
 * system's own signals. A run's events travel through one shared events object, which feeds both
 * the relays set up in the constructor and any routine waiting for a booster to end.
 */
#include "board/rules/boosters/BoosterSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/rules/boosters/BoosterEventsContainer.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/IBoosterDefinition.h"

namespace BoardEngine {

void BoosterRunner::Run(IBoosterDefinition& booster, Coord target) {
    booster.Setup(board_, target);
    auto container = std::make_shared<BoosterEventsContainer>(booster, board_, target);
    // Tracking comes before the run starts, since the run takes its first step inside the next
    // call and could raise events there.
    boosterEvents_.Track(container);
    board_.RunLogic(BoosterEventsContainer::Run(container));
}

// The own table is declared before the reference that may bind to it, so it is already built when
// dereferenced.
BoosterSystem::BoosterSystem(IGameBoard& board, const BoosterRegistryTable* registry)
    : ownRegistry_(registry != nullptr ? nullptr : BoosterRegistry::CreateGameBoosters()),
      registry_(registry != nullptr ? *registry : *ownRegistry_), random_(board.CreateRandom()),
      boosterEvents_(std::make_unique<BoardEngine::BoosterEvents>()),
      boosterRunner_(std::make_unique<BoosterRunner>(board, *boosterEvents_)) {
    boosterStarted_ =
        boosterEvents_->OnBoosterStarted().Subscribe([this](IBoosterDefinition* definition, Coord target) {
            onBoosterUsed_.Raise(definition != nullptr ? definition->Id() : std::string(), target);
        });
    boosterEnded_ = boosterEvents_->OnBoosterEnded().Subscribe(
        [this](IBoosterDefinition*) { onBoosterRunEnded_.Raise(); });
}

BoosterSystem::~BoosterSystem() {
    // The destructor's body runs before any member is destroyed, so listeners can still use the
    // system here.
    going_.Raise();
}

void BoosterSystem::SetupPlacement(IBoosterDefinition* booster) {
    if (boosterEvents_->OnBoosterPlacementStarted().Count() > 0)
        boosterEvents_->SignalBoosterPlacementStart(booster);
}

Fibers::Routine BoosterSystem::CheckAndRunBooster(std::string boosterId, Coord target) {
    IBoosterDefinition* booster = registry_.TryGetBooster(boosterId);
    if (booster == nullptr) co_return;
    bool finished = false;
    // Lives in this frame, so it goes however the routine ends, termination included.
    Engine::Subscription ended =
        boosterEvents_->OnBoosterEnded().Subscribe([&finished, booster](IBoosterDefinition* definition) {
            if (definition == booster) finished = true;
        });
    // The subscription is already in place, so a booster that ends during its first step sets the
    // flag and the loop never yields.
    boosterRunner_->Run(*booster, target);
    while (!finished)
        co_yield nullptr;
}

} // namespace BoardEngine
