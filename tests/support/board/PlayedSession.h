#pragma once

// A board session a test plays and replays one board tick a frame, keeping each frame's hash, so
// that a recording played back can be held to the play it came from.

#include "board/assembly/GameboardSession.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "tests/support/board/BoardHash.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardTest {

class PlayedSession {
public:
    explicit PlayedSession(std::shared_ptr<BoardEngine::IGameboardSession> made) : session(std::move(made)) {
        auto* concrete = dynamic_cast<BoardEngine::GameboardSession*>(session.get());
        if (concrete == nullptr) return;
        board = &concrete->Board();
        input = dynamic_cast<BoardEngine::BoardInput*>(session->BoardInput());
        clusters = board->GetSystem<BoardEngine::ClusterSystem>();
        stability = board->GetSystem<BoardEngine::StabilityMonitoringSystem>();
        gravity = board->GetSystemFromInterfaceType<BoardEngine::IGravitySystem>();
        boosters = board->GetSystem<BoardEngine::BoosterSystem>();
    }
    ~PlayedSession() {
        if (session) session->Destroy();
    }
    PlayedSession(const PlayedSession&) = delete;
    PlayedSession& operator=(const PlayedSession&) = delete;

    bool Ready() const {
        return board != nullptr && input != nullptr && clusters != nullptr && stability != nullptr &&
               gravity != nullptr && boosters != nullptr;
    }
    void Frame() {
        board->Tick();
        hashes.push_back(HashBoardPieces(*board, session->GetMovesLeft()));
    }
    bool Settled() const {
        return stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable();
    }
    // Ticks until the board rests and no booster the test started still runs.
    bool Settle(const bool& boosterRunning) {
        for (int i = 0; i < 3000; ++i) {
            Frame();
            if (!boosterRunning && Settled()) return true;
        }
        return false;
    }

    std::shared_ptr<BoardEngine::IGameboardSession> session;
    BoardEngine::GameBoard* board = nullptr;
    BoardEngine::BoardInput* input = nullptr;
    BoardEngine::ClusterSystem* clusters = nullptr;
    BoardEngine::StabilityMonitoringSystem* stability = nullptr;
    BoardEngine::IGravitySystem* gravity = nullptr;
    BoardEngine::BoosterSystem* boosters = nullptr;
    std::vector<std::uint64_t> hashes;
};

} // namespace BoardTest
