#include "base/random/SeededRandom.h"
#include "base/reflection/TypeRegistry.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/GameBoardTicker.h"
#include "board/engine/level_data/LevelData.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/loop/Time.h"
#include "tests/support/board/BoardTestHarness.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace GameBoardTest {

namespace {

using namespace BoardEngine;

class IProbe {
public:
    virtual ~IProbe() = default;
};
struct Journal {
    std::vector<std::string> lines;
};
class ProbeSystem : public SystemNoStart, public ITickableSystem, public IDestructorSystem, public IProbe {
public:
    ProbeSystem(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Tick() override { journal_.lines.push_back(name_ + ".Tick"); }
    void OnDestroy() override { journal_.lines.push_back(name_ + ".OnDestroy"); }

protected:
    Journal& journal_;
    std::string name_;
};
class OtherProbe final : public ProbeSystem {
public:
    using ProbeSystem::ProbeSystem;
    void Start() override { journal_.lines.push_back(name_ + ".Start"); }
};
class PlainSystem final : public SystemNoStart {};
// Its interfaces lie elsewhere in the object than a ProbeSystem's.
class LoadingProbe final : public SystemNoStart, public ILevelDataLoadingSystem, public ITickableSystem {
public:
    LoadingProbe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void LoadLevelData(const LevelData&) override { journal_.lines.push_back(name_ + ".Load"); }
    void Tick() override { journal_.lines.push_back(name_ + ".Tick"); }

private:
    Journal& journal_;
    std::string name_;
};

class GameBoardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto assembly = KorvaneModules::ReflectionUtilities::TypeRegistry::Default().Assembly("board.tests");
        assembly.Interface<IProbe>("BoardTests.IProbe");
    }
    void SetUp() override {
        builder.Add("Normal");
        board = BoardTest::MakeBoard(builder.Build(), 2, 2);
    }
    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
    Journal journal;
};

Fibers::Routine Steps(int* counter, int steps) {
    for (int i = 0; i < steps; ++i) {
        ++*counter;
        co_yield nullptr;
    }
}

TEST_F(GameBoardTest, SeedsAndStreams) {
    auto drawn = BoardTest::MakeBoard(builder.Build(), 1, 1, -1,
                                      BoardEnvironment{nullptr, [] { return 1234; }, nullptr});
    EXPECT_EQ(drawn->Seed(), 1234);
    const std::int32_t fresh = BoardTest::MakeBoard(builder.Build(), 1, 1, -1)->Seed();
    EXPECT_GE(fresh, 0) << "without a source a negative seed draws a fresh one";
    EXPECT_EQ(BoardTest::MakeBoard(builder.Build(), 1, 1, 0)->Seed(), 0);

    auto a = board->CreateRandom();
    auto b = board->CreateRandom();
    auto other = BoardTest::MakeBoard(builder.Build(), 1, 1, board->Seed())->CreateRandom();
    for (int i = 0; i < 20; ++i) {
        const auto x = a->Range(0, 1000);
        EXPECT_EQ(x, b->Range(0, 1000));
        EXPECT_EQ(x, other->Range(0, 1000));
    }

    // Boards of different seeds asked in turn each draw their own seed's stream, from its start.
    for (const std::int32_t seed : {7, 99, 7, 0, 2147483646, 99}) {
        auto stream = BoardTest::MakeBoard(builder.Build(), 1, 1, seed)->CreateRandom();
        KorvaneModules::Random::SeededRandom expected(seed);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(stream->Range(-50, 50), expected.Range(-50, 50)) << "seed " << seed;
            EXPECT_EQ(stream->GetNextFloat(), expected.GetNextFloat()) << "seed " << seed;
            EXPECT_EQ(stream->RangeFloat(1.0f, 2.0f), expected.RangeFloat(1.0f, 2.0f)) << "seed " << seed;
        }
    }
}

