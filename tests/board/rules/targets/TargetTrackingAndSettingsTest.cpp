/*
 * These tests cover two halves of target choice: the bookkeeping of which piece aims at which
 * cell, and the loading of the rule settings from JSON assets. The tracker tests make claims
 * through a TargetsTracker and read the effect back from it and from the shared count tracker. The
 * settings tests build component lists as text, turn them into a data provider, and let a factory
 * make the ordered rule lists from it. Later tests go through the resource getter, whose result
 * depends on the current resource root, so they save that root first, change it, and put it back
 * at the end.
 */
#include "BuildPaths.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/targets/AvailableTargets.h"
#include "board/rules/targets/TargetDataFactories.h"
#include "board/rules/targets/TargetsTracker.h"
#include "board/rules/targets/ValueCalculatorSettingsGetterFromResources.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace TargetTrackingAndSettingsTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngine::TargetValueEvaluation;

// A board of three cells in one row. The builder is declared before the board, so the board is
// destroyed first.
struct Board {
    Board() {
        builder.Add("n");
        builder.Add("two", 1, 2);
        board = BoardTest::MakeBoard(builder.Build(), 3, 1, 3);
    }
    ICell* Cell(std::int32_t x) const { return board->Cells().Get(Coord(x, 0)); }
    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
};

// A single-cell claim belongs to the piece that seeks, a span to the piece that owns it, and both
// add to the same per-cell counts. The steps build on each other, so moving one changes the counts
// and the update total checked later.
TEST(TargetsTracker, HandsOutAndReleasesClaims) {
    Board b;
    IPiece* seeker = b.board->Pieces().CreatePieceWithNoPosition("n");
    IPiece* target = b.board->Pieces().CreatePieceAt("two", {1, 0});
    CellsToTargetedCountTracker counts;
    PieceToValueEvaluatorTargetTracker pieceTargets;
    TargetsTracker tracker(b.board->Cells(), pieceTargets, counts);
    std::int32_t updates = 0;
    auto subscription = counts.OnTrackerUpdated().Subscribe([&] { ++updates; });

    EXPECT_FALSE(tracker.HasTarget(seeker));
    EXPECT_EQ(tracker.Get(seeker).Target(), b.Cell(0)); // fallback: first enabled cell, claims nothing
    EXPECT_EQ(updates, 0);

    tracker.Add(seeker, b.Cell(1));
    EXPECT_EQ(tracker.Get(seeker).Target(), b.Cell(1));
    EXPECT_TRUE(tracker.IsCellTargetable(b.Cell(1))); // 2 hit points, one claim
    // The second claim on cell 1 comes from the span: one from the seeker plus one from the span
    // makes 2, which uses up the 2 hit points of the piece there. A cell stays targetable only
    // while its claims are fewer.
    tracker.AddSpan(target, {b.Cell(1)});
    EXPECT_EQ(tracker.GetTargetedCount(b.Cell(1)), 2);
    EXPECT_FALSE(tracker.IsCellTargetable(b.Cell(1))); // overkill
    try {
        tracker.AddSpan(target, {b.Cell(2)});
        ADD_FAILURE() << "a second span must be refused";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The source piece already owns a target span.");
    }
    // The refused call must leave no trace: cell 2 still counts 0, so a caller that catches the
    // exception has nothing to undo.
    EXPECT_EQ(tracker.GetTargetedCount(b.Cell(2)), 0);
    tracker.RemoveSpan(target, {b.Cell(1)});
    tracker.AddSpan(target, {b.Cell(2)});
    // With the span released, the seeker's claim is the last one on cell 1. Update moves that
    // claim to cell 0, which brings cell 1 back to 0.
    tracker.Update(seeker, b.Cell(0));
    EXPECT_EQ(tracker.GetTargetedCount(b.Cell(1)), 0);
    tracker.Remove(seeker);
    tracker.Remove(seeker); // ignored
    EXPECT_FALSE(tracker.HasTarget(seeker));
    // The seeker's claim on cell 0 went with Remove, so the span's cell 2 is the one target left.
    EXPECT_EQ(counts.GetTargetCells(), std::vector<ICell*>{b.Cell(2)});
    // Seven fits one update each for Add, the two accepted spans, RemoveSpan and the first Remove,
    // and two for Update, which leaves one cell and takes another. The fallback lookup had raised
    // none.
    EXPECT_EQ(updates, 7);
}

