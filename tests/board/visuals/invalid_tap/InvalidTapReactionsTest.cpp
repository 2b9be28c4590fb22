/*
 * Runs the reactions to refused taps on a real piece's view and checks what they do to transforms,
 * skeletons and effects. The fixture takes a coloured piece, strips its hit points and hangs a
 * pivot under it at a known place; Run then steps a reaction's routine frame by frame. Effects
 * shown on the way are noted in one shared log, so a test that counts them per case clears it
 * first. Reactions that move something must put it back both when they end and when their fiber is
 * terminated.
 */
#include "board/visuals/invalid_tap/InvalidTapReactions.h"

#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualPiece.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace InvalidTapReactionsTest {
namespace {

using namespace VisualBoardTesting;
using Engine::Vector3;

struct Spawned {
    Vector3 at;
    EffectParameters parameters;
};
// A single list serves all the effects because the tests hold only the template, not the instances
// shown. It outlives each test, so the fixture's constructor empties it.
std::vector<Spawned>& SpawnLog() {
    static std::vector<Spawned> log;
    return log;
}

// Records where it was shown and with what.
class RecordingEffect final : public BoardEffect {
public:
    // Declaring the copy constructor below removes the implicit default one, which AddComponent
    // still needs for the template.
    RecordingEffect() = default;
    RecordingEffect(const RecordingEffect& other) : BoardEffect(other) {}

protected:
    void Started(const EffectParameters& parameters) override {
        SpawnLog().push_back({transform()->localPosition(), parameters});
    }
    // Ends at once: what the tests want is already noted when the effect starts.
    Fibers::Routine AnimationLogic(const EffectParameters&) override { co_return; }
};

// A 1 s tap animation that turns the root bone.
constexpr const char* kTapSkeleton = R"({
  "bones": [ {"name": "root"} ],
  "animations": { "tap": { "duration": 1.0,
                           "bones": { "root": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90} ] } } } }
})";

constexpr float FrameTime = 0.1f;

