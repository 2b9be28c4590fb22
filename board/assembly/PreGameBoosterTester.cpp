#include "board/assembly/PreGameBoosterTester.h"

#include "board/engine/board/GameBoard.h"

#include <algorithm>

namespace BoardEngine {

PreGameBoosterSpawnerConfig IPreGameBoosterTesterConfiguration::SpawnerConfig() const {
    const std::vector<std::string> boosters = PreGameBoosters();
    const auto chosen = [&](const char* id) {
        return std::find(boosters.begin(), boosters.end(), id) != boosters.end();
    };
    PreGameBoosterSpawnerConfig config;
    config.unlimitedRocket = chosen("BoosterPreLevel1");
    config.unlimitedBomb = chosen("BoosterPreLevel2");
    config.unlimitedMagic = chosen("BoosterPreLevel3");
    return config;
}

Engine::Signal<const IGameBoard&, const PreGameBoosterSpawnerConfig&>& PreGameBoosterTester::WillSpawnPGBs() {
    // One per thread: a tester and the statistics that hear it run on the thread of their board,
    // and boards played on other threads neither hear it nor subscribe to it at the same time.
    static thread_local Engine::Signal<const IGameBoard&, const PreGameBoosterSpawnerConfig&> willSpawn;
    return willSpawn;
}

PreGameBoosterTester::PreGameBoosterTester(
    const IGameboardSession& session, IGameboardSessionBoard& board,
    std::shared_ptr<const IPreGameBoosterTesterConfiguration> configuration,
    std::shared_ptr<IPreGameBoosterPlacer> placer)
    : session_(session), board_(board), configuration_(std::move(configuration)), placer_(std::move(placer)) {
    if (configuration_) boosters_ = configuration_->PreGameBoosters();
    if (boosters_.empty() || !placer_) return;
    onTicked_ = board_.Board().OnTicked().Subscribe([this](IGameBoard*) { OnTicked(); });
}

void PreGameBoosterTester::OnTicked() {
    if (placed_ || !board_.IsInitialized() || !session_.IsBoardStable()) return;
    placed_ = true;
    onTicked_.Reset();
    WillSpawnPGBs().Raise(board_.Board(), configuration_->SpawnerConfig());
    placer_->PlacePreGameBoosters(board_.Board(), boosters_);
}

std::shared_ptr<IGameboardSession> GameboardAccessWithPGBFeature::CreateSession(
    std::shared_ptr<ILevelAsset> levelAsset,
    std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
    std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
    std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
    GameboardInitializationMode gameboardInitializationMode) {
    auto session = gameboardAccess_->CreateSession(std::move(levelAsset), std::move(movesAdjustmentResult),
                                                   std::move(dynamicTutorialsFactory),
                                                   std::move(superMagicEvent), gameboardInitializationMode);
    // Another access may make sessions without a board of their own: the tester has nothing to work on.
    if (IGameboardSessionBoard* board = session ? session->SessionBoard() : nullptr)
        board->KeepWithSession(
            std::make_shared<PreGameBoosterTester>(*session, *board, configuration_, placer_));
    return session;
}

} // namespace BoardEngine