TEST_F(GameBoardTest, TickCountsRunsSystemsInOrderThenLogicThenOnTicked) {
    board->AddSystem(std::make_shared<ProbeSystem>(journal, "first"));
    board->AddSystem(std::make_shared<OtherProbe>(journal, "second"));
    int steps = 0;
    auto ticked = board->OnTicked().Subscribe([&](IGameBoard* b) {
        journal.lines.push_back("OnTicked " + std::to_string(b->FrameCount()) + " steps " +
                                std::to_string(steps));
    });
    board->RunLogic(Steps(&steps, 3));
    EXPECT_EQ(steps, 1); // ran up to its first yield
    EXPECT_TRUE(board->IsLogicRunning());
    board->Start();
    board->Tick();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"second.Start", "first.Tick", "second.Tick", "OnTicked 1 steps 2"}));
    board->Tick();
    board->Tick();
    EXPECT_FALSE(board->IsLogicRunning());

    board->RunLogic(Steps(&steps, 0));
    EXPECT_FALSE(board->IsLogicRunning()); // ended without yielding
}

TEST_F(GameBoardTest, EmptyBoardStillTicksAndDestroys) {
    int ticked = 0, destroyed = 0;
    auto t = board->OnTicked().Subscribe([&](IGameBoard*) { ++ticked; });
    auto d = board->OnDestroy().Subscribe([&](IGameBoard*) { ++destroyed; });
    board->Tick();
    EXPECT_EQ(board->FrameCount(), 1);
    EXPECT_EQ(ticked, 1);
    board->Destroy();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(GameBoardTest, SystemLookUps) {
    auto* first = board->AddSystem(std::make_shared<ProbeSystem>(journal, "first"));
    auto* second = board->AddSystem(std::make_shared<OtherProbe>(journal, "second"));
    EXPECT_EQ(board->GetSystem<IProbe>(), first);
    EXPECT_EQ(board->FindSystemsImplementing<IProbe>(), (std::vector<IProbe*>{first, second}));
    EXPECT_EQ(board->GetSystemFromClassType<OtherProbe>(), second);
    EXPECT_EQ(board->GetSystemFromClassType<ProbeSystem>(), first);
    EXPECT_EQ(board->GetSystem<PlainSystem>(), nullptr);
    EXPECT_THROW(board->AddSystem(std::make_shared<OtherProbe>(journal, "again")), System::ArgumentException);
    EXPECT_EQ(board->GetSystemFromClassType<OtherProbe>(), second) << "a refused system replaces nothing";
    EXPECT_EQ(board->Systems().size(), 2u);

    try {
        board->GetSystemFromInterfaceType<IProbe>();
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(
            e.what(),
            "No system for interface type: BoardTests.IProbe was registered. Use RegisterSystemByInterface.");
    }
    board->RegisterSystemByInterfaceType<IProbe>(second);
    EXPECT_EQ(board->GetSystemFromInterfaceType<IProbe>(), second);
    EXPECT_THROW(board->RegisterSystemByInterfaceType<IProbe>(first), System::InvalidOperationException);
    EXPECT_THROW(board->RegisterSystemByInterfaceType<PlainSystem>(first), System::InvalidOperationException);
}

// The answers are kept per class: one asked before a matching system arrives is asked afresh
// once systems are added.
TEST_F(GameBoardTest, SystemLookUpsKeptPerClassFollowLaterSystems) {
    EXPECT_EQ(board->GetSystem<IProbe>(), nullptr);
    EXPECT_EQ(board->GetSystem<PlainSystem>(), nullptr);
    auto* plain = board->AddSystem(std::make_shared<PlainSystem>());
    EXPECT_EQ(board->GetSystem<IProbe>(), nullptr);
    EXPECT_EQ(board->GetSystem<PlainSystem>(), plain);
    auto* second = board->AddSystem(std::make_shared<OtherProbe>(journal, "second"));
    EXPECT_EQ(board->GetSystem<IProbe>(), second);
    EXPECT_EQ(board->GetSystem<ProbeSystem>(), second);
    // A later match never displaces the first one in registration order.
    board->AddSystem(std::make_shared<ProbeSystem>(journal, "third"));
    EXPECT_EQ(board->GetSystem<IProbe>(), second);
    EXPECT_EQ(board->GetSystem<const ProbeSystem>(), second);
    EXPECT_EQ(board->GetSystem<ISystem>(), plain);
}

TEST_F(GameBoardTest, DestroyTellsDestructorSystemsThenRaises) {
    board->AddSystem(std::make_shared<ProbeSystem>(journal, "first"));
    auto d = board->OnDestroy().Subscribe([&](IGameBoard*) { journal.lines.push_back("OnDestroy"); });
    board->Destroy();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first.OnDestroy", "OnDestroy"}));
}

// Boards made one after another on a thread with other classes in the same places: each loads,
// ticks and ends exactly its own systems, through the right part of each.
TEST_F(GameBoardTest, EachBoardWalksItsOwnSystemsWhateverTheBoardsBefore) {
    using Lines = std::vector<std::string>;
    const auto play = [&](const std::function<void(GameBoardBase&)>& add) {
        auto made = BoardTest::MakeBoard(builder.Build(), 2, 2);
        add(*made);
        journal.lines.clear();
        made->LoadBoard(LevelData{});
        made->Tick();
        made->Destroy();
        return journal.lines;
    };
    const auto probeThenLoading = [&](GameBoardBase& b) {
        b.AddSystem(std::make_shared<ProbeSystem>(journal, "probe"));
        b.AddSystem(std::make_shared<LoadingProbe>(journal, "loading"));
    };
    const Lines inThatOrder{"loading.Load", "probe.Tick", "loading.Tick", "probe.OnDestroy"};
    EXPECT_EQ(play(probeThenLoading), inThatOrder);
    EXPECT_EQ(play([&](GameBoardBase& b) {
                  b.AddSystem(std::make_shared<LoadingProbe>(journal, "loading"));
                  b.AddSystem(std::make_shared<ProbeSystem>(journal, "probe"));
              }),
              (Lines{"loading.Load", "loading.Tick", "probe.Tick", "probe.OnDestroy"}));
    EXPECT_EQ(play([&](GameBoardBase& b) {
                  b.AddSystem(std::make_shared<PlainSystem>());
                  b.AddSystem(std::make_shared<LoadingProbe>(journal, "loading"));
                  b.AddSystem(std::make_shared<OtherProbe>(journal, "other"));
              }),
              (Lines{"loading.Load", "loading.Tick", "other.Tick", "other.OnDestroy"}));
    EXPECT_EQ(play(probeThenLoading), inThatOrder);
}

// Fillers give a board many systems of distinct classes.
template <int N> class Filler final : public SystemNoStart {};
template <int... N> void AddFillers(GameBoardBase& b, std::integer_sequence<int, N...>) {
    (b.AddSystem(std::make_shared<Filler<N>>()), ...);
}

// The first T of a board by a plain walk, to hold the kept answers against.
template <class T> T* FirstByWalk(const GameBoardBase& b) {
    for (ISystem* system : b.Systems())
        if (auto* t = dynamic_cast<T*>(system)) return t;
    return nullptr;
}

// The systems the look-up tests add, by name.
enum Kind { Plain, Probe, Other, Loading, Fillers130 };
void AddKind(GameBoardBase& b, Journal& journal, Kind kind) {
    switch (kind) {
    case Plain:
        b.AddSystem(std::make_shared<PlainSystem>());
        break;
    case Probe:
        b.AddSystem(std::make_shared<ProbeSystem>(journal, "probe"));
        break;
    case Other:
        b.AddSystem(std::make_shared<OtherProbe>(journal, "other"));
        break;
    case Loading:
        b.AddSystem(std::make_shared<LoadingProbe>(journal, "loading"));
        break;
    case Fillers130:
        AddFillers(b, std::make_integer_sequence<int, 130>{});
        break;
    }
}

// Boards on one thread, one after another and alive at once, with other classes in the places
// where earlier boards found their first systems: each finds exactly its own first ones, also
// after it grows, beyond the places a thread remembers and for types it never holds.
TEST_F(GameBoardTest, EachBoardFindsItsOwnFirstSystemsWhateverTheBoardsBefore) {
    const auto add = [&](GameBoardBase& b, Kind kind) { AddKind(b, journal, kind); };
    const auto askAll = [](const GameBoardBase& b, const std::string& label) {
        SCOPED_TRACE(label);
        EXPECT_EQ(b.GetSystem<IProbe>(), FirstByWalk<IProbe>(b));
        EXPECT_EQ(b.GetSystem<ProbeSystem>(), FirstByWalk<ProbeSystem>(b));
        EXPECT_EQ(b.GetSystem<OtherProbe>(), FirstByWalk<OtherProbe>(b));
        EXPECT_EQ(b.GetSystem<ILevelDataLoadingSystem>(), FirstByWalk<ILevelDataLoadingSystem>(b));
        EXPECT_EQ(b.GetSystem<ITickableSystem>(), FirstByWalk<ITickableSystem>(b));
        EXPECT_EQ(b.GetSystem<IDestructorSystem>(), FirstByWalk<IDestructorSystem>(b));
        EXPECT_EQ(b.GetSystem<PlainSystem>(), FirstByWalk<PlainSystem>(b));
        EXPECT_EQ(b.GetSystem<Filler<129>>(), FirstByWalk<Filler<129>>(b));
    };
    // Asked after every system added, so answers are also kept and renewed while a board grows.
    const auto build = [&](const std::vector<Kind>& kinds, const std::string& label) {
        auto made = BoardTest::MakeBoard(builder.Build(), 2, 2);
        askAll(*made, label + " empty");
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            add(*made, kinds[i]);
            askAll(*made, label + " after " + std::to_string(i + 1));
        }
        return made;
    };
    const std::vector<std::pair<std::string, std::vector<Kind>>> layouts{
        {"probe second", {Plain, Probe, Loading}},
        {"same again", {Plain, Probe, Loading}},
        {"a loader where the probe was", {Plain, Loading, Probe}},
        {"an earlier probe", {Other, Plain, Probe}},
        {"shorter, no probe", {Plain}},
        {"probe beyond the room", {Fillers130, Plain, Probe}},
        {"loader beyond the room", {Fillers130, Plain, Loading, Other}},
        {"fillers after the probe", {Probe, Fillers130}},
        {"probe second once more", {Plain, Probe, Loading}},
    };
    for (const auto& [label, kinds] : layouts)
        build(kinds, label);

    // Two boards at once: each one's leading places changing the thread's memory under the other.
    auto first = build({Plain, Probe}, "first");
    auto second = build({Plain, Loading, Other}, "second");
    askAll(*first, "first again");
    add(*first, Loading);
    askAll(*first, "first grown");
    askAll(*second, "second again");
    EXPECT_EQ(first->GetSystem<IProbe>(), first->GetSystemFromClassType<ProbeSystem>());
    EXPECT_EQ(second->GetSystem<IProbe>(), second->GetSystemFromClassType<OtherProbe>());
    EXPECT_EQ(second->GetSystem<ProbeSystem>(), second->GetSystemFromClassType<OtherProbe>());
}

