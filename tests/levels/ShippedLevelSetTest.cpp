/*
 * Checks the levels packed into the embedded bundles against their JSON sources, then lets a
 * simple bot play them through real board sessions. ShippedDatabases builds the database system
 * over the resource root, with do-nothing classes for downloading and syncing, and both tests read
 * their levels through its Load. PlayedLevel wraps one session: Frame ticks the board and steps
 * the manual fibers, Settle repeats frames until the board can take a tap, and PlayOut alternates
 * ChooseMove with Settle. The outcome arrives in a BoardStateResult shared with the attempt and is
 * read after play.
 */
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "core/fibers/Fiber.h"
#include "foundation/reflection/TypeRegistry.h"
#include "game/level_asset_databases/GameLevelDatabases.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "platform/engine/assets/AssetBundle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace ShippedLevelSetTest {
namespace {

using namespace BoardEngine;
using namespace KorvaneModules::LevelAssetDatabases;
namespace fs = std::filesystem;

const fs::path kLevels = fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels";

// Binary mode keeps line endings as they are on disk, since the text is compared character for
// character with the bundled JSON. A file that can't be opened gives an empty string, not an
// exception.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level files of one source folder, by name, in name order.
std::vector<std::pair<std::string, std::string>> SourceLevels(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> levels;
    for (const auto& entry : fs::directory_iterator(kLevels / folder))
        if (entry.path().extension() == ".json")
            levels.emplace_back(entry.path().stem().string(), ReadText(entry.path()));
    // directory_iterator has no specified order, while the test pairs sources[i] with database
    // index i, so the sort is needed. It compares names as text: "level_10" comes before
    // "level_2".
    std::ranges::sort(levels);
    return levels;
}

// Shipped bundles only: nothing is downloaded.
class NoDownloads final : public ILevelAssetDatabaseManualAssetBundlesHandler {
public:
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundle> GetAssetBundle(const std::string&) override {
        return nullptr;
    }
    bool HasCachedAssetBundleInfo(const std::string&) override { return false; }
    Fibers::Routine GetAssetBundleAsync(
        std::string,
        std::shared_ptr<
            Fibers::EnumeratorResult<std::shared_ptr<ILevelAssetDatabaseManualAssetBundleResult>>>) override {
        // The co_return makes this a coroutine, so callers get a routine that simply finishes. The
        // result object passed in is left untouched.
        co_return;
    }
    void RegisterForAutomaticDownload(const std::string&, std::function<void(const std::string&)>) override {}
};
class BundleName final : public ILevelAssetDatabaseAssetBundleInfo {
public:
    explicit BundleName(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }

private:
    std::string name_;
};
class Bundle final : public ILevelAssetDatabaseManualAssetBundle {
public:
    explicit Bundle(std::shared_ptr<Engine::AssetBundle> bundle) : bundle_(std::move(bundle)) {}
    std::shared_ptr<Engine::AssetBundle> EngineBundle() const override { return bundle_; }
    std::shared_ptr<ILevelAssetDatabaseAssetBundleInfo> AssetBundleInfo() const override {
        // A new info object is made on each call, so compare infos by name and not by pointer. The
        // bundle must not be null here.
        return std::make_shared<BundleName>(bundle_->name());
    }

private:
    std::shared_ptr<Engine::AssetBundle> bundle_;
};
class Bundles final : public ILevelAssetDatabaseManualAssetBundleFactory {
public:
    std::shared_ptr<ILevelAssetDatabaseManualAssetBundle>
    Create(std::shared_ptr<Engine::AssetBundle> bundle) override {
        return std::make_shared<Bundle>(std::move(bundle));
    }
};
class NoSync final : public ILevelAssetDatabasesSync {
public:
    // Returns a reference, so the function has to live in a member. It starts out empty, and
    // invoking an empty std::function throws std::bad_function_call.
    std::function<void()>& Sync() override { return sync_; }
    void ReceivedAssetBundle() override {}

private:
    std::function<void()> sync_;
};

struct Database {
    std::string id;
    std::string folder;
};
// The id is the key in the database registry; the folder is the source directory under Levels.
const Database kDatabases[] = {{"main", "Main"}, {"bonus", "Bonus"}, {"challenge", "Challenge"}};

// The databases as the game reads them: the embedded bundles under the resource root.
class ShippedDatabases {
public:
    ShippedDatabases()
        : system(std::make_shared<NoSync>(), std::make_shared<NoDownloads>(), std::make_shared<Bundles>(),
                 BRISEVALE_RESOURCE_ROOT) {
        // Both objects are locals that end with the constructor; what they registered stays behind
        // in the registry, where the tests look it up by id. Nothing is registered here for
        // "main", though the tests ask for it too.
        Client::LevelAssetDatabases::BonusLevelDatabaseSystem bonus(system.databaseInfoRegistry);
        Client::LevelAssetDatabases::ChallengeLevelDatabaseSystem challenge(system.databaseInfoRegistry);
    }
    // The id must be known and the index below NumAvailable, as in the loops of both tests. The
    // result is null when the loaded asset is not a LevelAsset, which the callers assert against.
    std::shared_ptr<LevelAsset> Load(const std::string& id, std::int32_t index) {
        auto asset = system.databaseGetter->Get(id)->Get(index, "")->LoadAsset();
        return std::dynamic_pointer_cast<LevelAsset>(asset);
    }
    LevelAssetDatabasesSystem system;
};

TEST(ShippedLevelSet, EmbeddedBundlesHoldExactlyTheLevelFiles) {
    // Capturing starts before the databases are built, so errors logged while the bundles load
    // also count in the check at the end.
    TestSupport::LogCapture logs;
    ShippedDatabases databases;
    Client::LevelAssetDatabases::CustomMetaDataExtractor extractor;
    for (const Database& database : kDatabases) {
        const auto sources = SourceLevels(database.folder);
        auto db = databases.system.databaseGetter->Get(database.id);
        ASSERT_TRUE(db->IsLoaded()) << database.id;
        // This has to be a fatal assertion: the loop below indexes sources with the database's own
        // count, and a shorter source list would be read past its end.
        ASSERT_EQ(db->NumAvailable(), static_cast<std::int32_t>(sources.size()))
            << database.id << ": run make_levels.py in resources/Levels after changing a level";
        for (std::int32_t i = 0; i < db->NumAvailable(); ++i) {
            auto asset = databases.Load(database.id, i);
            ASSERT_NE(asset, nullptr) << database.id << " " << i;
            EXPECT_EQ(asset->Name(), sources[i].first);
            EXPECT_EQ(asset->levelDataJSON, sources[i].second)
                << sources[i].first << ": run make_levels.py in resources/Levels after changing a level";
            auto meta = std::dynamic_pointer_cast<Client::LevelAssetDatabases::CustomClientMetaData>(
                extractor.ExtractClientData(asset));
            ASSERT_NE(meta, nullptr);
            // An extraction that fails can still hand back a record with empty fields, so a
            // non-null result alone would not show that the level was understood.
            EXPECT_FALSE(meta->difficulty.empty()) << sources[i].first;
        }
    }
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{});
}