// On a board of no columns and no rows the fallback has no cell to offer. Get then answers with a
// null cell and the zero coordinate, also for a null piece, so a caller must check Target() before
// using it.
TEST(TargetsTracker, NoEnabledCellGivesTheZeroFallback) {
    BoardTest::DefinitionsBuilder builder;
    builder.Add("n");
    auto board = BoardTest::MakeBoard(builder.Build(), 0, 0, 1);
    CellsToTargetedCountTracker counts;
    PieceToValueEvaluatorTargetTracker pieceTargets;
    TargetsTracker tracker(board->Cells(), pieceTargets, counts);
    const auto target = tracker.Get(nullptr);
    EXPECT_EQ(target.Target(), nullptr);
    EXPECT_EQ(target.GetCoord(), Coord::Zero);
    EXPECT_TRUE(target == ValueEvaluatorTarget(nullptr, Coord::Zero));
}

// ---- settings ----

std::string Components(const std::vector<std::string>& entries) {
    // Entries are joined as they stand, with a comma before each but the first, and nothing is
    // escaped or checked. An empty list gives {"components": []}.
    std::string json = "{\"components\": [";
    for (std::size_t i = 0; i < entries.size(); ++i)
        json += (i ? "," : "") + entries[i];
    return json + "]}";
}

// One entry for each of the 19 evaluators, with no fields, so the data keeps its defaults. The
// order matters to the tests below: index 10 is HelpDropPieces, which they replace, and the last
// is Compass, which one of them drops.
std::vector<std::string> AllEvaluatorEntries() {
    std::vector<std::string> entries;
    for (const char* name :
         {"Hp", "WateringCan", "Bubble", "FixedWeight", "AvoidBusyPiece", "AvoidPowers", "ContiguousBlocker",
          "GathererGoals", "GoalPieces", "HealablePieces", "HelpDropPieces", "HiddenCompartment",
          "HittableSpawner", "RetractableBlocker", "LayerHittableSpawner", "SwitchCollectible",
          "UnlockableArea", "Pendant", "Compass"})
        entries.push_back(std::string("{\"type\": \"TargetEvaluator") + name + "DataFactoryMono\"}");
    return entries;
}

// Exactly one data object per evaluator is required. Reading the text stands outside the try
// blocks, so a duplicate or a gap must pass the reading and be reported when the settings are
// created, by the evaluator's name.
TEST(TargetSettings, ProviderErrorsNameTheRule) {
    auto entries = AllEvaluatorEntries();
    entries.push_back("{\"type\": \"TargetEvaluatorHpDataFactoryMono\"}");
    auto duplicate = TargetSettingsAsset::ReadEvaluatorSettings(Components(entries));
    try {
        TargetEvaluatorSettingsFactory(*duplicate).Create();
        ADD_FAILURE();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "Duplicate key found for evaluator: TargetEvaluatorHp");
    }
    entries = AllEvaluatorEntries();
    entries.pop_back();
    auto missing = TargetSettingsAsset::ReadEvaluatorSettings(Components(entries));
    try {
        TargetEvaluatorSettingsFactory(*missing).Create();
        ADD_FAILURE();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "No key found for TargetEvaluatorCompass");
    }
}

// Data that names the evaluator but is not of its data class.
class ForgedHpData final : public Evaluators::TargetEvaluatorDataOf<Evaluators::TargetEvaluatorHp> {};

