// Goal pieces drawn by skeletons and particles, and those that fly splines: what each shows at
// `Initialize`, how each flies, and that each reports its landing once, when it has landed.

#include "board/visuals/goals/AnimatedGoalPieces.h"

#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/effects/PlaceholderEffectArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/ParticleSystem.h"

#include <cmath>
#include <gtest/gtest.h>

namespace AnimatedGoalPiecesTest {
namespace {

using namespace BoardEngine;
using Engine::Vector3;

// Built once and shared by the tests of this process. The two skins have the same look and differ
// by name, which is what the tests compare. The clip lengths matter as well: the 0.3 s of "burst"
// sets when the parts of the transform-moving piece start.
std::shared_ptr<Engine::Skeletal::SkeletonDataAsset> GoalSkeleton() {
    static const auto asset = PowerPieceTemplates::MakeSkeleton(
        "GoalPieceTest", PlaceholderArt::LookOf("m"),
        {{"idle", 0.5f, {}}, {"fly", 0.4f, {}}, {"pose", 0.3f, {}}, {"burst", 0.3f, {}}},
        {{"red", PlaceholderArt::LookOf("m")}, {"blue", PlaceholderArt::LookOf("m")}});
    return asset;
}

// Red and blue have skins and other colours have none, which the fallback test with yellow relies
// on.
ColorableSpineHelper RedAndBlue() {
    return {{{MatchColors::Red, "red"}, {MatchColors::Blue, "blue"}}};
}

// Steps goal-piece flights by hand in 20 ms frames and counts the landings they report, so a test
// can tell in which frame a piece landed and that it did so once.
class GoalPieceFlight : public ::testing::Test {
protected:
    GoalPieceFlight() {
        RegisterVisualBoardTemplates();
        Fibers::FiberCtrl::AttachTo(player);
        object = Engine::GameObject::Create("GoalPiece");
    }
    ~GoalPieceFlight() override {
        // The piece goes first, while the fiber control is still attached and the player, a
        // member, still exists.
        Engine::Object::DestroyImmediate(object);
        Fibers::FiberCtrl::Detach();
    }
    Engine::Skeletal::SkeletonAnimation* AddSpine(Engine::GameObject& on) {
        auto* spine = on.AddComponent<Engine::Skeletal::SkeletonAnimation>();
        // The asset has to be set before `Initialize`, which builds the skeleton and its animation
        // state from it.
        spine->SetSkeletonDataAsset(GoalSkeleton());
        spine->Initialize();
        return spine;
    }
    static std::string SkinOf(Engine::Skeletal::SkeletonAnimation& spine) {
        const auto* skin = spine.Skeleton().GetSkin();
        // No skin reads as an empty name, so a missing skin fails a comparison instead of
        // dereferencing null.
        return skin != nullptr ? skin->Name : std::string();
    }
    static std::string TrackOf(Engine::Skeletal::SkeletonAnimation& spine) {
        auto entry = spine.AnimationState().GetCurrent(0);
        // An empty track also reads as an empty name; the colour-skin test uses this to show that
        // nothing was started.
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : std::string();
    }
    VisualAnimatingGoalPieceParams Params(VisualAnimatingGoalPiece& piece, Vector3 from, Vector3 to,
                                          float delay) {
        // The landing callback captures the fixture and raises `landings`, the counter that `Fly`
        // watches.
        return VisualAnimatingGoalPieceParams(
            false, VisualGoalInfo(nullptr, &piece), [this](const VisualGoalInfo&) { ++landings; }, from, to,
            {1.0f, 1.0f, 0.0f}, delay);
    }
    // Steps the flight to its end; the frame it landed in, or -1.
    int Fly(VisualAnimatingGoalPiece& piece, VisualAnimatingGoalPieceParams parameters,
            const std::function<void(int)>& eachFrame = {}) {
        // A manual fiber moves only when stepped here, so flight and engine time advance together,
        // one frame at a time.
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(piece.Animate(std::move(parameters)));
        // A landing counted by now gives frame 0. For a second flight in the same test `landings`
        // must be set back to 0 first, or the old landing is taken for the new one.
        int landedAt = landings > 0 ? 0 : -1;
        // The cap of 1000 frames, 20 s of game time, turns a flight that does not end into a
        // failed expectation rather than a hang.
        for (int frame = 1; !fiber.IsTerminated() && frame < 1000; ++frame) {
            // Time advances before the fiber runs, so the flight sees the new frame's time and
            // `eachFrame` sees the result of both.
            player.Step(0.02);
            fiber.Step();
            if (eachFrame) eachFrame(frame);
            if (landings > 0 && landedAt < 0) landedAt = frame;
        }
        EXPECT_TRUE(fiber.IsTerminated());
        return landedAt;
    }
    static std::shared_ptr<AnimatingGoalPieceConfiguration> HalfSecond() {
        // Both duration multipliers are 1, so the flight takes 0.5 s whatever its distance.
        return std::make_shared<AnimatingGoalPieceConfiguration>(
            AnimatingGoalPieceConfiguration{0.5f, 1.0f, 1.0f, 4.0f});
    }