// Boards registering the classes an earlier board of the thread registered, or leaving them at
// some place: a class already on the board is refused wherever it comes, and each class is found
// by its exact class. Run on a thread of its own, so that its first board sets what is remembered.
TEST_F(GameBoardTest, EachBoardRefusesItsOwnRepeatedClassWhateverTheBoardsBefore) {
    struct Step {
        Kind kind;
        bool refused;
    };
    const auto add = [&](GameBoardBase& b, Kind kind) { AddKind(b, journal, kind); };
    const auto byClass = [](const GameBoardBase& b, const std::string& label) {
        SCOPED_TRACE(label);
        const auto exactly = [&](const std::type_info& type) -> ISystem* {
            for (ISystem* system : b.Systems())
                if (RuntimeType(*system) == std::type_index(type)) return system;
            return nullptr;
        };
        EXPECT_EQ(b.FindSystemByClass(typeid(PlainSystem)), exactly(typeid(PlainSystem)));
        EXPECT_EQ(b.FindSystemByClass(typeid(ProbeSystem)), exactly(typeid(ProbeSystem)));
        EXPECT_EQ(b.FindSystemByClass(typeid(OtherProbe)), exactly(typeid(OtherProbe)));
        EXPECT_EQ(b.FindSystemByClass(typeid(LoadingProbe)), exactly(typeid(LoadingProbe)));
        EXPECT_EQ(b.FindSystemByClass(typeid(ISystem)), nullptr);
    };
    const auto run = [&](GameBoardBase& b, const std::vector<Step>& steps, const std::string& label) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string at = label + ", step " + std::to_string(i + 1);
            const std::size_t before = b.Systems().size();
            if (steps[i].refused) {
                EXPECT_THROW(add(b, steps[i].kind), System::ArgumentException) << at;
                EXPECT_EQ(b.Systems().size(), before) << at;
            } else {
                EXPECT_NO_THROW(add(b, steps[i].kind)) << at;
                EXPECT_EQ(b.Systems().size(), before + 1) << at;
            }
            byClass(b, at);
        }
    };
    const auto fresh = [&] { return BoardTest::MakeBoard(builder.Build(), 2, 2); };
    std::thread([&] {
        const std::vector<std::pair<std::string, std::vector<Step>>> boards{
            {"first", {{Plain, false}, {Probe, false}, {Loading, false}}},
            {"same", {{Plain, false}, {Probe, false}, {Loading, false}, {Plain, true}, {Other, false}}},
            {"longer again",
             {{Plain, false}, {Probe, false}, {Loading, false}, {Other, false}, {Probe, true}}},
            {"repeat where another class was",
             {{Plain, false}, {Probe, false}, {Probe, true}, {Loading, false}}},
            {"another first class", {{Loading, false}, {Probe, false}, {Plain, false}}},
            {"back from another first class, then a repeat",
             {{Plain, false}, {Probe, false}, {Plain, true}, {Other, false}}},
            {"back to the first", {{Plain, false}, {Probe, false}, {Loading, false}, {Loading, true}}},
        };
        for (const auto& [label, steps] : boards) {
            auto b = fresh();
            byClass(*b, label + ", empty");
            run(*b, steps, label);
        }
        // Two boards at once: the second changes the remembered classes under the first, so the
        // first's next class is the remembered one for its place while its places before are not.
        auto first = fresh();
        run(*first, {{Plain, false}, {Probe, false}}, "first of two");
        auto second = fresh();
        run(*second, {{Loading, false}, {Probe, false}, {Plain, false}}, "second of two");
        run(*first, {{Plain, true}, {Loading, false}, {Probe, true}}, "first grown");
        run(*second, {{Other, false}, {Loading, true}}, "second grown");
        // A board that left the remembered classes rewrites them while another still follows
        // them: the follower's next class is the one now remembered for its place, and it holds it.
        auto leaver = fresh();
        run(*leaver, {{Loading, false}, {Plain, false}}, "leaver");
        run(*fresh(), {{Plain, false}, {Probe, false}, {Loading, false}, {Other, false}}, "long");
        auto follower = fresh();
        run(*follower, {{Plain, false}, {Probe, false}}, "follower");
        run(*leaver, {{Probe, false}}, "leaver rewrites");
        run(*follower, {{Probe, true}, {Loading, false}}, "follower after the rewrite");
    }).join();
}

