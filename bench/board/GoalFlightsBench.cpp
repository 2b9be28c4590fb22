// Frame time with 30 goal pieces in the air, each with its shadow, flown as the goal visuals fly
// them; and the tile mesh of a full 11×13 board.

#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/GoalTemplates.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/goals/GoalFlights.h"
#include "board/visuals/goals/GoalPanel.h"
#include "board/visuals/goals/GoalPieces.h"
#include "board/visuals/rendering/TileMesh.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace BoardEngine;

// Flights fill rows of six in the launch below, so 30 make a block of 6 by 5.
constexpr int Flights = 30;

void BM_FrameWithThirtyGoalFlights(benchmark::State& state) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    Engine::Player player;
    // The flying pieces are instantiated by path, so their templates have to be registered first.
    RegisterVisualBoardTemplates();
    const std::string path = std::string(VisualCollectGoalPool::ResourceFolder) +
                             GoalTemplates::FlyingFolder + VisualBoard::NORMAL_PIECE_ID;
    std::vector<Engine::GameObject*> objects;
    std::vector<SpriteAnimatingGoalPiece*> pieces;
    // The objects are created once and flown again on each launch, so the loop never pays for
    // instantiation.
    for (int i = 0; i < Flights; ++i) {
        Engine::GameObject* object = Engine::Object::Instantiate(path);
        auto* piece = object->GetComponent<SpriteAnimatingGoalPiece>();
        piece->Initialize(MatchColors::Red);
        objects.push_back(object);
        pieces.push_back(piece);
    }
    Fibers::FiberRunner runner{Fibers::FiberBucket::Manual};
    // Puts every piece back at its starting place and queues a new flight for it. Piece 8 starts
    // at (2, 1). The last argument goes through 0 to 0.08 in steps of 0.02, so the flights are not
    // all alike.
    auto launch = [&] {
        for (int i = 0; i < Flights; ++i) {
            const Engine::Vector3 from(static_cast<float>(i % 6), static_cast<float>(i / 6), 0);
            pieces[i]->transform()->SetPosition(from);
            runner.Run(pieces[i]->Animate(VisualAnimatingGoalPieceParams(
                false, VisualGoalInfo(nullptr, pieces[i]), nullptr, from, {-4, 7, -1}, {0.6f, 0.6f, 1},
                0.02f * static_cast<float>(i % 5))));
        }
    };
    // The first launch comes before the loop, so the first timed frame already has flights to
    // step.
    launch();
    for (auto _ : state) {
        // Relaunches only when every flight has ended, so towards the end of a round a frame may
        // carry fewer than 30.
        if (runner.IsDone()) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        // The fibers step first and the player then advances by a sixtieth of a second, so one
        // iteration stands for one frame at 60 per second.
        runner.Step();
        player.Step(1.0 / 60.0);
    }
    // Flights still under way are ended before the objects they move are destroyed.
    runner.Terminate();
    for (Engine::GameObject* object : objects)
        Engine::Object::DestroyImmediate(object);
}
BENCHMARK(BM_FrameWithThirtyGoalFlights)->Unit(benchmark::kMicrosecond);

void BM_TileMeshOfAnElevenByThirteenBoard(benchmark::State& state) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Tiles");
    auto* tiles = object->AddComponent<TileMesh>();
    // All 143 cells, listed row by row from the bottom left and built once outside the loop, so
    // only the mesh is timed.
    std::vector<Point> cells;
    for (std::int32_t y = 0; y < 13; ++y)
        for (std::int32_t x = 0; x < 11; ++x)
            cells.push_back(Point(x, y));
    for (auto _ : state) {
        // Builds into the same component every time, so the iterations after the first measure a
        // rebuild.
        tiles->Build(cells, nullptr, true, 1.0f, TileMesh::RevealMode::FromCentre);
        // Makes the compiler treat the written mesh data as used, so the build cannot be optimised
        // away.
        benchmark::ClobberMemory();
    }
    Engine::Object::DestroyImmediate(object);
}
BENCHMARK(BM_TileMeshOfAnElevenByThirteenBoard)->Unit(benchmark::kMicrosecond);

} // namespace
