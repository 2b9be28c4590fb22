// Skeleton reactions to hits, falls and landings on a real board's views, and the small helpers
// element views share.

#include "board/visuals/hit_reactions/HitReactions.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace HitReactionsTest {
namespace {

using namespace VisualBoardTesting;
using BoardEngine::PowerPieceTemplates::AnimationTrack;

// Only "fall" can carry events. They mark the part from 0.2 s to 0.6 s that repeats while a piece
// falls, leaving 0.4 s of the one-second animation for the landing.
std::shared_ptr<Engine::Skeletal::SkeletonDataAsset> Skeleton(bool withLoopEvents) {
    std::vector<std::pair<std::string, float>> events;
    if (withLoopEvents) events = {{"loopStart", 0.2f}, {"loopEnd", 0.6f}};
    return PowerPieceTemplates::MakeSkeleton(withLoopEvents ? "reactions" : "plain",
                                             PlaceholderArt::LookOf("Box"),
                                             {{"idle", 1.0f, {}},
                                              {"spawn", 0.4f, {}},
                                              {"hit", 0.3f, {}},
                                              {"fall", 1.0f, events},
                                              {"hp2", 0.2f, {}}});
}

class HitReactionsTest : public ::testing::Test {
protected:
    HitReactionsTest() : s(world, "play_6x6", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        ASSERT_TRUE(s.Settle());
        // The loop does not stop at a match, so the last piece with this id becomes the view under
        // test.
        for (VisualPiece* v : s.visualBoard->IterateVisualPieces())
            if (v->Piece()->Definition().Id() == "n") view = v;
        ASSERT_NE(view, nullptr);
    }
    // Adds the reactions to a view that already exists, which is why VisualPieceCreated is called
    // by hand. It comes last, when the skeleton is initialised and the names are set. Without loop
    // events the skeleton differs only in its "fall" animation.
    VisualSpineReactions* React(bool withLoopEvents = true) {
        Engine::GameObject* holder = Engine::GameObject::Create("skeleton", view->transform());
        skeleton = holder->AddComponent<Engine::Skeletal::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(Skeleton(withLoopEvents));
        skeleton->Initialize();
        auto* reactions = view->gameObject()->AddComponent<VisualSpineReactions>();
        reactions->spine = skeleton;
        reactions->idleAnimationName = "idle";
        reactions->spawnAnimationName = "spawn";
        reactions->hitAnimationName = "hit";
        reactions->gravityAnimationName = "fall";
        reactions->VisualPieceCreated(view);
        return reactions;
    }
    // Gives an empty string when track 0 has no entry or the entry has no animation, so a
    // comparison fails plainly instead of crashing. TrackTime has no such guard and needs a
    // playing track.
    std::string Track() const {
        const auto entry = skeleton->AnimationState().GetCurrent(0);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : std::string();
    }
    float TrackTime() const { return skeleton->AnimationState().GetCurrent(0)->TrackTime(); }
    // A frame is 0.02 s, so 50 frames make a second; the frame counts in the tests follow from
    // this.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.player.Step(0.02);
    }
    // Raises the piece's hit event alone. No attack runs and no hit points are taken here, so a
    // test that depends on their number sets it itself.
    void Hit() {
        HitInfo info{};
        info.piece = view->Piece();
        view->Piece()->WasHit().Raise(info);
    }

    // The session is built from the world, so the world has to be declared first; it is then also
    // destroyed after the session.
    VisualBoardWorld world;
    VisualSession s;
    VisualPiece* view = nullptr;
    Engine::Skeletal::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(HitReactionsTest, AFallRepeatsItsSegmentAndTheLandingPlaysOnToIdle) {
    VisualSpineReactions* reactions = React();
    EXPECT_TRUE(reactions->OverridesDefaultAnimations());
    EXPECT_FLOAT_EQ(reactions->GravityLoopStartTime(), 0.2f);
    EXPECT_FLOAT_EQ(reactions->GravityLoopEndTime(), 0.6f);
    Frames(1);
    EXPECT_EQ(Track(), "idle");

    view->StartedFalling.Raise();
    Frames(1);
    EXPECT_EQ(Track(), "fall");
    float latest = 0.0f;
    // 60 frames are 1.2 s, three times the 0.4 s segment and longer than the whole animation, so a
    // fall that did not repeat would run past 0.6 s and be caught.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        latest = TrackTime();
        // The time may overshoot the segment's end by one 0.02 s frame before it goes back; the
        // extra 0.001 absorbs rounding.
        ASSERT_LE(latest, 0.6f + 0.021f) << "the fall never runs past its segment";
    }
    // After the first pass the fall goes back to 0.2 s, not to the animation's start.
    EXPECT_GE(latest, 0.2f);

