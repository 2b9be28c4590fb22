#pragma once

// A board with holes, cell traits and spawners, and its visual board, stepped frame by frame: for
// the board-wide views that read the grid and the level's records when the visual board starts.

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/visuals/assets/GameBoardAssets.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace LevelViewsTesting {

using namespace BoardEngine;

struct LevelPicture {
    // The top row first; ' ' is a hole, any other character a cell.
    std::vector<std::string> rows;
    // Pieces of a cell's character, as level JSON objects without their position.
    std::map<char, std::vector<std::string>> pieces;
    // Cell traits of a cell's character, as a JSON list.
    std::map<char, std::string> traits;
    // The spawning configuration's spawner list, as JSON.
    std::string spawners = "[]";
};

class LevelViewsBoard {
public:
    // Without visuals the board runs alone, as board-only runs and replays do.
    explicit LevelViewsBoard(const LevelPicture& picture, bool withVisuals = true) {
        Engine::Screen::SetResolution(VisualBoardTesting::ScreenSize, VisualBoardTesting::ScreenSize);
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        RegisterVisualBoardTemplates();
        root_.emplace("level-views", TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json",
                                                                      "VisualPieceIndicatorsDatabase.json"});
        asset_ = std::make_shared<LevelAsset>("level-views", Level(picture));
        auto level = asset_->LevelData();
        if (level == nullptr) return;
        BoardCollaborators collaborators;
        collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        BoardParams params;
        params.EnableHintAndShuffleSystem = false;
        // Gravity stays on: portals and the drop collector come with it. Nothing falls unless
        // the test ticks the board.
        board =
            RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
        if (!board->TryLoadBoard(*level)) return;
        board->Start();
        Fibers::FiberCtrl::AttachTo(player);
        if (!withVisuals) return;
        root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
        visualBoard = root->GetComponent<VisualBoard>();
        visualBoard->Initialize(*board, VisualBoardTesting::MakePoolsCache(), nullptr);
    }
    ~LevelViewsBoard() {
        if (visualBoard != nullptr) visualBoard->CleanUp();
        if (root != nullptr) Engine::Object::DestroyImmediate(root);
        Fibers::FiberCtrl::Detach();
        if (board) board->Destroy();
    }
    LevelViewsBoard(const LevelViewsBoard&) = delete;
    LevelViewsBoard& operator=(const LevelViewsBoard&) = delete;

    bool Ready() const { return visualBoard != nullptr; }
    bool BoardReady() const { return board != nullptr; }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            player.Step(0.02);
    }
    template <class T> T* System() const { return root->GetComponent<T>(); }

    Engine::Player player;
    std::unique_ptr<GameBoard> board;
    Engine::GameObject* root = nullptr;
    VisualBoard* visualBoard = nullptr;

private:
    static std::string Level(const LevelPicture& picture) {
        const auto height = static_cast<std::int32_t>(picture.rows.size());
        const auto width = static_cast<std::int32_t>(picture.rows.front().size());
        std::string cells, pieces;
        for (std::int32_t row = 0; row < height; ++row)
            for (std::int32_t x = 0; x < width; ++x) {
                const char c = picture.rows[row][x];
                if (c == ' ') continue;
                const std::string at =
                    "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(height - 1 - row);
                const auto traits = picture.traits.find(c);
                cells += (cells.empty() ? "" : ",") + std::string("{") + at +
                         (traits != picture.traits.end() ? ",\"trts\":" + traits->second : std::string()) +
                         "}";
                const auto found = picture.pieces.find(c);
                if (found == picture.pieces.end()) continue;
                for (const std::string& piece : found->second)
                    pieces += (pieces.empty() ? "" : ",") + std::string("{") + at + "," + piece + "}";
            }
        return R"({"_type_":"Lvl","s":7,"sd":{"b":{"_type_":"b","m":30,"d":1,"t":0,"e":1.0},)"
               R"("Goals":{"_type_":"Goals","gl":[{"id":"n","pg":500}]},"SpawnC":{"_type_":"SpawnC","sp":)" +
               picture.spawners + "}},\"bd\":{\"width\":" + std::to_string(width) +
               ",\"height\":" + std::to_string(height) + ",\"cells\":[" + cells + "],\"pcs\":[" + pieces +
               "]}}";
    }

    std::optional<TestSupport::ResourceRoot> root_;
    std::shared_ptr<LevelAsset> asset_;
};

} // namespace LevelViewsTesting
