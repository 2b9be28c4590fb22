#include "board/engine/board/GameBoardBase.h"

#include "base/random/SeededRandom.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/level_data/BoardSerializer.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/Piece.h"

#include <optional>
#include <random>

namespace BoardEngine {

namespace {
// A fresh draw per board, from its own generator: nothing is shared between boards.
std::int32_t FreshSeed() {
    std::random_device device;
    std::mt19937 engine{device()};
    return std::uniform_int_distribution<std::int32_t>(0, 2147483646)(engine);
}

// Seeding fills a table of 56 draws; a board asks a score of times for the same seed, and a
// thread's boards mostly share one. A copy of the seeded start is the same stream.
const KorvaneModules::Random::SeededRandom& SeededStart(std::int32_t seed) {
    struct Start {
        std::int32_t seed;
        KorvaneModules::Random::SeededRandom random;
    };
    thread_local std::optional<Start> last;
    if (!last || last->seed != seed) last.emplace(Start{seed, KorvaneModules::Random::SeededRandom(seed)});
    return last->random;
}

// The board's seeded stream, made a score of times a board: from the block pool.
class BoardRandom final : public IRandom {
public:
    explicit BoardRandom(const KorvaneModules::Random::SeededRandom& start) : random_(start) {}
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }

    float GetNextFloat() override { return random_.GetNextFloat(); }
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        return random_.Range(minValue, maxValue);
    }
    float RangeFloat(float minValue, float maxValue) override {
        return random_.RangeFloat(minValue, maxValue);
    }

private:
    KorvaneModules::Random::SeededRandom random_;
};

// The systems walked while each may register more: a copy, in pooled room.
using SystemsSnapshot = std::vector<ISystem*, Fibers::PoolAllocator<ISystem*>>;
} // namespace

GameBoardBase::GameBoardBase(std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase,
                             std::shared_ptr<const IGameBoardSetupRepository> gameBoardSetup,
                             std::unique_ptr<IBoardLayers> boardLayers, std::int32_t seed,
                             BoardEnvironment environment)
    : seed_(seed >= 0                ? seed
            : environment.seedSource ? environment.seedSource()
                                     : FreshSeed()),
      definitions_(std::move(pieceDefinitionDatabase)),
      setup_(gameBoardSetup ? std::move(gameBoardSetup)
                            : Fibers::MakePooledShared<GameBoardSetupRepository>()),
      // Its own clock, not the engine loop's: a board nobody gave a clock never sees another's step.
      clock_(environment.clock ? std::move(environment.clock)
                               : Fibers::MakePooledShared<FixedStepBoardClock>(0.0f)),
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
    // One look-up: hashing a class's name is most of a registration.
    if (!systemsLookup_.try_emplace(type, raw).second)
        throw System::ArgumentException("A system of class " + TypeNames::FullName(type) +
                                        " is registered already");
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
    return std::make_unique<BoardRandom>(SeededStart(seed_));
}

void GameBoardBase::LoadBoard(const LevelData& levelData) {
    BoardSerializer::SetBoardData(pieces_.get(), &levelData.BoardData, nullptr);
    for (ISystem* system : SystemsSnapshot(systems_.begin(), systems_.end()))
        if (auto* loading = CachedDynamicCast<ILevelDataLoadingSystem>(system))
            loading->LoadLevelData(levelData);
    onBoardLoaded_.Raise(this);
}

void GameBoardBase::Start() {
    for (ISystem* system : SystemsSnapshot(systems_.begin(), systems_.end()))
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
    for (ISystem* system : SystemsSnapshot(systems_.begin(), systems_.end()))
        if (auto* destructor = CachedDynamicCast<IDestructorSystem>(system)) destructor->OnDestroy();
    onDestroy_.Raise(this);
}

} // namespace BoardEngine
