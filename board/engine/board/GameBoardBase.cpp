#include "board/engine/board/GameBoardBase.h"

#include "base/random/SeededRandom.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/level_data/BoardSerializer.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/Piece.h"

#include <random>

namespace BoardEngine {

namespace {
// A fresh draw per board, from its own generator: nothing is shared between boards.
std::int32_t FreshSeed() {
    std::random_device device;
    std::mt19937 engine{device()};
    return std::uniform_int_distribution<std::int32_t>(0, 2147483646)(engine);
}
} // namespace

GameBoardBase::GameBoardBase(std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase,
                             std::shared_ptr<const IGameBoardSetupRepository> gameBoardSetup,
                             std::unique_ptr<IBoardLayers> boardLayers, std::int32_t seed,
                             BoardEnvironment environment)
    : seed_(seed >= 0                ? seed
            : environment.seedSource ? environment.seedSource()
                                     : FreshSeed()),
      definitions_(std::move(pieceDefinitionDatabase)),
      setup_(gameBoardSetup ? std::move(gameBoardSetup) : std::make_shared<GameBoardSetupRepository>()),
      // Its own clock, not the engine loop's: a board nobody gave a clock never sees another's step.
      clock_(environment.clock ? std::move(environment.clock) : std::make_shared<FixedStepBoardClock>(0.0f)),
      layers_(boardLayers ? std::move(boardLayers) : std::make_unique<BoardLayerImplementation>()) {
    if (!definitions_) throw System::ArgumentNullException("pieceDefinitionDatabase");
    // A board's assembly registers about seventy systems: room for them at once, not a regrowth
    // of every list and table as they come.
    constexpr std::size_t kSystems = 80;
    ownedSystems_.reserve(kSystems);
    systems_.reserve(kSystems);
    tickableSystems_.reserve(kSystems);
    systemsLookup_.reserve(kSystems);
    keptAlive_.reserve(8);
    cells_ = std::make_unique<BoardEngine::Cells>(*layers_, std::make_unique<BoardEngine::CellFactory>());
    pieces_ =
        std::make_unique<BoardEngine::Pieces>(*definitions_, std::make_unique<PieceFactory>(*this), *cells_);
}

GameBoardBase::~GameBoardBase() {
    // Routines may hold pieces and systems: end them while both still exist.
    logicRunner_.Terminate();
}

void GameBoardBase::AddSystemInternal(std::shared_ptr<ISystem> system) {
    ISystem* raw = system.get();
    const std::type_index type = RuntimeType(*raw);
    if (systemsLookup_.contains(type))
        throw System::ArgumentException("A system of class " + TypeNames::FullName(type) +
                                        " is registered already");
    systemsLookup_.emplace(type, raw);
    systems_.push_back(raw);
    if (auto* tickable = CachedDynamicCast<ITickableSystem>(raw)) tickableSystems_.push_back(tickable);
    ownedSystems_.push_back(std::move(system));
}

ISystem* GameBoardBase::FindSystemByClass(std::type_index type) const {
    auto it = systemsLookup_.find(type);
    return it == systemsLookup_.end() ? nullptr : it->second;
}

ISystem* GameBoardBase::FindSystemByInterface(std::type_index type) const {
    auto it = interfaceSystemsLookup_.find(type);
    return it == interfaceSystemsLookup_.end() ? nullptr : it->second;
}

void GameBoardBase::RunLogic(Fibers::Routine routine) {
    logicRunner_.Run(std::move(routine), true);
}

std::unique_ptr<IRandom> GameBoardBase::CreateRandom() const {
    return std::make_unique<KorvaneModules::Random::SeededRandom>(seed_);
}

void GameBoardBase::LoadBoard(const LevelData& levelData) {
    BoardSerializer::SetBoardData(pieces_.get(), &levelData.BoardData, nullptr);
    for (ISystem* system : std::vector<ISystem*>(systems_))
        if (auto* loading = CachedDynamicCast<ILevelDataLoadingSystem>(system))
            loading->LoadLevelData(levelData);
    onBoardLoaded_.Raise(this);
}

void GameBoardBase::Start() {
    for (ISystem* system : std::vector<ISystem*>(systems_))
        system->Start();
    onStart_.Raise(this);
}

void GameBoardBase::Tick() {
    frameCount_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(frameCount_) + 1u);
    // Registration ends before loading, so the list cannot change under this walk.
    for (ITickableSystem* system : tickableSystems_)
        system->Tick();
    logicRunner_.Step();
    onTicked_.Raise(this);
}

void GameBoardBase::Destroy() {
    for (ISystem* system : std::vector<ISystem*>(systems_))
        if (auto* destructor = CachedDynamicCast<IDestructorSystem>(system)) destructor->OnDestroy();
    onDestroy_.Raise(this);
}

} // namespace BoardEngine