    Engine::Player player;
    Engine::GameObject* object = nullptr;
    int landings = 0;
};

// The initial animation loops from `Initialize` on and gives way to the flight animation. The
// flight takes 0.5 s, or 25 frames, which is where the range of 24 to 27 comes from.
TEST_F(GoalPieceFlight, ASkeletonPiecePlaysItsAnimationsAndLandsFromItsOffsetStart) {
    auto* piece = object->AddComponent<SpineAnimatingGoalPiece>();
    piece->spine = AddSpine(*object);
    piece->initialAnimation = "idle";
    piece->animationName = "fly";
    piece->initialOffset = {0.5f, -1.0f};
    piece->goalAnimator.configuration = HalfSecond();
    piece->Initialize(MatchColors::Red);
    EXPECT_EQ(TrackOf(*piece->spine), "idle");
    EXPECT_TRUE(piece->spine->AnimationState().GetCurrent(0)->Loop());
    bool startedAtOffset = false;
    const int landed = Fly(*piece, Params(*piece, {0, 0, 0}, {4, 0, 0}, 0.0f), [&](int frame) {
        // After one frame the piece is still close to its start, which the offset moves from the
        // origin to (0.5, -1).
        if (frame == 1)
            startedAtOffset =
                object->transform()->position().x < 1.0f && object->transform()->position().y < 0.0f;
    });
    EXPECT_EQ(TrackOf(*piece->spine), "fly");
    EXPECT_TRUE(startedAtOffset);
    EXPECT_EQ(landings, 1);
    EXPECT_GE(landed, 24);
    EXPECT_LE(landed, 27);
}

// The colour is changed between `Initialize` and the flight. Checking the skin during the flight
// shows that `Animate` keeps the later colour and does not return to red.
TEST_F(GoalPieceFlight, ColourSkinsFollowTheColoursAndARecolourAfterInitializeShowsInFlight) {
    auto* piece = object->AddComponent<ColorableSpineAnimatingGoalPiece>();
    piece->spine = AddSpine(*object);
    piece->skinsData = RedAndBlue();
    piece->initialAnimation = "idle";
    piece->goalAnimator.configuration = HalfSecond();
    piece->Initialize(MatchColors::Red);
    EXPECT_EQ(SkinOf(*piece->spine), "red");
    EXPECT_EQ(TrackOf(*piece->spine), "") << "a colour-skinned piece starts no initial animation";
    piece->SetSpriteColor(MatchColors::Blue);
    std::string skinInFlight;
    Fly(*piece, Params(*piece, {0, 0, 0}, {2, 0, 0}, 0.0f), [&](int frame) {
        if (frame == 3) skinInFlight = SkinOf(*piece->spine);
    });
    EXPECT_EQ(skinInFlight, "blue");

    // A child of the fixture's object, so destroying that object in the destructor takes it along.
    Engine::GameObject* still = Engine::GameObject::Create("Static", object->transform());
    auto* fixed = still->AddComponent<ColorableSpineStaticGoalPiece>();
    fixed->spine = AddSpine(*still);
    fixed->skinsData = RedAndBlue();
    fixed->Initialize(MatchColors::Blue);
    EXPECT_EQ(SkinOf(*fixed->spine), "blue");
}

// Two children stand in for each other: without a colour the sprite is active, with one the
// skeleton is. `Initialize` runs twice on the same piece, so the second call also has to undo what
// the first one switched.
TEST_F(GoalPieceFlight, TheColouredBlockerShowsItsPoseOrTheManyColouredSpriteWithoutAColour) {
    auto* piece = object->AddComponent<ColoredBlockerWithGravityCollectAnimatingGoal>();
    Engine::GameObject* spineObject = Engine::GameObject::Create("Spine", object->transform());
    Engine::GameObject* sprite = Engine::GameObject::Create("Multi", object->transform());
    piece->skeleton = AddSpine(*spineObject);
    piece->spineObject = spineObject;
    piece->multiColoredSpriteObject = sprite;
    piece->skinsData = RedAndBlue();
    piece->defaultAnimationState = "pose";
    piece->goalAnimator.configuration = HalfSecond();
    piece->Initialize(MatchColors::None);
    EXPECT_TRUE(sprite->activeSelf());
    EXPECT_FALSE(spineObject->activeSelf());
    piece->Initialize(MatchColors::Red);
    EXPECT_FALSE(sprite->activeSelf());
    EXPECT_TRUE(spineObject->activeSelf());
    EXPECT_EQ(SkinOf(*piece->skeleton), "red");
    EXPECT_EQ(TrackOf(*piece->skeleton), "pose");
    Fly(*piece, Params(*piece, {0, 0, 0}, {3, 1, 0}, 0.0f));
    EXPECT_EQ(landings, 1);
}

// Arrival and landing are separate moments here. The piece arrives after 0.2 s, but the landing
// waits until the particles, which live 1 s from the start, are gone: 0.8 s or about 40 frames
// later.
TEST_F(GoalPieceFlight, AParticlePieceLandsWhenItsLastParticleHasDiedOut) {
    auto* piece = object->AddComponent<ParticleSystemAnimatingGoalPiece>();
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    PlaceholderEffectArt::ConfigureBurst(*particles, Engine::Color::white, 5, 1.0f, 0.0f, 0.2f);
    // One lifetime for all: a burst's own spread would make the last particle's death hang on the
    // random stream, and so on the tests that ran before in the process.
    particles->main().startLifetime = 1.0f;
    particles->Play();
    // Emitted before the flight starts, so the particles' age and the flight time count from the
    // same moment.
    particles->Emit(5);
    piece->particleSystem = particles;
    piece->goalAnimator.configuration = std::make_shared<AnimatingGoalPieceConfiguration>(
        AnimatingGoalPieceConfiguration{0.2f, 1.0f, 1.0f, 4.0f});
    // The first frame in which the piece is at its target; it is kept apart from the landing frame
    // so that the gap between them can be measured.
    int arrivedAt = -1;
    const int landed = Fly(*piece, Params(*piece, {0, 0, 0}, {4, 0, 0}, 0.0f), [&](int frame) {
        if (arrivedAt < 0 && std::abs(object->transform()->position().x - 4.0f) < 1e-4f) arrivedAt = frame;
    });
    ASSERT_GT(arrivedAt, 0);
    EXPECT_EQ(landings, 1);
    // The particles were born at the start of a 0.2 s flight and live 1 s.
    EXPECT_NEAR((landed - arrivedAt) * 0.02f, 0.8f, 0.1f);

    // Without this reset `Fly` would report a landing at frame 0.
    landings = 0;
    // Clearing removes the live particles as well; stopping the emission alone would leave the
    // landing something to wait for.
    particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    int backAt = -1;
    const int empty = Fly(*piece, Params(*piece, {4, 0, 0}, {0, 0, 0}, 0.0f), [&](int frame) {
        if (backAt < 0 && std::abs(object->transform()->position().x) < 1e-4f) backAt = frame;
    });
    EXPECT_EQ(landings, 1);
    // The flight's own end follows its last move by a frame or two; no particles add nothing to it.
    EXPECT_LE(empty - backAt, 2) << "without live particles it lands as it arrives";
}

// The timeline is 0.3 s of skeleton animation, then parts starting at about 0.3, 0.4 and 0.5 s,
// and 0.4 s of movement for each. The last part therefore arrives, and the piece lands, at about
// 0.9 s.
TEST_F(GoalPieceFlight, PartsFlyOneAfterAnotherOnceTheSkeletonHasPlayedAndTheLastLandsThePiece) {
    auto* piece = object->AddComponent<SpineAnimatingAndMoveTransformsGoalPiece>();
    piece->spine = AddSpine(*object);
    piece->spineGoalAnim = "pose";
    piece->spineAnim = "burst";
    piece->startScaleFactor = 2.0f;
    // The curve's last key at 0.4 s sets how long a part travels, and so the gap between the last
    // start and the landing checked at the end.
    piece->settings->movementCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f);
    piece->settings->scaleCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    std::vector<Engine::GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(Engine::GameObject::Create("Part", object->transform()));
        parts.back()->transform()->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        // Set to 1 so that the reset to 0 by `Initialize` can be seen.
        parts.back()->AddComponent<Engine::Skeletal::BoneComponent>()->overrideAlpha = 1.0f;
        piece->targetTransforms.push_back(parts.back()->transform());
    }
    piece->Initialize(MatchColors::None);
    EXPECT_EQ(parts[0]->GetComponent<Engine::Skeletal::BoneComponent>()->overrideAlpha, 0.0f)
        << "a part follows its skeleton again";
    EXPECT_EQ(TrackOf(*piece->spine), "pose");
    // -1 marks a part that has not moved yet; its first frame above the starting height is
    // recorded and then left alone.
    std::vector<int> startedAt(3, -1);
    const int landed = Fly(*piece, Params(*piece, {0, 0, 0}, {0, 6, 0}, 0.0f), [&](int frame) {
        for (int i = 0; i < 3; ++i)
            if (startedAt[i] < 0 && parts[i]->transform()->position().y > 1e-4f) startedAt[i] = frame;
    });
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 2.0f);
    EXPECT_EQ(landings, 1);
    // The skeleton's 0.3 s first, then the stagger of 0.1 s between the parts.
    EXPECT_NEAR(startedAt[0] * 0.02f, 0.3f, 0.06f);
    EXPECT_NEAR((startedAt[1] - startedAt[0]) * 0.02f, 0.1f, 0.03f);
    EXPECT_NEAR((startedAt[2] - startedAt[1]) * 0.02f, 0.1f, 0.03f);
    EXPECT_NEAR((landed - startedAt[2]) * 0.02f, 0.4f, 0.06f) << "the last part lands the piece";
}

