/*
 * Turns a small text picture into a running board and its visual board, for tests that step both
 * by hand. The constructor writes the level as JSON, loads it through the engine's own factory,
 * starts the board and then initialises the visual board over it, stopping early if the level or
 * board fails to load. Tests first check Ready(), then drive time through Frames or Ticks and look
 * up pieces and views by cell. The destructor takes things down from the view back to the board.
 * The free functions build common pieces for the legend.
 */
#pragma once

// A board of board elements with its visual board, stepped frame by frame: the board ticks only
// when asked, so view tests can raise the logic's events themselves.

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/device_tier/DeviceTier.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ElementViewsTesting {

using namespace BoardEngine;

struct Placed {
    std::string id;
    // Pasted into the level JSON as it stands, so it must be a complete JSON list; the id goes
    // between quotes without escaping.
    std::string states = "[]";
};

// The picture's top row first; each character stands for the pieces its legend entry lists
// (all in the one cell), '.' for an empty cell, ' ' for a hole (no cell).
class ElementViewsBoard {
public:
    // The rows must not be empty, and the first one sets the width, so the others need the same
    // length. Any early return leaves visualBoard null, which is how Ready() reports failure.
    ElementViewsBoard(const std::vector<std::string>& rows, const std::map<char, std::vector<Placed>>& legend,
                      const std::string& extraDefinitions = "") {
        Engine::Screen::SetResolution(VisualBoardTesting::ScreenSize, VisualBoardTesting::ScreenSize);
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        RegisterVisualBoardTemplates();
        // The templates read their data files from the root too (the hose its curve settings).
        root_.emplace("element-views",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json",
                                                       "GameBoardSettings/HoseCurveSettings.json"});
        // Added before the level is parsed and the engine is created, so both run with the extra
        // definitions already in place.
        if (!extraDefinitions.empty()) AddDefinitions(extraDefinitions);
        asset_ = std::make_shared<LevelAsset>("element-views", Level(rows, legend));
        auto level = asset_->LevelData();
        if (level == nullptr) return;
        BoardCollaborators collaborators;
        // The same 0.02 step as player.Step, so one round of Ticks advances board and view by
        // equal time.
        collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        BoardParams params;
        params.EnableHintAndShuffleSystem = false;
        // Without gravity, ticking does not drop pieces out of the cells where the picture put
        // them.
        params.EnableGravity = false;
        board =
            RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
        if (!board->TryLoadBoard(*level)) return;
        board->Start();
        Fibers::FiberCtrl::AttachTo(player);
        root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
        visualBoard = root->GetComponent<VisualBoard>();
        visualBoard->Initialize(*board, VisualBoardTesting::MakePoolsCache(), nullptr);
    }
    // The constructor may have stopped at several points, hence the null checks. The view goes
    // first, while the board it was initialised with still exists, and the board is destroyed
    // last.
    ~ElementViewsBoard() {
        if (visualBoard != nullptr) visualBoard->CleanUp();
        if (root != nullptr) Engine::Object::DestroyImmediate(root);
        Fibers::FiberCtrl::Detach();
        if (board) board->Destroy();
    }
    ElementViewsBoard(const ElementViewsBoard&) = delete;
    ElementViewsBoard& operator=(const ElementViewsBoard&) = delete;

    // Check this before the calls below: they use board and visualBoard without testing for null.
    bool Ready() const { return visualBoard != nullptr; }
    // One rendered frame, without a board tick.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            player.Step(0.02);
    }
    // One board tick and one rendered frame.
    void Ticks(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The tick comes first, so the frame that follows already shows what the logic raised
            // in it.
            board->Tick();
            player.Step(0.02);
        }
    }
    // y counts up from the bottom row, unlike the picture's order: in a five-row picture the top
    // left cell is (0, 4).
    IPiece* PieceAt(std::int32_t x, std::int32_t y, std::int32_t layer) const {
        return board->Pieces().GetPieceAt(Coord(x, y), layer);
    }
    // Accepts null, so the result of PieceAt can be passed straight in even for a cell without a
    // piece.
    VisualPiece* ViewOf(IPiece* piece) const {
        return piece != nullptr ? visualBoard->GetVisualPiece(piece) : nullptr;
    }
    template <class T> T* PartAt(std::int32_t x, std::int32_t y, std::int32_t layer) const {
        VisualPiece* view = ViewOf(PieceAt(x, y, layer));
        return view != nullptr ? view->gameObject()->GetComponent<T>() : nullptr;
    }
    void Hit(std::int32_t x, std::int32_t y) {
        // Hits the logic directly and steps nothing; the test calls Frames or Ticks itself to let
        // the view play the result.
        board->GetSystem<AttackSystem>()->CreateAttackScope(0).DirectHitCell(Coord(x, y), HitType::Power);
    }

    // Declared before the board, so it is destroyed after it.
    Engine::Player player;
    std::unique_ptr<GameBoard> board;
    // Owned by this class through the destructor, while visualBoard is a component on it and must
    // not be deleted separately.
    Engine::GameObject* root = nullptr;
    VisualBoard* visualBoard = nullptr;