// Maps angles above 180 to negative ones, so 350 reads as -10 and wobbles to either side can be
// compared by size.
float ZAngle(const Engine::Transform& t) {
    float z = t.localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

class InvalidTapReactionsTest : public ::testing::Test {
protected:
    InvalidTapReactionsTest() {
        SpawnLog().clear();
        Engine::ComponentTypes::Register<RecordingEffect>("RecordingEffect");
        // The template has to be registered before the Load below can find it by this name.
        Engine::ObjectTemplates::Register(
            "Effects/TapRecorder", [](Engine::GameObject& root) { root.AddComponent<RecordingEffect>(); });
        effect = Engine::ObjectTemplates::Load("Effects/TapRecorder");
        // A coloured piece, without hit points until a test gives it some.
        for (VisualPiece* candidate : session.visualBoard->IterateVisualPieces()) {
            if (candidate->Piece()->GetState<ColorableState>() != nullptr) {
                view = candidate;
                break;
            }
        }
        // Throws because the fatal assertions of the test library cannot be used in a constructor.
        if (view == nullptr) throw std::runtime_error("the level has no coloured piece");
        view->Piece()->States().RemoveState<HealthState>();
        // The expected effect positions build on these numbers: the pivot's offset puts it at
        // (3.25, 4.5) in the view's parent space, with a depth of 0.5 + 0.1 = 0.6.
        view->transform()->SetLocalPosition({3.0f, 4.0f, 0.5f});
        pivotObject = Engine::GameObject::Create("Pivot");
        pivotObject->transform()->SetParent(view->transform(), false);
        pivotObject->transform()->SetLocalPosition({0.25f, 0.5f, 0.1f});
    }
    // The destructor's body runs before the members go, so the pivot is destroyed while the
    // session and the world still exist.
    ~InvalidTapReactionsTest() override { Engine::Object::DestroyImmediate(pivotObject); }

    // Steps the reaction; `onFrame` sees each frame after its step. Returns the frames it ran.
    int Run(ICustomInvalidInputVisuals& reaction, int limit = 100,
            const std::function<void(int)>& onFrame = nullptr) {
        // The routine is stepped before time moves, so its first frame sees no elapsed time. The
        // step on which it ends is not counted: 0 means that it ended at once. Reaching `limit`
        // leaves it suspended in `fiber`, which the tests use to cut a reaction in the middle with
        // Terminate.
        fiber.Start(reaction.RunCustomVisuals(view, session.visualBoard));
        int frames = 0;
        while (frames < limit && fiber.Step()) {
            if (onFrame) onFrame(frames);
            world.player.Step(FrameTime);
            ++frames;
        }
        return frames;
    }
    // The piece owns the new state; the reference is good for as long as the state stays on the
    // piece.
    HealthState& GiveHealth(std::int32_t hitPoints) {
        auto* health = view->Piece()->States().AddState(std::make_shared<HealthState>());
        health->SetHitPoints(hitPoints);
        return *health;
    }
    Engine::Transform& Own() const { return *view->transform(); }
    Engine::Transform& Pivot() const { return *pivotObject->transform(); }

    VisualBoardWorld world;
    VisualSession session{world, "good_9x9", true};
    const Engine::GameObject* effect = nullptr;
    VisualPiece* view = nullptr;
    Engine::GameObject* pivotObject = nullptr;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(InvalidTapReactionsTest, ShakesWobbleTheirTransformByTheCurveAndPutItBack) {
    const Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    auto* large = view->gameObject()->AddComponent<LargePiecesInputShake>();
    large->shakePivot = pivotObject->transform();
    large->maxAngle = 20.0f;
    large->wobbleCurve = curve;
    auto* small = view->gameObject()->AddComponent<SmallPiecesInputShake>();
    small->maxAngle = 20.0f;
    small->duration = 0.5f;
    small->wobbleCurve = curve;
    auto* perHp = view->gameObject()->AddComponent<CustomPerHpInputShake>();
    // The piece has no health state here, and the case below expects 20 degrees, so the entry for
    // one hit point must be taken and not the first in the list with its 90.
    perHp->hpShakes = {{2, 90.0f, 1.0f, curve}, {1, 20.0f, 1.0f, curve}};
    // Each case names the transform that must turn and the one that must stay still: the large
    // shake turns its pivot, the other two the view itself.
    const struct {
        const char* name;
        ICustomInvalidInputVisuals* reaction;
        Engine::Transform* turned;
        Engine::Transform* still;
        float playedSeconds;
    } cases[] = {{"large", large, &Pivot(), &Own(), 1.0f},
                 {"small", small, &Own(), &Pivot(), 0.5f},
                 {"per hp, no health state", perHp, &Own(), &Pivot(), 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> angles;
        const int frames = Run(*c.reaction, 100, [&](int) {
            angles.push_back(ZAngle(*c.turned));
            EXPECT_EQ(c.still->localRotation(), Engine::Quaternion::identity);
        });
        // Linear: one frame's time turns it by its share of the full angle, which it reaches.
        ASSERT_GE(angles.size(), 4u);
        // One frame turns the large shake by 20 * 0.1 / 1 = 2 degrees, and the small one, with
        // half the time, by 4.
        EXPECT_NEAR(angles[3] - angles[2], 20.0f * FrameTime / c.playedSeconds, 0.05f);
        // Its last frame, at the full angle, is the one that ends it and puts it back.
        const float largest = *std::max_element(angles.begin(), angles.end());
        EXPECT_LE(largest, 20.0f + 0.05f);
        // The last angle seen may be one frame short of the full 20 degrees: at least 18 for the
        // large shake and 16 for the small one.
        EXPECT_GE(largest, 20.0f * (1.0f - FrameTime / c.playedSeconds) - 0.05f);
        EXPECT_NEAR(frames * FrameTime, c.playedSeconds, FrameTime + 1e-4f);
        EXPECT_EQ(c.turned->localRotation(), Engine::Quaternion::identity);

        // Three frames leave each shake under way, as the shortest lasts five. Terminating it then
        // must restore the rotation just as the normal end does.
        Run(*c.reaction, 3);
        EXPECT_NE(c.turned->localRotation(), Engine::Quaternion::identity);
        fiber.Terminate();
        EXPECT_EQ(c.turned->localRotation(), Engine::Quaternion::identity);
    }
}

TEST_F(InvalidTapReactionsTest, ThePerHpShakeTakesTheEntryOfTheCurrentHitPoints) {
    auto* shake = view->gameObject()->AddComponent<CustomPerHpInputShake>();
    const Engine::AnimationCurve full = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // Three hit points appear twice, and the first entry has to win: 30 degrees, not 70. Two has
    // no entry. The constant curve holds the full angle, so the last angle seen is the entry's
    // own.
    shake->hpShakes = {{3, 30.0f, 1.0f, full}, {1, 10.0f, 1.0f, full}, {3, 70.0f, 1.0f, full}};
    shake->clickEffect = effect;
    HealthState& health = GiveHealth(3);
    const struct {
        std::int32_t hitPoints;
        float angle;
        bool wobbles;
    } cases[] = {{3, 30.0f, true}, {1, 10.0f, true}, {2, 0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitPoints);
        health.SetHitPoints(c.hitPoints);
        SpawnLog().clear();
        std::vector<float> angles;
        const int frames = Run(*shake, 100, [&](int) { angles.push_back(ZAngle(Own())); });
        if (c.wobbles) {
            ASSERT_FALSE(angles.empty());
            EXPECT_NEAR(angles.back(), c.angle, 0.05f);
        } else {
            // Without a matching entry the reaction ends on its first step.
            EXPECT_EQ(frames, 0);
        }
        // The click effect plays whether or not an entry matches.
        ASSERT_EQ(SpawnLog().size(), 1u);
        // The effect takes the view's x and y, but at depth -1 instead of the view's 0.5.
        EXPECT_EQ(SpawnLog()[0].at, Vector3(3.0f, 4.0f, -1.0f));
        EXPECT_TRUE(SpawnLog()[0].parameters.empty());
    }
}

TEST_F(InvalidTapReactionsTest, ClickEffectsStandInFrontOfWhatTheyShake) {
    auto* large = view->gameObject()->AddComponent<LargePiecesInputShake>();
    large->shakePivot = pivotObject->transform();
    large->clickEffect = effect;
    large->wobbleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f);
    // This shake sits on the pivot object, so its effect is expected at the pivot's own local
    // position, without the view's offset.
    auto* small = pivotObject->AddComponent<SmallPiecesInputShake>();
    small->clickEffect = effect;
    small->wobbleCurve = large->wobbleCurve;
    // The depths fit the lesser of -1 and one unit in front of the shaken transform. With the view
    // at 0.5 the pivot is at 0.6 and -1 wins; with the view at -2 it is at -1.9, which gives -2.9.
    // The small shake sees its local 0.1, so -1 wins again.
    const struct {
        ICustomInvalidInputVisuals* reaction;
        Vector3 viewAt;
        Vector3 expected;
    } cases[] = {{large, {3.0f, 4.0f, 0.5f}, {3.25f, 4.5f, -1.0f}},
                 {large, {3.0f, 4.0f, -2.0f}, {3.25f, 4.5f, -2.9f}},
                 {small, {3.0f, 4.0f, -2.0f}, {0.25f, 0.5f, -1.0f}}};
    for (const auto& c : cases) {
        SpawnLog().clear();
        view->transform()->SetLocalPosition(c.viewAt);
        Run(*c.reaction);
        ASSERT_EQ(SpawnLog().size(), 1u);
        EXPECT_NEAR(SpawnLog()[0].at.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(SpawnLog()[0].at.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(SpawnLog()[0].at.z, c.expected.z, 1e-5f);
    }
}

TEST_F(InvalidTapReactionsTest, TheSqueezeFollowsItsCurvesAndGivesTheScaleBack) {
    auto* squeeze = view->gameObject()->AddComponent<CustomInputSqueeze>();
    squeeze->pivot = pivotObject->transform();
    // The curves run from 0 to 1 and are stretched over `duration`, so 0.5 s plays each of them in
    // full.
    squeeze->xCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
    squeeze->yCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    squeeze->duration = 0.5f;
    // A starting scale other than one shows that the curves multiply the scale instead of
    // replacing it.
    Pivot().SetLocalScale({2.0f, 2.0f, 1.0f});
    std::vector<Vector3> scales;
    const int frames = Run(*squeeze, 100, [&](int) { scales.push_back(Pivot().localScale()); });
    EXPECT_EQ(frames, 5);
    ASSERT_EQ(scales.size(), 5u);
    // The third frame is at 0.2 s of 0.5 s, or 0.4 along the curves: x is 2 * 0.8 = 1.6 and y is 2
    // * 1.8 = 3.6, while z is left alone.
    EXPECT_NEAR(scales[2].x, 2.0f * (1.0f - 0.5f * 0.4f), 1e-4f);
    EXPECT_NEAR(scales[2].y, 2.0f * (1.0f + 2.0f * 0.4f), 1e-4f);
    EXPECT_EQ(scales[2].z, 1.0f);
    EXPECT_EQ(Pivot().localScale(), Vector3(2.0f, 2.0f, 1.0f));

    // Two frames are enough to leave the starting scale, because the second sees 0.1 s gone.
    Run(*squeeze, 2);
    EXPECT_NE(Pivot().localScale(), Vector3(2.0f, 2.0f, 1.0f));
    fiber.Terminate();
    EXPECT_EQ(Pivot().localScale(), Vector3(2.0f, 2.0f, 1.0f));
}

TEST_F(InvalidTapReactionsTest, NoReactionEndsAtOnceAndTouchesNothing) {
    auto* none = view->gameObject()->AddComponent<CustomInputVisualsNoReaction>();
    const Vector3 scale = Own().localScale();
    // Zero frames means that the routine finished on its first step, before the player moved.
    EXPECT_EQ(Run(*none), 0);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(Own().localRotation(), Engine::Quaternion::identity);
    EXPECT_EQ(Own().localScale(), scale);
    EXPECT_TRUE(SpawnLog().empty());
}

TEST_F(InvalidTapReactionsTest, TheSkeletonReactionPlaysOnceWithParticlesInThePiecesColour) {
    // Static, so the skeleton's text is parsed once however often the test runs in one process.
    static const std::shared_ptr<const Engine::Skeletal::SkeletonData> data =
        Engine::Skeletal::SkeletonJson::ReadSkeletonData(kTapSkeleton, "tap");
    auto* skeleton = pivotObject->AddComponent<Engine::Skeletal::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(std::make_shared<Engine::Skeletal::SkeletonDataAsset>("tap", data));
    skeleton->Initialize();
    // Disabled beforehand to show that the reaction switches the skeleton on itself.
    skeleton->SetEnabled(false);
    auto* reaction = pivotObject->AddComponent<SpineAnimationInvalidInputVisual>();
    reaction->spine = skeleton;
    reaction->animation = "tap";
    // The same template twice, so each run has to log two effects, one per entry.
    reaction->tapParticles = {effect, effect};

    const int frames = Run(*reaction);
    EXPECT_NEAR(frames * FrameTime, 1.0f, FrameTime + 1e-4f);
    EXPECT_TRUE(skeleton->enabled());
    const auto track = skeleton->AnimationState().GetCurrent(0);
    ASSERT_NE(track, nullptr);
    // A looping track would not come to rest after its one second.
    EXPECT_FALSE(track->Loop());
    const auto* colours = view->Piece()->GetState<ColorableState>();
    ASSERT_NE(colours, nullptr);
    ASSERT_EQ(SpawnLog().size(), 2u);
    for (const Spawned& spawned : SpawnLog()) {
        EXPECT_EQ(spawned.at, Vector3(0.25f, 0.5f, -1.0f));
        ASSERT_EQ(spawned.parameters.size(), 1u);
        // The piece's colours are the effect's only parameter; the cast throws if they were passed
        // as another type.
        EXPECT_EQ(std::any_cast<MatchColors>(spawned.parameters[0]), colours->Colors);
    }
    EXPECT_EQ(reaction->colorableState, colours);

    TestSupport::LogCapture log;
    // An unknown animation ends the reaction at once with a single warning that names it.
    reaction->animation = "missing";
    EXPECT_EQ(Run(*reaction), 0);
    ASSERT_EQ(log.Console(Engine::LogType::Warning).size(), 1u);
    EXPECT_NE(log.Console(Engine::LogType::Warning)[0].find("'missing'"), std::string::npos);
    reaction->spine = nullptr;
    EXPECT_EQ(Run(*reaction), 0);
    EXPECT_TRUE(log.Logged("InvalidTap: The invalid-tap skeleton of Pivot is not set"));
    // Three runs with two particles each: the particles are shown even when the animation or the
    // skeleton is missing.
    EXPECT_EQ(SpawnLog().size(), 6u);
}

} // namespace
} // namespace InvalidTapReactionsTest