// An evaluator gets its own data object itself; one of another class under its name is refused.
TEST(TargetSettings, ProviderHandsOutTheDataObjectOrRefusesAnotherClass) {
    // The provider finds data by the evaluator it names, and must return this same shared object,
    // not an equal copy.
    const auto own = std::make_shared<const Evaluators::TargetEvaluatorHpData>(
        std::vector<Evaluators::TargetEvaluatorHpData::PieceHealthScore>{});
    TargetEvaluatorSettingsDataProvider good({own});
    // The extra parentheses are needed: without them the macro would take the comma between the
    // template arguments as the end of its first argument.
    EXPECT_EQ(
        (good.GetDataForEvaluatorType<Evaluators::TargetEvaluatorHp, Evaluators::TargetEvaluatorHpData>()),
        own);

    // The forged data names the same evaluator, so the lookup finds it, and the check of the data
    // class is what must refuse it.
    TargetEvaluatorSettingsDataProvider forged({std::make_shared<const ForgedHpData>()});
    try {
        forged.GetDataForEvaluatorType<Evaluators::TargetEvaluatorHp, Evaluators::TargetEvaluatorHpData>();
        ADD_FAILURE();
    } catch (const System::Exception& e) {
        // The expected message ends in a space, and the comparison is exact.
        EXPECT_STREQ(e.what(), "Mismatched evaluator/data types: TargetEvaluatorHp, TargetEvaluatorHpData ");
    }
}