TEST(BoardTimeTest, WaitAndDoUntilSecondsCountFixedSteps) {
    const auto clock = std::make_shared<FixedStepBoardClock>(0.02f);
    Fibers::Fiber zero(BoardTime::Wait(clock, 0));
    zero.Step();
    EXPECT_TRUE(zero.IsTerminated());

    std::vector<float> seen;
    Fibers::Fiber fiber(BoardTime::DoUntilSeconds(clock, 0.05f, [&](float t) { seen.push_back(t); }));
    int steps = 0;
    while (!fiber.IsTerminated() && steps < 10) {
        fiber.Step();
        ++steps;
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 0.0f);
    EXPECT_FLOAT_EQ(seen[1], 0.02f / 0.05f);
    EXPECT_FLOAT_EQ(seen[2], (0.02f + 0.02f) / 0.05f);
}

// The frame-time wait counts as the engine's plain wait does (check, yield, count), on the board's
// clock: nothing for a length of zero or less, otherwise one step per started step length.
TEST(BoardTimeTest, FrameTimeWaitChecksYieldsThenCounts) {
    const auto clock = std::make_shared<FixedStepBoardClock>(0.25f);
    struct Case {
        float seconds;
        int frameSteps;
        int tickSteps;
    };
    for (const Case c : {Case{0.0f, 0, 0}, Case{-1.0f, 0, 0}, Case{0.5f, 2, 2}, Case{0.6f, 3, 3}}) {
        // The steps that end with the wait still going; a fiber takes its first step when it is made.
        auto count = [](Fibers::Routine routine) {
            Fibers::Fiber fiber(std::move(routine));
            int yields = fiber.IsTerminated() ? 0 : 1;
            while (fiber.Step() && yields < 100)
                ++yields;
            return yields;
        };
        EXPECT_EQ(count(BoardTime::WaitFrameTime(clock, c.seconds)), c.frameSteps) << c.seconds;
        EXPECT_EQ(count(BoardTime::Wait(clock, c.seconds)), c.tickSteps) << c.seconds;
    }
}