private:
    void AddDefinitions(const std::string& extra) {
        const auto path = *root_ / "GameBoard/PieceDefinitions.json";
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Inserts before the last bracket: [{A}] with extra {B} becomes [{A},{B}]. The list must
        // already hold an entry, and extra must not begin or end with a comma.
        text.insert(text.rfind(']'), "," + extra + "\n");
        root_->Write("GameBoard/PieceDefinitions.json", text);
    }

    static std::string Level(const std::vector<std::string>& rows,
                             const std::map<char, std::vector<Placed>>& legend) {
        const auto height = static_cast<std::int32_t>(rows.size());
        const auto width = static_cast<std::int32_t>(rows.front().size());
        std::string cells, pieces;
        for (std::int32_t row = 0; row < height; ++row)
            for (std::int32_t x = 0; x < width; ++x) {
                // A hole writes no cell but still counts towards the width, so the columns after
                // it keep their x.
                if (rows[row][x] == ' ') continue;
                // Flips the rows, as the picture starts at the top and the board at the bottom:
                // with five rows, row 0 becomes y 4 and row 4 becomes y 0.
                const std::string at =
                    "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(height - 1 - row);
                cells += (cells.empty() ? "" : ",") + std::string("{") + at + "}";
                const auto found = legend.find(rows[row][x]);
                // The cell is already written by now, so '.' or any other character missing from
                // the legend gives an empty cell.
                if (found == legend.end()) continue;
                for (const Placed& placed : found->second)
                    pieces += (pieces.empty() ? "" : ",") + std::string("{") + at + ",\"id\":\"" + placed.id +
                              "\",\"sd\":" + placed.states + "}";
            }
        // Only the size, cells and pieces vary between boards; the goal is fixed and the spawner
        // list stays empty.
        return R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":30,"d":1,"t":0,"e":1.0},)"
               R"("Goals":{"_type_":"Goals","gl":[{"id":"n","pg":500}]},"SpawnC":{"_type_":"SpawnC","sp":[]}},)"
               R"("bd":{"width":)" +
               std::to_string(width) + ",\"height\":" + std::to_string(height) + ",\"cells\":[" + cells +
               "],\"pcs\":[" + pieces + "]}}";
    }

    // Filled in the constructor's body and kept as a member so that the files last as long as the
    // board and views.
    std::optional<TestSupport::ResourceRoot> root_;
    std::shared_ptr<LevelAsset> asset_;
};

inline Placed NormalPiece() {
    return {"n", R"([{"_type_":"ColorableState","hp":1}])"};
}
inline Placed WindowPiece(int group) {
    return {"Window", R"([{"_type_":"WindowState","gi":)" + std::to_string(group) + "}]"};
}
inline Placed SoilPiece(int group) {
    return {"csb", R"([{"_type_":"SoilBlockerState","sbid":)" + std::to_string(group) + R"(,"dd":0}])"};
}

// A low-tier device, whose settings can switch piece idles off: a view then rests between what
// its states do.
class LowTierDevice final : public KorvaneModules::TieredPerformance::IDeviceTier {
public:
    using Tier = KorvaneModules::TieredPerformance::Tier;
    // The tier here never changes, so the callback is dropped and an empty subscription returned.
    Engine::Subscription SubscribeTierChanged(std::function<void(const Tier&)>) override { return {}; }
    Tier GetTier() override {
        Tier tier;
        tier.CurrentTier = Tier::TierType::Low;
        return tier;
    }
    void SetTierAndQuit(Tier::TierType) override {}
    void UseDefaultTierAndQuit() override {}
};

} // namespace ElementViewsTesting