// Loads the real assets, so it fails when one of them logs an error, lacks a rule or changes the
// first or last place. The root must be set before the getter reads, and the log capture must
// exist by then too.
TEST(TargetSettings, ShippedAssetsBuildBothListsInOrder) {
    const auto previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    TestSupport::LogCapture log;
    ValueCalculatorSettingsGetterFromResources getter;
    auto evaluators = getter.GetTargetEvaluatorSettings();
    auto overriders = getter.GetTargetValueOverriderSettings();
    for (const auto& e : log.Errors())
        ADD_FAILURE() << "logged: " << e;
    ASSERT_EQ(evaluators->TargetEvaluators().size(), 19u);
    EXPECT_NE(dynamic_cast<Evaluators::TargetEvaluatorHp*>(evaluators->TargetEvaluators().front().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Evaluators::TargetEvaluatorCompass*>(evaluators->TargetEvaluators().back().get()),
              nullptr);
    ASSERT_EQ(overriders->TargetOverriders().size(),
              5u); // the folding piece's data stands on the asset unused
    EXPECT_NE(dynamic_cast<Overriders::TargetValueOverriderValueEvaluationOverride*>(
                  overriders->TargetOverriders().front().get()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<Overriders::TargetValueOverriderFurnace*>(overriders->TargetOverriders().back().get()),
        nullptr);
    // A getter keeps what it built: asking again returns the same lists, not new ones.
    EXPECT_EQ(getter.GetTargetEvaluatorSettings(), evaluators);
    EXPECT_EQ(getter.GetTargetValueOverriderSettings(), overriders);
    Engine::Resources::SetRoot(previousRoot);
}

// Bad entries must not stop the load. A field that is refused is logged and keeps its default, an
// unknown factory is logged and passed over, and an entry that is no object at all, the "7", does
// not keep the 19 rules from being made.
TEST(TargetSettings, BadInputIsLoggedAndDefaultsStay) {
    TestSupport::LogCapture log;
    auto entries = AllEvaluatorEntries();
    entries[10] =
        R"({"type": "TargetEvaluatorHelpDropPiecesDataFactoryMono", "baseValue": 2.5, "searchDepth": 100000})";
    entries.push_back(R"({"type": "NoSuchFactory"})");
    entries.push_back("7");
    auto provider = TargetSettingsAsset::ReadEvaluatorSettings(Components(entries));
    auto settings = TargetEvaluatorSettingsFactory(*provider).Create();
    // The reference points into an evaluator owned by settings, so settings has to outlive it.
    const auto& drop =
        dynamic_cast<const Evaluators::TargetEvaluatorHelpDropPieces&>(*settings->TargetEvaluators()[10])
            .GetData();
    EXPECT_EQ(drop.BaseValue(), 0);
    EXPECT_EQ(drop.SearchDepth(), 0);
    EXPECT_TRUE(log.Contains("\"searchDepth\" must be a whole number from 0 to 64"));
    EXPECT_TRUE(log.Contains("\"baseValue\" must be a whole number"));
    EXPECT_TRUE(log.Contains("unknown data component \"NoSuchFactory\""));

    // A broken or missing asset: logged, and the board still gets every rule with its defaults.
    ValueCalculatorSettingsGetterFromResources getter(
        [](const std::string& name) -> std::optional<std::string> {
            if (name == "TargetEvaluatorSettings") return std::string("{ not json");
            return std::nullopt;
        });
    // Both assets fail here in different ways: the evaluators' text is not JSON, the overriders'
    // is absent. The lists still come out at full length, 19 and 5.
    EXPECT_EQ(getter.GetTargetEvaluatorSettings()->TargetEvaluators().size(), 19u);
    EXPECT_EQ(getter.GetTargetValueOverriderSettings()->TargetOverriders().size(), 5u);
    EXPECT_TRUE(log.Contains("No key found for TargetEvaluatorHp"));
    EXPECT_TRUE(log.Contains("GameBoardSettings/TargetValueOverriderSettings is missing"));
}

// A resource root of its own whose help-drop evaluator asks for a search depth out of range (read
// as 0, with an error), made the resources' root.
std::filesystem::path RootWithAnOutOfRangeHelpDrop(const std::string& name) {
    // The process id in the directory name keeps test runs side by side apart, and the caller's
    // prefix does the same for the tests of one process.
    const auto root = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "GameBoardSettings");
    auto entries = AllEvaluatorEntries();
    entries[10] = R"({"type": "TargetEvaluatorHelpDropPiecesDataFactoryMono", "searchDepth": 100000})";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it. No overrider asset is written, which is why the callers expect it
    // to be reported missing.
    std::ofstream(root / "GameBoardSettings" / "TargetEvaluatorSettings.json") << Components(entries);
    // This changes process-wide state, so a caller must save the old root before calling.
    Engine::Resources::SetRoot(root);
    return root;
}

// Every board of a resource root builds its own rule lists from one read of the assets: the second
// board logs no refusal again and its rules hold the very data the first board's hold. A missing
// asset is looked for, and logged, by every board.
TEST(TargetSettings, BoardsOfOneRootShareOneReadOfTheAssets) {
    const auto previousRoot = Engine::Resources::Root();
    const auto root = RootWithAnOutOfRangeHelpDrop("target-settings-shared-");
    using HelpDrop = Evaluators::TargetEvaluatorHelpDropPieces;
    // Returns the address of the data inside rule 10, to tell shared data from equal data. The
    // reference cast throws if another rule stands at that index.
    const auto helpDropData = [](const std::shared_ptr<TargetValueEvaluatorSettings>& settings) {
        return &dynamic_cast<const HelpDrop&>(*settings->TargetEvaluators()[10]).GetData();
    };
    std::shared_ptr<TargetValueEvaluatorSettings> first;
    {
        // Each board gets a capture of its own, so a message of the first cannot satisfy or spoil
        // a check on the second.
        TestSupport::LogCapture log;
        ValueCalculatorSettingsGetterFromResources getter;
        first = getter.GetTargetEvaluatorSettings();
        getter.GetTargetValueOverriderSettings();
        EXPECT_TRUE(log.Contains("\"searchDepth\" must be a whole number from 0 to 64"));
        EXPECT_TRUE(log.Contains("GameBoardSettings/TargetValueOverriderSettings is missing"));
    }
    {
        TestSupport::LogCapture log;
        ValueCalculatorSettingsGetterFromResources getter;
        const auto second = getter.GetTargetEvaluatorSettings();
        EXPECT_EQ(getter.GetTargetValueOverriderSettings()->TargetOverriders().size(), 5u);
        EXPECT_FALSE(log.Contains("searchDepth"));
        EXPECT_TRUE(log.Contains("GameBoardSettings/TargetValueOverriderSettings is missing"));
        EXPECT_NE(second, first); // each board initialises rules of its own
        // The rule lists differ but the data under them is one object. As first is held to the end
        // of the test, its address cannot be reused, so equal addresses do mean shared data.
        EXPECT_EQ(helpDropData(second), helpDropData(first));
        EXPECT_EQ(helpDropData(second)->SearchDepth(), 0);
    }
    // Boards built on several threads at once share the same read.
    std::vector<const void*> seen(4, nullptr);
    // Each thread writes its own element of a vector that is never resized, so no lock is needed.
    // The index is captured by value because the loop goes on changing it.
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, &helpDropData, i] {
            ValueCalculatorSettingsGetterFromResources getter;
            seen[i] = helpDropData(getter.GetTargetEvaluatorSettings());
        });
    // Joining has to come before the results are read, and before the vector of threads is
    // destroyed, since destroying a joinable thread ends the program.
    for (auto& thread : threads)
        thread.join();
    for (const void* data : seen)
        EXPECT_EQ(data, helpDropData(first));
    // The old root comes back before the directory is deleted, so the current root never names a
    // directory that is gone.
    Engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

