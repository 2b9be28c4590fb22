// The line and shuffle booster views following the real boosters, the shuffle's arcs, flights to
// a moving object, magic particles, the dynamic-tutorial hints and the colour widget.

#include "board/engine/pieces/IPiece.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/tutorials/DynamicTutorial.h"
#include "board/rules/boosters/BoosterHitLine.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/visuals/boosters/VisualBoosterHitLine.h"
#include "board/visuals/boosters/VisualBoosterShuffle.h"
#include "board/visuals/dynamic_tutorial/VisualDynamicTutorialSystem.h"
#include "board/visuals/effects/NormalMagicParticleEffect.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/shuffle/VisualShuffleSystem.h"
#include "board/visuals/sounds/SoundReactions.h"
#include "board/visuals/sprites/AnimateableColorUIWidget.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/sounds/SoundReactionsFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace BoosterAndEffectViewsTest {
namespace {

using namespace VisualBoardTesting;
using SoundReactionsTesting::RecordingFactory;

// Runs the real booster rules in hand-stepped fibers while the engine draws frames, then compares
// what the spawned views show with the rule state that drives them. The first fixture works on a
// session with live boosters: a test steps the booster's fiber once, draws a frame so the view
// exists, picks that view up from the scene, and then alternates frames and fiber steps until one
// side finishes. The second fixture drives flights, particles, widgets and hints directly by
// stepping the player. Loops that wait for an end carry a frame limit, so a run that never ends
// fails a check instead of hanging.
template <class T> T* RunningView() {
    for (Engine::GameObject* object : Engine::Scene::GetRootGameObjects())
        for (T* view : object->GetComponentsInChildren<T>())
            if (view->IsRunning()) return view;
    return nullptr;
}

// Each test gets its own world and session, settled before any booster runs, so movement seen
// later comes from the booster and not from pieces still dropping into place.
class BoosterViews : public ::testing::Test {
protected:
    BoosterViews() : s(world, "power_pieces_apart", true) {}
    void SetUp() override {
        // A failed ASSERT here skips the test body, so the tests can use the session and the
        // booster system without checking them again.
        ASSERT_TRUE(s.Ready());
        Fibers::FiberCtrl::AttachTo(world.player);
        ASSERT_TRUE(s.Settle());
        boosters = s.board->GetSystem<BoosterSystem>();
        ASSERT_NE(boosters, nullptr);
    }
    void TearDown() override { Fibers::FiberCtrl::Detach(); }
    // The cast gives null both for a null lookup result and for a definition that does not derive
    // from BoosterDefinitionBase, so a null state covers both cases.
    BoosterState* StateOf(const char* id) const {
        auto* definition = dynamic_cast<BoosterDefinitionBase*>(boosters->Registry().TryGetBooster(id));
        return definition != nullptr ? definition->State() : nullptr;
    }

