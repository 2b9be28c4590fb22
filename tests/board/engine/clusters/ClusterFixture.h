/*
 * Gives the cluster tests a ready board drawn as text, plus a random source whose answers a test
 * queues in advance. Building a ClusterBoard registers the component types, defines the pieces,
 * sets up settings and a fixed-step clock, and only then lays out the rows, whose letters become
 * pieces through a callback. The cluster system is left out until a test calls AddClusterSystem,
 * normally before it starts the board, so a test can also run a calculator alone.
 */
#pragma once

#include "base/reflection/TypeRegistry.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/ClusterTypes.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "tests/support/board/BoardFixture.h"

#include <deque>
#include <string>
#include <vector>

namespace ClusterTestSupport {

using namespace BoardEngine;

// Answers queued values and counts what was asked of it.
class ScriptedRandom final : public KorvaneModules::Random::IRandom {
public:
    std::deque<float> floats;
    std::deque<std::int32_t> ints;
    std::int32_t floatDraws = 0;
    std::int32_t intDraws = 0;
    float GetNextFloat() override {
        ++floatDraws;
        return Next(floats, 0.0f);
    }
    // The upper bound is ignored and a queued value comes back unchecked, so a test must queue
    // values that fit. With nothing queued the answer is minValue.
    std::int32_t Range(std::int32_t minValue, std::int32_t) override {
        ++intDraws;
        return Next(ints, minValue);
    }
    float RangeFloat(float minValue, float maxValue) override {
        ++floatDraws;
        // The queued float is a fraction of the range: 0.25 between 2 and 6 gives 3. It is taken
        // and counted even when the range is empty and minValue is returned.
        const float f = Next(floats, 0.0f);
        return minValue >= maxValue ? minValue : minValue + (maxValue - minValue) * f;
    }

private:
    template <class T> static T Next(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        // Copied before the pop, which destroys the element that front() refers to.
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};

class PowerMark final : public PieceComponent, public IPowerPieceComponent {
public:
    // Adds the interface as a further key, so that the piece can be looked up as a power piece
    // without naming PowerMark. The base call keeps the component's usual keys.
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IPowerPieceComponent));
    }
};

// A board drawn as text, top row first: r b y g normal pieces of a colour, P a power piece, M a
// matchable piece under a match blocker, C a caged red piece, A a red piece under an attack blocker,
// . an empty cell, # no cell.
class ClusterBoard : public BoardTest::BoardFixture {
public:
    explicit ClusterBoard(const std::vector<std::string>& rows, std::int32_t seed = 7) {
        RegisterClusterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        auto& n = builder.Add("n");
        n.AddComponent(std::make_shared<Colorable>());
        n.AddComponent(std::make_shared<Matchable>());
        auto& power = builder.Add("P");
        power.AddComponent(std::make_shared<Colorable>());
        power.AddComponent(std::make_shared<Matchable>());
        power.AddComponent(std::make_shared<PowerMark>());
        auto& rocket = builder.Add("h");
        rocket.AddComponent(std::make_shared<Colorable>());
        rocket.AddComponent(std::make_shared<Matchable>());
        rocket.AddComponent(std::make_shared<PowerMark>());
        // Of the types defined here only "h" has a line attack, so it is the reward whose
        // direction is drawn at random.
        rocket.AddComponent(std::make_shared<LineAttackFormation>());
        // The id "b" is this power piece, while the letter b in a drawn row makes a normal piece
        // "n" of that colour.
        auto& bomb = builder.Add("b");
        bomb.AddComponent(std::make_shared<Colorable>());
        bomb.AddComponent(std::make_shared<Matchable>());
        bomb.AddComponent(std::make_shared<PowerMark>());
        builder.Add("blocker", 2, 1).AddComponent(std::make_shared<MatchBlocker>());
        builder.Add("cage", 2, 1).AddComponent(std::make_shared<Cage>());
        builder.Add("attackBlocker", 2, 1).AddComponent(std::make_shared<AttackBlocker>());
        definitions = builder.Build();
        settings = std::make_shared<FormationSettings>();
        setup = std::make_shared<GameBoardSetupRepository>();
        setup->Set(settings);
        // Every tick advances the same 0.02, so tests can reckon how many ticks a timed step
        // takes.
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(0.02f);
        BuildBoard(rows, seed, setup, [this](char c, Coord at) {
            if (c == 'P') {
                Put("P", at, MatchColors::Blue);
            } else if (c == 'M') {
                // The coloured piece goes in first and its cover second, on the same cell; the
                // cage and attack blocker below follow the same order.
                Put("n", at, MatchColors::Red);
                Put("blocker", at);
            } else if (c == 'C') {
                Put("n", at, MatchColors::Red);
                Put("cage", at);
            } else if (c == 'A') {
                Put("n", at, MatchColors::Red);
                Put("attackBlocker", at);
            } else {
                // Any other letter ends up here as a colour, so a test with letters of its own
                // must blank them before building the board.
                Put("n", at, BoardTest::ColourOfLetter(c));
            }
        });
        AddAttackSystem();
    }

    ClusterSystem& AddClusterSystem() {
        clusters = board->AddSystem(std::make_shared<ClusterSystem>(*board, nullptr));
        return *clusters;
    }
    // The cell must hold a piece with a MatchableState. An id of 0 means the piece is in no
    // cluster, as for one in a cage.
    std::int32_t ClusterIdAt(Coord at) const { return At(at)->GetState<MatchableState>()->clusterId; }

    std::shared_ptr<PieceDefinitions> definitions;
    std::shared_ptr<FormationSettings> settings;
    std::shared_ptr<GameBoardSetupRepository> setup;
    // Null until AddClusterSystem is called. The board holds the system, so this is valid only as
    // long as the board is.
    ClusterSystem* clusters = nullptr;
};

} // namespace ClusterTestSupport