// A maker's boards (one thread's) read the assets once for their caches and share that read; the
// boards of other caches, and the getters without any, hold data of their own, so no rule data is
// written to by the boards of two threads. A change of resource root reads the new root's assets.
TEST(TargetSettings, BoardsOfOneMakerShareTheirCachesRead) {
    // Saved before the helper runs, because the helper itself changes the root.
    const auto previousRoot = Engine::Resources::Root();
    const auto root = RootWithAnOutOfRangeHelpDrop("target-settings-maker-");
    using HelpDrop = Evaluators::TargetEvaluatorHelpDropPieces;
    const auto helpDropData = [](ValueCalculatorSettingsGetterFromResources& getter) {
        return &dynamic_cast<const HelpDrop&>(*getter.GetTargetEvaluatorSettings()->TargetEvaluators()[10])
                    .GetData();
    };
    // Both caches outlive the getters made in the blocks below, so what is shared from block to
    // block goes through the caches and not through a getter.
    BoardCaches maker, otherMaker;
    const void* first = nullptr;
    {
        TestSupport::LogCapture log;
        ValueCalculatorSettingsGetterFromResources getter(maker);
        first = helpDropData(getter);
        EXPECT_TRUE(log.Contains("\"searchDepth\" must be a whole number from 0 to 64"));
    }
    {
        TestSupport::LogCapture log;
        ValueCalculatorSettingsGetterFromResources getter(maker);
        EXPECT_EQ(helpDropData(getter), first);
        EXPECT_FALSE(log.Contains("searchDepth"));
        // A missing asset is still looked for, and logged, by every board.
        EXPECT_EQ(getter.GetTargetValueOverriderSettings()->TargetOverriders().size(), 5u);
        EXPECT_TRUE(log.Contains("GameBoardSettings/TargetValueOverriderSettings is missing"));
    }
    {
        TestSupport::LogCapture log;
        ValueCalculatorSettingsGetterFromResources getter(otherMaker);
        EXPECT_NE(helpDropData(getter), first);
        // The other maker reads the same faulty asset for itself: a different object, with the
        // depth refused to 0 in the same way.
        EXPECT_EQ(dynamic_cast<const HelpDrop&>(*getter.GetTargetEvaluatorSettings()->TargetEvaluators()[10])
                      .GetData()
                      .SearchDepth(),
                  0);
        ValueCalculatorSettingsGetterFromResources processWide;
        EXPECT_NE(helpDropData(processWide), first);
    }
    // The maker's caches already hold a read, made under the old root. The next getter must notice
    // the change of root, read the shipped assets instead and log no error.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    {
        TestSupport::LogCapture log;
        ValueCalculatorSettingsGetterFromResources getter(maker);
        EXPECT_NE(helpDropData(getter), first);
        EXPECT_FALSE(log.Contains("searchDepth"));
        for (const auto& e : log.Errors())
            ADD_FAILURE() << "logged: " << e;
    }
    Engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace TargetTrackingAndSettingsTest