    // The shuffle's pieces fly at the shipped speed.
    VisualBoardWorld world{{"ShuffleSettings"}};
    // Declared after the world because its constructor takes the world, and members are built in
    // declaration order. Destruction runs in reverse, so the session goes first.
    VisualSession s;
    BoosterSystem* boosters = nullptr;
};

TEST_F(BoosterViews, TheRakeStartsAtTheLineOriginAndFollowsTheSweepUntilItIsComplete) {
    // A Manual fiber moves only when the test calls Step, which lets the test place each rule step
    // exactly between two drawn frames.
    Fibers::Fiber run(boosters->CheckAndRunBooster("BoosterClearColumn", Coord(3, 3)),
                      Fibers::FiberBucket::Manual);
    run.Step();
    s.Frame();
    // The view can be looked up only after the first step and frame, since the rake is spawned by
    // the running booster and is not part of the scene beforehand.
    VisualBoosterHitColumn* rake = RunningView<VisualBoosterHitColumn>();
    ASSERT_NE(rake, nullptr) << "the visual board's template spawns the rake";
    BoosterState* state = StateOf("BoosterClearColumn");
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->vertical, nullptr);
    // Copied by value, so the checks below keep the starting origin and speed whatever the booster
    // does with its own state during the sweep.
    const BoosterHitLineState line = *state->vertical;
    s.Frame();
    const Engine::Vector3 start = rake->transform()->localPosition();
    EXPECT_FLOAT_EQ(start.x, static_cast<float>(line.origin.x) + rake->offset.x);
    // The sweep runs along y and may already have begun, so y is allowed two frames of travel,
    // 0.04 times the speed. A column sweep does not change x, which is compared without such
    // slack.
    EXPECT_NEAR(start.y, static_cast<float>(line.origin.y) + rake->offset.y, line.speed * 0.02f * 2.0f);
    EXPECT_NEAR(rake->rotationPivot->localEulerAngles().z, 270.0f, 0.01f);
    EXPECT_EQ(rake->BoardEdge(), Coord(line.origin.x, 0)) << "the column's lowest enabled cell";
    // The edge cell is at y 0, so the rake's target lies 1.5 units below it and the tool runs off
    // the board instead of stopping on the last cell.
    EXPECT_EQ(rake->TargetBoardEdgePosition().y, -1.5f);
    float last = rake->transform()->localPosition().y;
    bool moved = false;
    int frames = 0;
    // 600 frames of 0.02 seconds allow 12 seconds of play. A sweep that never completes leaves the
    // loop here and fails the termination check below.
    while (!run.IsTerminated() && frames < 600) {
        s.Frame();
        run.Step();
        ++frames;
        const float y = rake->transform()->localPosition().y;
        // Only frames in which the rake went down are measured, because it may stand still before
        // or after the sweep. The moved flag keeps the test from passing when no frame was
        // measured at all.
        if (y < last) {
            moved = true;
            // One frame of travel is the speed times 0.02 seconds; at a speed of 10, for example,
            // the rake has to drop 0.2 units in the frame.
            EXPECT_NEAR(last - y, line.speed * 0.02f, 1e-3f) << "at the sweep's speed, by frame time";
        }
        last = y;
    }
    ASSERT_TRUE(run.IsTerminated());
    EXPECT_TRUE(moved);
    EXPECT_TRUE(rake->TrailStarted());
    // The view learns of the completion while frames are drawn, so it gets a few more after the
    // fiber has ended.
    for (int i = 0; i < 3; ++i)
        s.Frame();
    EXPECT_FALSE(rake->IsRunning()) << "the view stops on the line's completion";
    EXPECT_FALSE(rake->spine->gameObject()->activeSelf()) << "the tool's picture is hidden after the run";
}

// The row counterpart of the rake test: here y stays fixed at the origin's row plus the offset
// while x grows.
TEST_F(BoosterViews, TheMowerDrivesAlongTheRowFromItsOrigin) {
    Fibers::Fiber run(boosters->CheckAndRunBooster("BoosterClearRow", Coord(3, 3)),
                      Fibers::FiberBucket::Manual);
    run.Step();
    s.Frame();
    VisualBoosterHitRow* mower = RunningView<VisualBoosterHitRow>();
    ASSERT_NE(mower, nullptr);
    // A copy again, since the origin is still needed after the booster has terminated.
    const BoosterHitLineState line = *StateOf("BoosterClearRow")->horizontal;
    s.Frame();
    EXPECT_FLOAT_EQ(mower->transform()->localPosition().y,
                    static_cast<float>(line.origin.y) + mower->offset.y);
    // The sweep goes towards larger x, so the edge is the cell at x 6 on the origin's own row.
    EXPECT_EQ(mower->BoardEdge(), Coord(6, line.origin.y));
    EXPECT_TRUE(mower->lawnMowerAnimator->GetBool(VisualBoosterHitRow::IsDrivingParameter));
    int frames = 0;
    while (!run.IsTerminated() && frames < 600) {
        s.Frame();
        run.Step();
        ++frames;
    }
    ASSERT_TRUE(run.IsTerminated());
    // The mower needs one more frame after the rules finish before it reports that it has stopped.
    s.Frame();
    EXPECT_GT(mower->transform()->localPosition().x, static_cast<float>(line.origin.x));
    EXPECT_FALSE(mower->IsRunning());
}