// A path of 5 units with 2 per node gets four nodes spaced 5/3 apart, and one of a single unit
// still gets three, so there is an inner node to wobble. The end nodes stay exactly on the path's
// ends.
TEST_F(GoalPieceFlight, AWobbleSplineHasANodePerStretchAndMovesItsInnerNodesAlikeOnBothAxes) {
    auto* piece = object->AddComponent<WobbleAnimatingGoalPiece>();
    piece->distancePerNode = 2.0f;
    piece->minMaxWobbleOffset = {0.2f, 0.5f};
    const auto spline = piece->MakeSpline({0, 0, 0}, {0, 5, 0});
    ASSERT_EQ(spline->Nodes.size(), 4u);
    const float rows[] = {0.0f, 5.0f / 3.0f, 10.0f / 3.0f, 5.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        const Engine::Vector2 node = spline->Nodes[i];
        // The wobble is random, so it is read back from x and then expected in y. If the second
        // node has x = 0.3, w is -0.3 and y must be 5/3 + 0.3, about 1.97.
        const float w = i == 0 || i == 3 ? 0.0f : -node.x;
        EXPECT_NEAR(node.y, rows[i] - w, 1e-4f) << i;
        EXPECT_EQ(node.x, i == 0 || i == 3 ? 0.0f : -w);
        if (i == 1 || i == 2) {
            // The sign is left open; the size must lie within the configured 0.2 to 0.5, with a
            // little room for rounding.
            EXPECT_GE(std::abs(w), 0.2f - 1e-5f);
            EXPECT_LE(std::abs(w), 0.5f + 1e-5f);
        }
    }
    EXPECT_EQ(piece->MakeSpline({0, 0, 0}, {0, 1, 0})->Nodes.size(), 3u);
}