// One attempt of a shipped level, played through the session the game uses; one frame is one
// board tick and one step of the attempt.
class PlayedLevel {
public:
    PlayedLevel(IGameboardAccess& access, std::shared_ptr<LevelAsset> asset) {
        session =
            access.CreateSession(std::move(asset), nullptr, nullptr, GameboardInitializationMode::Immediate);
        auto* concrete = dynamic_cast<GameboardSession*>(session.get());
        // Leaving early keeps the system pointers null and the attempt unstarted. Ready then
        // returns false, and the test must check it before calling Frame, Settle or PlayOut, which
        // use the pointers unchecked.
        if (concrete == nullptr) return;
        board = &concrete->Board();
        input = dynamic_cast<BoardInput*>(session->BoardInput());
        clusters = board->GetSystem<ClusterSystem>();
        stability = board->GetSystem<StabilityMonitoringSystem>();
        gravity = board->GetSystemFromInterfaceType<IGravitySystem>();
        if (session->HasTutorial()) tutorial.Start(session->PlayTutorial(nullptr));
        attempt.Start(session->LevelAttempt()->RunAttempt(result));
    }
    // The body runs before the members are destroyed, so the fibers and the result object still
    // exist while the session is torn down.
    ~PlayedLevel() {
        if (session) session->Destroy();
    }
    bool Ready() const {
        return board != nullptr && input != nullptr && clusters != nullptr && stability != nullptr &&
               gravity != nullptr;
    }
    bool Ended() const { return attempt.IsTerminated(); }
    // The board moves first, so the tutorial and the attempt see the state of the same frame.
    // Settle returns as soon as the attempt has ended and PlayOut then stops, so a finished
    // attempt is not stepped again.
    void Frame() {
        board->Tick();
        if (!tutorial.IsTerminated()) tutorial.Step();
        attempt.Step();
    }
    // Runs at least one frame before testing anything, so a tap just handed in is given a tick
    // before the board can count as settled. Returns true for an ended attempt as well, and false
    // only after 5000 frames without either state.
    bool Settle() {
        for (int i = 0; i < 5000; ++i) {
            Frame();
            if (Ended() ||
                (stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable()))
                return true;
        }
        return false;
    }
    // A power piece when there is one, else the largest cluster: the first in grid order of equals.
    std::optional<Coord> ChooseMove() const {
        std::optional<Coord> best;
        std::size_t bestScore = 0;
        for (const ICell* cell : board->Cells().Iterate()) {
            const IPiece* piece = cell->GetPiece();
            const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
            // Pieces without a matchable state are passed over, power pieces included, because the
            // cluster id comes from that state.
            if (matchable == nullptr) continue;
            const auto* cluster = clusters->GetCluster(matchable->clusterId);
            const std::size_t size = cluster != nullptr ? cluster->size() : 0;
            // A power piece scores 1000 plus its cluster size, so it beats normal clusters of up
            // to 999 pieces: a lone one with a cluster of 1 scores 1001 against 9 for a cluster of
            // nine. A single normal piece scores 0.
            const std::size_t score =
                piece->Definition().FindComponentImplementing<IPowerPieceComponent>() != nullptr ? 1000 + size
                : size >= 2                                                                      ? size
                                                                                                 : 0;
            // The strict comparison against a starting score of 0 does two jobs: single pieces are
            // never chosen, and a later cluster of equal size does not replace an earlier one.
            // With sizes 3, 5, 5 the first 5 stays.
            if (score > bestScore) best = cell->coord(), bestScore = score;
        }
        return best;
    }
    // Taps until the attempt ends; a board without a move gets a few chances to reshuffle.
    bool PlayOut(std::size_t maxTaps) {
        if (!Settle()) return false;
        // Only consecutive turns without a move count as idle, because a tap resets the counter.
        // Each idle turn still runs Settle, so the board gets at least one more frame to change
        // before the next look.
        for (int idle = 0; !Ended() && taps < maxTaps && idle < 20;) {
            if (auto move = ChooseMove()) {
                input->HandleInput(DetectedInput(*move), false);
                ++taps;
                idle = 0;
            } else {
                ++idle;
            }
            if (!Settle()) return false;
        }
        // The loop can also stop on the tap limit or on 20 idle turns, so the end of the attempt
        // is asked for again instead of returning true.
        return Ended();
    }