TEST_F(BoosterViews, TheShuffleWheelPlaysItsFourTimedSoundsAndEndsWithItsAnimation) {
    auto factory = std::make_shared<RecordingFactory>();
    // The recording factory has to be in place before the booster starts, or the wheel's sounds
    // would go to the factory injected earlier.
    s.root->GetComponent<SoundEffectSystem>()->InjectDependencies(factory);
    Fibers::Fiber run(boosters->CheckAndRunBooster("BoosterShuffle", Coord(0, 0)),
                      Fibers::FiberBucket::Manual);
    run.Step();
    s.Frame();
    VisualBoosterShuffle* wheel = RunningView<VisualBoosterShuffle>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_NE(wheel->transform()->parent(), s.visualBoard->transform())
        << "under the board's parent while it plays";
    // The recorder knows a sound by its audio object, and those are read from the wheel, so names
    // can be given only once it has spawned. What played during the spawn came before this point,
    // which is why the expected list starts with the spin.
    factory->names[wheel->openWheelAudio.get()] = "open";
    factory->names[wheel->spinWheelAudio.get()] = "spin";
    factory->names[wheel->shufflePiecesAudio.get()] = "pieces";
    factory->names[wheel->closeWheelAudio.get()] = "close";
    int frames = 0;
    // The wait is on the view and not on the fiber, because the wheel's own animation decides when
    // it ends.
    while (wheel->IsRunning() && frames < 400) {
        s.Frame();
        run.Step();
        ++frames;
    }
    ASSERT_FALSE(wheel->IsRunning());
    EXPECT_EQ(factory->played, (std::vector<std::string>{"spin", "pieces", "close"}))
        << "the two opening plays came in the spawn's first step";
    // With 0.02 seconds a frame, 1.6 seconds is 80 frames, and the tolerance accepts roughly 75 to
    // 85. The frame that spawned the wheel is not in the count.
    EXPECT_NEAR(frames * 0.02f, 1.6f, 0.1f);
    EXPECT_EQ(wheel->fadeBackground->Alpha(), 0.0f);
    // While playing, the wheel hung under another parent; at the end it has to be back under the
    // visual board.
    EXPECT_EQ(wheel->transform()->parent(), s.visualBoard->transform());
}

// Mid-fade the darkening lies over the whole screen: each of its four corners comes out darker
// than the same places before the shuffle.
TEST_F(BoosterViews, TheShuffleDarkensTheWholeScreenWhileItPlays) {
    // The last argument 0 keeps a video driver already chosen in the environment and sets the
    // offscreen one only when there is none.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    // The error text is captured by reference, so the skip message below can report why rendering
    // failed.
    const auto render = [&error] {
        return Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), ScreenSize, ScreenSize,
                                                         error);
    };
    // Taken before the booster starts, so it shows the undarkened screen the later picture is
    // measured against.
    const auto before = render();
    // A machine that cannot render offscreen skips the test, because without a picture nothing can
    // be said about the darkening.
    if (!before) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    Fibers::Fiber run(boosters->CheckAndRunBooster("BoosterShuffle", Coord(0, 0)),
                      Fibers::FiberBucket::Manual);
    run.Step();
    s.Frame();
    VisualBoosterShuffle* wheel = RunningView<VisualBoosterShuffle>();
    ASSERT_NE(wheel, nullptr);
    // Steps on until the fade is strong enough to measure. The limit of 200 frames ends the wait
    // if the alpha never gets to 0.45, and the ASSERT after the loop then reports it.
    for (int frame = 0; frame < 200 && wheel->fadeBackground->Alpha() < 0.45f; ++frame) {
        s.Frame();
        run.Step();
    }
    ASSERT_GE(wheel->fadeBackground->Alpha(), 0.45f);
    const auto during = render();
    ASSERT_NE(during, nullptr);
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // The picture is kept under the working directory so that a failed comparison can be looked
    // at; the checks below use the image in memory.
    std::ofstream(artefacts / "shuffle_darkening.png", std::ios::binary) << during->EncodeToPNG();
    const auto brightness = [](const Engine::Texture2D& image, int x, int y) {
        const Engine::Color32 p = image.GetPixel32(x, y);
        return p.r + p.g + p.b;
    };
    // The samples sit three pixels in from the borders, at 3 and at ScreenSize - 4 on both axes,
    // which gives one sample near each corner.
    constexpr int Edge = 3;
    constexpr int Far = ScreenSize - 1 - Edge;
    const std::pair<int, int> places[] = {{Edge, Edge}, {Far, Edge}, {Edge, Far}, {Far, Far}};
    // A corner must lose more than an eighth of its brightness: a sum of 400 before has to fall
    // below 350. A corner that was black to begin with would fail, since 0 is not below 0.
    for (const auto& [x, y] : places)
        EXPECT_LT(brightness(*during, x, y), brightness(*before, x, y) * 7 / 8) << "at " << x << ", " << y;
}