    view->Landed.Raise();
    Frames(1);
    EXPECT_EQ(Track(), "fall");
    EXPECT_GE(TrackTime(), 0.6f) << "the landing starts where the segment ends";
    // From 0.6 s to the end at 1.0 s takes 20 frames, so 25 are enough for the landing to finish
    // and idle to take over.
    Frames(25);
    EXPECT_EQ(Track(), "idle");
}

TEST_F(HitReactionsTest, WithoutLoopEventsTheSegmentIsTheFirstSecond) {
    VisualSpineReactions* reactions = React(false);
    EXPECT_EQ(reactions->GravityLoopStartTime(), 0.0f);
    EXPECT_EQ(reactions->GravityLoopEndTime(), 1.0f);
}

TEST_F(HitReactionsTest, ASpawnRefusesFallsButAHitCutsItAndFreesTheGuard) {
    VisualSpineReactions* reactions = React();
    reactions->RevealPiece();
    Frames(1);
    EXPECT_EQ(Track(), "spawn");
    EXPECT_TRUE(reactions->UnbreakableRunning());
    // The spawn lasts 0.4 s, or 20 frames, so this request arrives well inside it.
    view->StartedFalling.Raise();
    Frames(1);
    EXPECT_EQ(Track(), "spawn") << "a fall request during the spawn is dropped";

    Hit();
    Frames(1);
    EXPECT_EQ(Track(), "hit");
    // The cut spawn never reaches its own end, so the flag has to be cleared by the cut itself. If
    // it stayed set, later falls would be refused as this test's first one was.
    EXPECT_FALSE(reactions->UnbreakableRunning());
    view->StartedFalling.Raise();
    Frames(1);
    EXPECT_EQ(Track(), "fall") << "the cut spawn no longer guards the fiber";
}

TEST_F(HitReactionsTest, AReboundViewIdlesAgainAfterASpawnWasCutByItsRelease) {
    VisualSpineReactions* reactions = React();
    reactions->RevealPiece();
    Frames(1);
    ASSERT_TRUE(reactions->UnbreakableRunning());
    // Binding again while the spawn still runs must release the guard as a hit does; the fall
    // raised below would otherwise be dropped.
    reactions->Bind();
    Frames(1);
    EXPECT_EQ(Track(), "idle");
    view->StartedFalling.Raise();
    Frames(1);
    EXPECT_EQ(Track(), "fall");
}

TEST_F(HitReactionsTest, TheHitStateAnimationFollowsTheHitPointsLeft) {
    React();
    auto* states = view->gameObject()->AddComponent<VisualSpineHitStates>();
    states->spine = skeleton;
    states->animationNames = {{3, "idle"}, {2, "hp2"}, {1, "spawn"}};
    states->VisualPieceCreated(view);
    // The piece's own health state is replaced by one the test keeps a pointer to, so the count
    // can be changed between hits.
    view->Piece()->States().RemoveState<HealthState>();
    auto health = std::make_shared<HealthState>();
    health->SetHitPoints(2);
    view->Piece()->States().AddState(health);
    Hit();
    // Read without stepping a frame: the animation for two hit points must be on the track once
    // the hit has been raised, and must win over the plain "hit" of the other component.
    EXPECT_EQ(Track(), "hp2");
    health->SetHitPoints(5);
    Hit();
    Frames(1);
    EXPECT_EQ(Track(), "hit") << "no entry for 5: the hit reaction's animation stays";
}

TEST_F(HitReactionsTest, AWiggleStartsToOneSideAndSettlesAtRest) {
    Engine::GameObject* pivot = Engine::GameObject::Create("pivot", view->transform());
    auto* wiggle = view->gameObject()->AddComponent<VisualWiggleWhenHit>();
    wiggle->rotationPivot = pivot->transform();
    wiggle->VisualPieceCreated(view);
    Hit();
    wiggle->UpdateVisuals();
    const float first = pivot->transform()->eulerAngles().z;
    // Euler angles read from 0 to 360, so a turn of -10 degrees comes back as 350; subtracting 360
    // restores the sign. The test then takes the absolute value, since either side is a valid
    // start.
    const float signedFirst = first > 180.0f ? first - 360.0f : first;
    EXPECT_NEAR(std::abs(signedFirst), 10.0f, 0.1f);
    int steps = 1;
    // The cap turns a wiggle that never settles into a failed expectation instead of an endless
    // loop.
    while (wiggle->IsWiggling() && steps < 10000) {
        wiggle->UpdateVisuals();
        ++steps;
    }
    EXPECT_FALSE(wiggle->IsWiggling());
    EXPECT_GT(steps, 10);
    // Compared exactly: the pivot has to end at its rest rotation, not merely close to it.
    EXPECT_EQ(pivot->transform()->rotation(), Engine::Quaternion::identity);
}