    std::shared_ptr<IGameboardSession> session;
    GameBoard* board = nullptr;
    BoardInput* input = nullptr;
    ClusterSystem* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    IGravitySystem* gravity = nullptr;
    std::shared_ptr<BoardStateResult> result = std::make_shared<BoardStateResult>();
    Fibers::Fiber tutorial{Fibers::FiberBucket::Manual};
    Fibers::Fiber attempt{Fibers::FiberBucket::Manual};
    std::size_t taps = 0;
};

TEST(ShippedLevelSet, EveryLevelPlaysToAnEndAndThePlainOnesAreWon) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    // The game's board: its pieces and every board setting.
    TestSupport::ResourceRoot::Files files{"GameBoard/PieceDefinitions.json"};
    for (const auto& entry : fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
        files.push_back("GameBoardSettings/" + entry.path().filename().string());
    TestSupport::ResourceRoot root("shipped-levels", files);
    LevelRecorderSystemComposer recorder;
    GameboardSessionCollaborators collaborators;
    collaborators.levelRecorder = recorder.levelRecorder;
    // A fixed step keeps the play independent of how fast the machine runs the frames.
    collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
    GameboardAccess access(collaborators);
    ShippedDatabases databases;

    for (const Database& database : kDatabases) {
        auto db = databases.system.databaseGetter->Get(database.id);
        for (std::int32_t i = 0; i < db->NumAvailable(); ++i) {
            auto asset = databases.Load(database.id, i);
            ASSERT_NE(asset, nullptr);
            SCOPED_TRACE(asset->Name());
            ASSERT_TRUE(LevelDataValidator::Validate(*asset->LevelData(), nullptr));
            const LevelBasicData* basic = asset->LevelData()->FindBasicData();
            ASSERT_NE(basic, nullptr);
            // Lives for one loop pass, so its session is destroyed before the next level's session
            // is created.
            PlayedLevel played(access, asset);
            ASSERT_TRUE(played.Ready());
            // A level with 25 moves gets at most 45 taps. The check fails if the board does not
            // settle, the taps run out or no move turns up for 20 turns in a row.
            EXPECT_TRUE(played.PlayOut(static_cast<std::size_t>(basic->Moves) + 20)) << "no stable end";
            EXPECT_TRUE(played.result->value == BoardState::CompletedGoals ||
                        played.result->value == BoardState::OutOfMoves);
            // Levels of other difficulties only have to reach one of the two outcomes above; a
            // loss by this simple bot is accepted there.
            if (basic->Difficulty == LevelDifficulty::Normal)
                EXPECT_EQ(played.result->value, BoardState::CompletedGoals)
                    << "the plain bot lost with " << played.taps << " taps";
        }
    }
}

} // namespace
} // namespace ShippedLevelSetTest