TEST_F(BoosterViews, ShuffledPiecesFlyOnArcsAndGetTheirScaleBackAtTheEnd) {
    auto* system = s.root->GetComponent<VisualShuffleSystem>();
    ASSERT_NE(system, nullptr);
    auto* shuffle = s.board->GetSystem<BlastShuffleSystem>();
    ASSERT_NE(shuffle, nullptr);
    // Counts how often the destinations are worked out; one shuffle must do this exactly once.
    int calculated = 0;
    const Engine::Subscription counted =
        shuffle->CalculatedShuffleDestinations.Subscribe([&calculated] { ++calculated; });
    Fibers::Fiber run(boosters->CheckAndRunBooster("BoosterShuffle", Coord(0, 0)),
                      Fibers::FiberBucket::Manual);
    run.Step();
    std::size_t flying = 0;
    int frames = 0;
    while (!run.IsTerminated() && frames < 600) {
        s.Frame();
        run.Step();
        // The highest count is kept because the number is back at zero by the end, so the final
        // value alone could not show that any piece flew.
        flying = std::max(flying, system->ShufflingCount());
        ++frames;
    }
    ASSERT_TRUE(run.IsTerminated());
    // Flights may outlast the booster's fiber, so up to 60 further frames let the last pieces land
    // before the count and scales are checked.
    for (int i = 0; i < 60 && system->ShufflingCount() > 0; ++i)
        s.Frame();
    ASSERT_EQ(calculated, 1);
    EXPECT_GT(flying, 0u) << "the shuffle flew the board's pieces";
    EXPECT_EQ(system->ShufflingCount(), 0u);
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces())
        if (view->Piece()->Definition().Id() == "n")
            EXPECT_EQ(view->transform()->localScale(), system->BaseScale());
}

// Checks the curve alone, without a board. At weight 1 a move of two units passes 1.5 units beside
// the straight line at its midpoint. Sideways moves bulge up in both directions, an upward move
// bulges to the right and a downward one to the left.
TEST(VisualShuffleArc, MovesBulgeUpwardsSidewaysAndToTheRightGoingUp) {
    VisualShuffleSystem system;
    system.bezierWeight = 1.0f;
    const struct {
        Engine::Vector3 from, to, middle;
    } cases[] = {{{0, 0, 0}, {2, 0, 0}, {1.0f, 1.5f, 0}},
                 {{2, 0, 0}, {0, 0, 0}, {1.0f, 1.5f, 0}},
                 {{0, 0, 0}, {0, 2, 0}, {1.5f, 1.0f, 0}},
                 {{0, 2, 0}, {0, 0, 0}, {-1.5f, 1.0f, 0}}};
    for (const auto& c : cases) {
        const Engine::Vector3 p = system.ArcPoint(c.from, c.to, 0.5f);
        EXPECT_NEAR(p.x, c.middle.x, 1e-5f);
        EXPECT_NEAR(p.y, c.middle.y, 1e-5f);
        // At progress 0 the arc must give exactly the start, or a piece would jump when its flight
        // begins.
        EXPECT_EQ(system.ArcPoint(c.from, c.to, 0.0f), c.from);
    }
    system.baseOffSet = 1.0f;
    system.perXValue = 0.5f;
    system.perYValue = 0.25f;
    // The offset is the negated sum of the base and the weighted coordinates: 1 + 0.5 * 2 + 0.25 *
    // 4 = 3, so cell (2, 4) gets -3.
    EXPECT_FLOAT_EQ(system.CalculateOffset(Coord(2, 4)), -3.0f);
    // A piece counts as in front from 0.2 to 0.93 of its flight; 0.2 and 0.93 themselves are
    // inside, while 0.19 and 0.94 are already out.
    EXPECT_TRUE(system.IsInFront(0.2f));
    EXPECT_TRUE(system.IsInFront(0.93f));
    EXPECT_FALSE(system.IsInFront(0.19f));
    EXPECT_FALSE(system.IsInFront(0.94f));
}