// Both ends lie at depth 3 and the forced depth is -7, so the depth read in flight shows which one
// is used.
TEST_F(GoalPieceFlight, AWobbleFlightFacesItsHeadingAtItsForcedDepthAndRestoresItsScale) {
    auto* piece = object->AddComponent<WobbleAnimatingGoalPiece>();
    piece->spine = AddSpine(*object);
    piece->skinsData = RedAndBlue();
    piece->fallbackSkinName = "blue";
    piece->spineAnim = "fly";
    piece->distancePerNode = 10.0f;
    piece->forcedPositionZ = -7;
    piece->endScaleFactor = 0.5f;
    piece->configuration = {0.4f, 1.0f, 1.0f, 4.0f};
    object->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    piece->Initialize(MatchColors::Yellow);
    EXPECT_EQ(SkinOf(*piece->spine), "blue") << "colours without a skin take the fallback";
    // The fallback changes the skin that is shown, not the colour the piece remembers.
    EXPECT_EQ(piece->currentColor, MatchColors::Yellow);
    float angle = 0.0f;
    float depth = 0.0f;
    float scaleMidway = 0.0f;
    const int landed = Fly(*piece, Params(*piece, {0, 0, 3}, {0, 4, 3}, 0.0f), [&](int frame) {
        // Frame 10 is 0.2 s into a flight of 0.4 s. The scale is then between its start of 2 and
        // its end of 2 × 0.5 = 1.
        if (frame != 10) return;
        angle = object->transform()->localEulerAngles().z;
        depth = object->transform()->position().z;
        scaleMidway = object->transform()->localScale().x;
    });
    // Straight up: −90° plus the 35° offset.
    EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), 360.0f - 55.0f, 0.5f);
    EXPECT_EQ(depth, -7.0f);
    EXPECT_GT(scaleMidway, 1.0f);
    EXPECT_LT(scaleMidway, 2.0f);
    EXPECT_EQ(TrackOf(*piece->spine), "fly");
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(landed * 0.02f, 0.4f, 0.05f);
    // The shrink is undone on landing. The comparison is exact, and it includes a z of 0 after the
    // flight where 1 was set before it.
    EXPECT_EQ(object->transform()->localScale(), Vector3(2.0f, 2.0f, 0.0f));
    EXPECT_NEAR(object->transform()->position().y, 4.0f, 1e-3f);
}

} // namespace
} // namespace AnimatedGoalPiecesTest