TEST(HealthPivotsHelperTest, PivotsShowTheHitPoints) {
    std::vector<Engine::GameObject*> objects;
    BoardEngine::HealthPivotsHelper helper;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(Engine::GameObject::Create("pivot" + std::to_string(i)));
        helper.pivots.emplace_back(objects.back());
    }
    struct Case {
        bool one;
        bool inverse;
        int hitPoints;
        std::vector<bool> shown;
    };
    // Without `showOnePivot` the first `hitPoints` pivots show; with it only the pivot at
    // `hitPoints - 1` does, so 2 shows index 1 and 0 shows none. `inverse` flips each pivot, which
    // turns {false, true, false} into {true, false, true} and makes zero hit points show all
    // three.
    const Case cases[] = {{false, false, 2, {true, true, false}},
                          {true, false, 2, {false, true, false}},
                          {true, true, 2, {true, false, true}},
                          {true, false, 0, {false, false, false}},
                          {true, true, 0, {true, true, true}}};
    // One helper and the same objects serve all the cases, so each call must switch pivots off as
    // well as on, whatever the case before it left.
    for (const Case& c : cases) {
        helper.showOnePivot = c.one;
        helper.inverse = c.inverse;
        helper.SetHealthPivots(c.hitPoints);
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->activeSelf(), c.shown[i])
                << c.one << c.inverse << c.hitPoints << " pivot " << i;
    }
    // These objects have neither a parent nor a board, so the test destroys them itself.
    for (Engine::GameObject* object : objects)
        Engine::Object::DestroyImmediate(object);
}

TEST(ColorableSpineHelperTest, OnlyAnExactColourSetHasASkin) {
    BoardEngine::ColorableSpineHelper helper;
    helper.colorSkins = {{MatchColors::Red, "red"}, {MatchColors::Blue, "blue"}};
    EXPECT_EQ(helper.GetSkinName(MatchColors::Red), "red");
    // The colours combine as bits. Red and Blue each have a skin, but the two together match
    // neither entry, and the answer is an empty name rather than the first partial match.
    EXPECT_EQ(helper.GetSkinName(static_cast<MatchColors>(static_cast<int>(MatchColors::Red) |
                                                          static_cast<int>(MatchColors::Blue))),
              "");
}

class Recorder final : public IGameBoardSoundPlayer {
public:
    void Play(std::shared_ptr<const AudioCore::ISoundEffectAsset> sound) override {
        // The cast is to a reference, so a sound of another type throws and fails the test instead
        // of being passed over.
        played.push_back(dynamic_cast<const AudioCore::SoundEffectAsset&>(*sound).name);
    }
    std::vector<std::string> played;
};

TEST(SoundActivationHelperTest, EachSoundWaitsItsOwnDelayAndNoneBeforeTheOwnersStep) {
    auto sound = [](const char* name) {
        auto asset = std::make_shared<AudioCore::SoundEffectAsset>();
        asset->name = name;
        return asset;
    };
    Engine::Player player;
    BoardEngine::SoundActivationHelper helper;
    helper.activationSounds = {{sound("A"), 0.0f}, {sound("B"), 0.5f}};
    Recorder recorder;
    // Play only arms the sounds. Even the one with no delay waits for the owner's first Update.
    helper.Play(recorder);
    EXPECT_TRUE(recorder.played.empty());
    int frames = 0;
    helper.Update();
    EXPECT_EQ(recorder.played, (std::vector<std::string>{"A"}));
    // Time moves before each Update, and the limit of 100 frames keeps a sound that never comes
    // from hanging the test.
    while (recorder.played.size() < 2 && frames < 100) {
        player.Step(0.02);
        helper.Update();
        ++frames;
    }
    EXPECT_EQ(recorder.played, (std::vector<std::string>{"A", "B"}));
    // 0.5 s is 25 frames of 0.02 s; the tolerance allows two frames either way plus rounding.
    EXPECT_NEAR(frames * 0.02f, 0.5f, 0.041f);
}

} // namespace
} // namespace HitReactionsTest