TEST(ShuffleDepthOffset, ClimbsBackOverTheLastStretchButNeverAboveHalfAUnit) {
    // Both providers hold the address of this one state, so a single change of the progress below
    // moves them together.
    ShuffleBusyState busy(Coord(0, 0), Coord(1, 0));
    // The last argument chooses the behaviour: true keeps the offset to the end, false lets it
    // climb back towards zero.
    ShuffleDepthOffsetProvider kept(-2.0f, &busy, true);
    ShuffleDepthOffsetProvider closing(-2.0f, &busy, false);
    // Progress is fed in rising order, as in a real flight. From an offset of -2, halfway through
    // the last stretch at 0.9825 gives -1, and the end would give 0 without the limit.
    for (float p : {0.5f, 0.965f, 0.9825f, 1.0f}) {
        busy.positionNormalized = p;
        kept.Step();
        closing.Step();
    }
    EXPECT_EQ(kept.GetOffset(), -2.0f);
    // Half the last stretch climbs by one unit; the rest stops at -0.5.
    EXPECT_FLOAT_EQ(closing.GetOffset(), -0.5f);
}

// Keeps a list of the loose scene objects a test makes, so they do not stay behind in the scene
// for the next test.
class FlightAndWidgets : public ::testing::Test {
protected:
    FlightAndWidgets() : s(world, "play_6x6", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        Fibers::FiberCtrl::AttachTo(world.player);
    }
    void TearDown() override {
        // Entries must still be alive at this point, so a test that destroys one of its objects
        // itself has to take it off the list.
        for (Engine::GameObject* object : made)
            Engine::Object::DestroyImmediate(object);
        Fibers::FiberCtrl::Detach();
    }
    Engine::GameObject* Make(const char* name) {
        made.push_back(Engine::GameObject::Create(name));
        return made.back();
    }

    VisualBoardWorld world;
    VisualSession s;
    std::vector<Engine::GameObject*> made;
};

TEST_F(FlightAndWidgets, APerUnitFlightAddsItsDistanceToItsDuration) {
    FlyingObjectConfiguration configuration;
    configuration.moveDuration = 0.5f;
    configuration.moveDurationIsPerUnit = true;
    // The distance is added and not multiplied: 0.5 seconds plus 2 units gives 2.5, where a
    // product would give 1. With the flag off the distance has no effect.
    EXPECT_FLOAT_EQ(FlyingObjectToObject::GetMoveDuration(configuration, {0, 0, 0}, {0, 2, 0}), 2.5f);
    configuration.moveDurationIsPerUnit = false;
    EXPECT_FLOAT_EQ(FlyingObjectToObject::GetMoveDuration(configuration, {0, 0, 0}, {0, 2, 0}), 0.5f);
}

