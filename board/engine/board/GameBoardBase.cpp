#include "board/engine/board/GameBoardBase.h"

#include "base/random/SeededRandom.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/FreshSeed.h"
#include "board/engine/level_data/BoardSerializer.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/Piece.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>
#include <typeinfo>

namespace BoardEngine {

namespace {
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

// Which of the board's own interfaces each system has. The answer depends only on the system's
// class, and an assembly registers the same classes in the same order board after board, so this
// thread remembers it per place in that order: a place whose class changed is asked again.
enum class SystemRole : std::size_t { Tickable, LoadsLevelData, Destructor, Count };

struct RememberedRoles {
    const std::type_info* type = nullptr;
    std::array<std::ptrdiff_t, static_cast<std::size_t>(SystemRole::Count)> offsets{};
};
// Room for any board's systems; trivially destroyed, so a board ended late in a thread's exit is
// still answered.
constexpr std::size_t kRememberedPlaces = 128;

// Nothing when the place lies beyond the room.
RememberedRoles* RememberedAt(std::size_t place, const std::type_info& type) {
    thread_local std::array<RememberedRoles, kRememberedPlaces> remembered;
    if (place >= remembered.size()) return nullptr;
    RememberedRoles& at = remembered[place];
    if (at.type != &type) {
        at.type = &type;
        at.offsets.fill(CastMemo::kUnknown);
    }
    return &at;
}

template <class T, SystemRole role> T* SystemAs(ISystem* system, std::size_t place) {
    RememberedRoles* remembered = RememberedAt(place, typeid(*system));
    if (remembered == nullptr) return CachedDynamicCast<T>(system);
    std::ptrdiff_t& offset = remembered->offsets[static_cast<std::size_t>(role)];
    char* base = reinterpret_cast<char*>(system);
    if (offset == CastMemo::kUnknown) {
        T* cast = CachedDynamicCast<T>(system);
        offset = cast == nullptr ? CastMemo::kFails : reinterpret_cast<char*>(cast) - base;
    }
    return offset == CastMemo::kFails ? nullptr : reinterpret_cast<T*>(base + offset);
}

constexpr std::size_t kSystems = 80;

// The classes a board of this thread registered lately, in order, each one proved (by the
// board's table) to differ from every class before it. A board whose places so far hold exactly
// these classes, the same type_info objects, adds the next remembered class without hashing its
// name: that board asked its table the same question. The table is filled only when a board
// leaves this path or is asked for a class.
struct RegisteredClasses {
    std::array<const std::type_info*, kRememberedPlaces> types{};
    std::size_t length = 0;
    // The board last found to hold the first `matched` classes, while the classes stay and no
    // board anywhere has ended (so that no other board took its address): its next registration
    // need not compare its places again.
    const void* board = nullptr;
    std::size_t matched = 0;
    std::uint64_t ends = 0;
};

// Boards ended on any thread so far.
std::atomic<std::uint64_t> boardsEnded{0};

// Trivially destroyed, like the roles above.
RegisteredClasses& Registered() {
    thread_local RegisteredClasses registered;
    return registered;
}

bool HoldsRegistered(const void* board, const std::vector<ISystem*>& systems, RegisteredClasses& registered) {
    if (systems.size() > registered.length) return false;
    const std::uint64_t ends = boardsEnded.load(std::memory_order_relaxed);
    if (registered.board == board && registered.matched == systems.size() && registered.ends == ends)
        return true;
    for (std::size_t place = 0; place < systems.size(); ++place) {
        const ISystem& system = *systems[place];
        if (&typeid(system) != registered.types[place]) return false;
    }
    registered.board = board;
    registered.matched = systems.size();
    registered.ends = ends;
    return true;
}
} // namespace

GameBoardBase::GameBoardBase(std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitionDatabase,
                             std::shared_ptr<const IGameBoardSetupRepository> gameBoardSetup,
                             std::unique_ptr<IBoardLayers> boardLayers, std::int32_t seed,
                             BoardEnvironment environment)
    : caches_(environment.caches ? std::move(environment.caches) : std::make_shared<BoardCaches>()),
      seed_(seed >= 0                ? seed
            : environment.seedSource ? environment.seedSource()
                                     : DrawFreshSeed()),
      definitions_(std::move(pieceDefinitionDatabase)),
      setup_(gameBoardSetup ? std::move(gameBoardSetup)
                            : Fibers::MakePooledShared<GameBoardSetupRepository>()),
      // Its own clock, not the engine loop's: a board nobody gave a clock never sees another's step.
      clock_(environment.clock ? std::move(environment.clock)
                               : Fibers::MakePooledShared<FixedStepBoardClock>(0.0f)),
      layers_(boardLayers ? std::move(boardLayers) : std::make_unique<BoardLayerImplementation>()) {
    if (!definitions_) throw System::ArgumentNullException("pieceDefinitionDatabase");
    // A board's assembly registers about seventy systems: room for them at once, not a regrowth
    // of every list as they come. The class table gets its room when it is first filled.
    ownedSystems_.reserve(kSystems);
    systems_.reserve(kSystems);
    tickableSystems_.reserve(kSystems);
    keptAlive_.reserve(8);
    cells_ = std::make_unique<BoardEngine::Cells>(*layers_, std::make_unique<BoardEngine::CellFactory>());
    pieces_ =
        std::make_unique<BoardEngine::Pieces>(*definitions_, std::make_unique<PieceFactory>(*this), *cells_);
}

GameBoardBase::~GameBoardBase() {
    // Routines may hold pieces and systems: end them while both still exist.
    logicRunner_.Terminate();
    // A system kept alive past the board (a view's reference) must not wake into freed words.
    for (ITickableSystem* system : tickableSystems_)
        system->awakeWord_ = nullptr;
    // Last registered first, as members go: a later system may refer to an earlier one, and its
    // subscriptions stand last in the lists both joined, so a cancel moves nothing up behind it.
    while (!ownedSystems_.empty())
        ownedSystems_.pop_back();
    // The grid goes after the words: a wake it still holds for a sleeper must not outlive them.
    if (cells_) cells_->Changes().WakeOnNextChange(nullptr, 0);
    boardsEnded.fetch_add(1, std::memory_order_relaxed);
}

void GameBoardBase::AddSystemInternal(std::shared_ptr<ISystem> system) {
    ISystem* raw = system.get();
    const ISystem& added = *raw;
    const std::type_info& type = typeid(added);
    const std::size_t place = systems_.size();
    RegisteredClasses& registered = Registered();
    // The table is empty until this board first leaves the remembered classes; from then on it
    // holds every system of the board.
    const bool tableUnused = systemsLookup_.empty();
    const bool remembered = tableUnused && place < registered.length && registered.types[place] == &type &&
                            HoldsRegistered(this, systems_, registered);
    if (!remembered) {
        if (tableUnused) {
            try {
                systemsLookup_.reserve(kSystems);
                for (ISystem* earlier : systems_)
                    systemsLookup_.try_emplace(RuntimeType(*earlier), earlier);
            } catch (...) {
                systemsLookup_.clear();
                throw;
            }
        }
        // One look-up: hashing a class's name is most of a registration.
        if (!systemsLookup_.try_emplace(std::type_index(type), raw).second)
            throw System::ArgumentException(
                "A system of class " + TypeNames::FullName(std::type_index(type)) + " is registered already");
        // The table holds exactly this board's classes, so they are distinct from one another.
        if (place < kRememberedPlaces) {
            if (!HoldsRegistered(this, systems_, registered)) {
                for (std::size_t earlier = 0; earlier < place; ++earlier) {
                    const ISystem& held = *systems_[earlier];
                    registered.types[earlier] = &typeid(held);
                }
            }
            registered.types[place] = &type;
            registered.length = place + 1;
            // Any other board of this thread compares its places again.
            registered.board = this;
            registered.ends = boardsEnded.load(std::memory_order_relaxed);
        }
    }
    if (registered.board == this && place < registered.length && registered.types[place] == &type)
        registered.matched = place + 1;
    systems_.push_back(raw);
    if (auto* tickable = SystemAs<ITickableSystem, SystemRole::Tickable>(raw, place)) {
        const std::size_t at = tickableSystems_.size();
        if (at < kAwakeWords * 64) {
            tickable->awakeWord_ = &awake_[at / 64];
            tickable->awakeBit_ = std::uint64_t{1} << (at % 64);
            awake_[at / 64] |= tickable->awakeBit_;
        }
        tickableSystems_.push_back(tickable);
    }
    ownedSystems_.push_back(std::move(system));
}

ISystem* GameBoardBase::FindSystemByClass(std::type_index type) const {
    if (!systemsLookup_.empty()) {
        auto it = systemsLookup_.find(type);
        return it == systemsLookup_.end() ? nullptr : it->second;
    }
    // The board's classes are distinct, so at most one system is of this class: the same name
    // object settles it, and only a miss compares names.
    for (ISystem* system : systems_) {
        const ISystem& held = *system;
        if (typeid(held).name() == type.name()) return system;
    }
    for (ISystem* system : systems_)
        if (RuntimeType(*system) == type) return system;
    return nullptr;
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
    const SystemsSnapshot systems(systems_.begin(), systems_.end());
    for (std::size_t place = 0; place < systems.size(); ++place)
        if (auto* loading =
                SystemAs<ILevelDataLoadingSystem, SystemRole::LoadsLevelData>(systems[place], place))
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
    ITickableSystem* const* const systems = tickableSystems_.data();
    const std::size_t count = tickableSystems_.size();
    if (tickSleeping_) {
        for (std::size_t i = 0; i < count; ++i)
            systems[i]->Tick();
    } else {
        // The awake systems in order; each word is read again after every tick, as a system may
        // wake one after it (which then ticks now) or one before it (which waits for the next).
        const std::size_t gated = std::min(count, kAwakeWords * 64);
        for (std::size_t word = 0; word * 64 < gated; ++word) {
            std::uint64_t passed = 0;
            for (std::uint64_t waiting = awake_[word]; waiting != 0; waiting = awake_[word] & ~passed) {
                const int bit = std::countr_zero(waiting);
                passed |= bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << bit) - 1;
                systems[word * 64 + static_cast<std::size_t>(bit)]->Tick();
            }
        }
        for (std::size_t i = gated; i < count; ++i)
            systems[i]->Tick();
    }
    logicRunner_.Step();
    // Every tick, and nearly never listened to: a look at the count, not a call.
    if (onTicked_.Count() != 0) onTicked_.Raise(this);
}

std::size_t GameBoardBase::SleepingSystemCount() const {
    std::size_t awake = 0;
    for (const std::uint64_t word : awake_)
        awake += static_cast<std::size_t>(std::popcount(word));
    return std::min(tickableSystems_.size(), kAwakeWords * 64) - awake;
}

void GameBoardBase::Destroy() {
    const SystemsSnapshot systems(systems_.begin(), systems_.end());
    for (std::size_t place = 0; place < systems.size(); ++place)
        if (auto* destructor = SystemAs<IDestructorSystem, SystemRole::Destructor>(systems[place], place))
            destructor->OnDestroy();
    onDestroy_.Raise(this);
}

} // namespace BoardEngine