// A board nobody gave a clock keeps time of its own: the engine loop's step, changed by the console
// or another board's maker, does not reach it, and no two such boards share one.
TEST(BoardTimeTest, ABoardMadeWithoutAClockKeepsItsOwnAtTheDefaultStep) {
    BoardTest::DefinitionsBuilder builder;
    auto first = BoardTest::MakeBoard(builder.Build(), 1, 1);
    auto second = BoardTest::MakeBoard(builder.Build(), 1, 1);
    const float engineStep = Engine::Time::fixedDeltaTime();
    Engine::Time::SetFixedDeltaTime(0.25f);
    const float firstStep = first->Clock()->DeltaTime();
    const float firstFrameStep = first->Clock()->FrameDeltaTime();
    Engine::Time::SetFixedDeltaTime(engineStep);
    EXPECT_FLOAT_EQ(firstStep, Engine::Time::kDefaultFixedDeltaTime);
    EXPECT_FLOAT_EQ(firstFrameStep, Engine::Time::kDefaultFixedDeltaTime);
    EXPECT_NE(first->Clock(), second->Clock());
    EXPECT_EQ(dynamic_cast<const EngineBoardClock*>(first->Clock().get()), nullptr);
}

class FakeRunner final : public IGameBoardTickRunner {
public:
    Engine::Signal<>& OnFixedUpdate() override { return step; }
    Engine::Signal<> step;
};

TEST(GameBoardTickerTest, TicksFromStartUntilDestroyed) {
    BoardTest::DefinitionsBuilder builder;
    auto board = BoardTest::MakeBoard(builder.Build(), 1, 1);
    auto idle = BoardTest::MakeBoard(builder.Build(), 1, 1);
    FakeRunner runner;
    GameBoardTicker ticker(*board, runner);
    GameBoardTicker unused(*idle, runner);
    runner.step.Raise();
    EXPECT_EQ(board->FrameCount(), 0);
    ticker.StartTicking();
    ticker.StartTicking(); // each start adds one tick per step
    runner.step.Raise();
    EXPECT_EQ(board->FrameCount(), 2);
    board->Destroy();
    runner.step.Raise();
    EXPECT_EQ(board->FrameCount(), 2);
    EXPECT_EQ(idle->FrameCount(), 0);
}

} // namespace

} // namespace GameBoardTest