TEST_F(FlightAndWidgets, AFlightWhoseTargetVanishesStopsWhereItIsButLastsItsDuration) {
    Engine::GameObject* target = Make("target");
    target->transform()->SetPosition({4, 0, 0});
    auto* flyer = Make("flyer")->AddComponent<FlyingObjectToObject>();
    flyer->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    auto configuration = std::make_shared<FlyingObjectConfiguration>();
    configuration->moveDuration = 0.4f;
    // The curve runs from 0 to 1 and scales the flyer's own 0.5, so the object starts at nothing
    // and reaches its set size at the end.
    configuration->scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int landed = 0;
    flyer->Initialize({0, 0, 0}, target->transform(), nullptr, configuration,
                      [&landed](FlyingObjectToObject&) { ++landed; });
    // Five steps are 0.1 of the 0.4 seconds, enough to be on the way but far from landing when the
    // target goes.
    for (int i = 0; i < 5; ++i)
        world.player.Step(0.02);
    const Engine::Vector3 stopped = flyer->transform()->position();
    EXPECT_GT(stopped.x, 0.0f);
    EXPECT_LT(flyer->transform()->localScale().x, 0.5f) << "growing from nothing";
    Engine::Object::DestroyImmediate(target);
    // The target was made first, so it is the first entry; without this TearDown would destroy it
    // a second time.
    made.erase(made.begin());
    // Starts at the five steps already flown, so the total can be compared with the whole
    // duration.
    int frames = 5;
    while (flyer->IsFlying() && frames < 100) {
        world.player.Step(0.02);
        ++frames;
    }
    // The landing callback still comes, and only once, so whoever waits for the flight is not left
    // waiting when the target disappears.
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(frames * 0.02f, 0.4f, 0.05f);
    EXPECT_EQ(flyer->transform()->position(), stopped);
    EXPECT_EQ(flyer->transform()->localScale(), Engine::Vector3(0.5f, 0.5f, 1.0f));
}

TEST_F(FlightAndWidgets, MagicParticlesTakeThePieceColourAndStopWhenThePieceLeaves) {
    VisualPiece* view = s.visualBoard->IterateVisualPieces().front();
    IPiece* piece = view->Piece();
    Engine::GameObject* object = Make("magic");
    auto* effect = object->AddComponent<NormalMagicParticleEffect>();
    Engine::GameObject* sparkles = Engine::GameObject::Create("sparkles", object->transform());
    auto* first = sparkles->AddComponent<Engine::ParticleSystem>();
    auto* second = sparkles->AddComponent<Engine::ParticleSystem>();
    effect->particles = std::vector<Engine::Ref<Engine::ParticleSystem>>{first, second};
    effect->particleColors = {{MatchColors::Red, Engine::Color(1.0f, 0.0f, 0.0f, 0.8f)}};
    // One alpha for two particle systems: the first takes 0.3 in place of the colour's 0.8, the
    // second has no entry and keeps 0.8.
    effect->particleAlphas = std::vector<float>{0.3f};
    effect->Initialize(MatchColors::Red, piece, view->transform());
    effect->StartEffect(nullptr, false, {});
    EXPECT_EQ(first->main().startColor.color, Engine::Color(1.0f, 0.0f, 0.0f, 0.3f));
    EXPECT_EQ(second->main().startColor.color, Engine::Color(1.0f, 0.0f, 0.0f, 0.8f))
        << "past the alphas, the colour's own";
    EXPECT_TRUE(first->isPlaying());
    view->transform()->SetLocalPosition({3.0f, 2.0f, 7.0f});
    world.player.Step(0.02);
    EXPECT_EQ(object->transform()->localPosition().x, 3.0f) << "following the shaking view";
    // Only the event is raised and the piece stays on the board. The particles stop at once, while
    // the effect itself ends with the next player step.
    piece->Removed().Raise();
    EXPECT_TRUE(effect->PieceRemoved());
    EXPECT_FALSE(first->isPlaying());
    world.player.Step(0.02);
    EXPECT_FALSE(effect->IsRunning());
    // Blue has no entry in the colour table, and the effect is also initialized here without a
    // piece or a view to follow.
    effect->Initialize(MatchColors::Blue, nullptr, nullptr);
    EXPECT_EQ(effect->ChosenColor(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) << "no entry: white";
}

TEST_F(FlightAndWidgets, TheColourWidgetPassesOnlyRealChanges) {
    Engine::GameObject* object = Make("widget");
    object->AddComponent<Engine::SpriteRenderer>();
    auto* sprite = object->AddComponent<VisualSprite>();
    sprite->SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto* widget = object->AddComponent<AnimateableColorUIWidget>();
    widget->widget = sprite;
    // The sprite's colour differs from this one and is still left alone, so the widget compares
    // with the last value it knew and not with what the sprite shows.
    widget->color = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    widget->UpdateColor();
    EXPECT_EQ(sprite->Color(), Engine::Color(0.2f, 0.4f, 0.6f, 1.0f))
        << "transparent black counts as unchanged";
    // The smallest difference that counts lies just above this: 0.000009 in one channel is
    // ignored, 0.00001 is passed on.
    widget->color = Engine::Color(0.0f, 0.0f, 0.000009f, 0.0f);
    widget->UpdateColor();
    EXPECT_EQ(sprite->Color(), Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    widget->color = Engine::Color(0.0f, 0.0f, 0.00001f, 0.0f);
    widget->UpdateColor();
    EXPECT_EQ(sprite->Color(), Engine::Color(0.0f, 0.0f, 0.00001f, 0.0f));
    widget->color = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    // UpdateColor is not called here; the player step alone has to carry the new colour to the
    // sprite.
    world.player.Step(0.02);
    EXPECT_EQ(sprite->Color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)) << "after the frame's animations";
}

// A hint view that takes a fixed number of steps to show and to hide.
class StepsHint final : public IDynamicTutorialVisuals {
public:
    Fibers::Routine Show(const DynamicTutorialData&, VisualBoard&) override {
        ++shows;
        for (int i = 0; i < 3; ++i)
            co_yield nullptr;
        // Reached only after three yields, so for a few steps the hint has been started but is not
        // yet shown.
        shown = true;
    }
    Fibers::Routine Hide() override {
        hiding = true;
        for (int i = 0; i < 5; ++i)
            co_yield nullptr;
        hiding = false;
        ++hides;
    }
    int shows = 0;
    int hides = 0;
    bool shown = false;
    bool hiding = false;
};

TEST_F(FlightAndWidgets, AHintWaitsForAPressAfterItIsShownThenFadesWhileTheLevelGoesOn) {
    auto* system = s.root->GetComponent<VisualDynamicTutorialSystem>();
    ASSERT_NE(system, nullptr);
    const DynamicTutorialData data(nullptr, {});
    // Handled before any hint view is injected: the routine must end in its first step, or a level
    // without hint visuals would wait forever.
    Fibers::Fiber withoutView(system->Handle(data), Fibers::FiberBucket::Manual);
    withoutView.Step();
    EXPECT_TRUE(withoutView.IsTerminated()) << "no hint view: skipped with an error";
    StepsHint hint;
    system->InjectVisuals(&hint);
    Fibers::Fiber handle(system->Handle(data), Fibers::FiberBucket::Manual);
    // The button state is queued first, the player step makes it current, and only then does the
    // handler run, so it sees the press in the same round.
    const auto step = [&](bool press) {
        Engine::Input::QueueMouseButton(0, press);
        world.player.Step(0.02);
        handle.Step();
    };
    step(true);
    step(false);
    step(false);
    EXPECT_FALSE(handle.IsTerminated()) << "a press during the show is not counted";
    // Three more rounds bring the show to its end. With no press in them, the handler must go on
    // waiting.
    for (int i = 0; i < 3; ++i)
        step(false);
    EXPECT_TRUE(hint.shown);
    EXPECT_FALSE(handle.IsTerminated());
    // This press comes after the show. It ends the handler at once, while the fade has only begun
    // and goes on without holding up the caller.
    step(true);
    EXPECT_TRUE(handle.IsTerminated());
    EXPECT_TRUE(system->IsHiding());
    // One round of the fade, which needs more than five, so it is still under way when the second
    // hint starts.
    step(false);
    Fibers::Fiber second(system->Handle(data), Fibers::FiberBucket::Manual);
    second.Step();
    EXPECT_FALSE(system->IsHiding()) << "a new hint cuts the fading one short";
    EXPECT_EQ(hint.shows, 2);
    // The first fade was dropped before its last line, so no Hide has been counted as finished.
    EXPECT_EQ(hint.hides, 0);
}

} // namespace
} // namespace BoosterAndEffectViewsTest
