// The jam jar's view over a real board: the closed and the opened looks by hit points, the bounce
// of the break, the effects in front of the board and the sounds of the break and the last hit.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/jam_jar/VisualJamJar.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sounds/SoundReactions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/sounds/SoundReactionsFixture.h"

#include <gtest/gtest.h>

namespace JamJarViewTest {
namespace {

using namespace ElementViewsTesting;
using SoundReactionsTesting::RecordingFactory;

constexpr std::int32_t Main = BoardLayer::Main;

// Writes the piece's saved state as a JSON array with one entry: Jar(2) gives
// [{"_type_":"HealthState","hp":2}].
Placed Jar(int hitPoints) {
    return {"JamJar", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}

// Walks the whole tree below the given transform, which is itself not tested. A hit must be active
// together with its parents, carry a BoardEffect and have a name that begins with the given one,
// so a clone whose name has a suffix still matches.
std::vector<const Engine::GameObject*> ActiveEffects(const Engine::Transform& under,
                                                     const std::string& name) {
    std::vector<const Engine::GameObject*> found;
    for (int i = 0; i < under.childCount(); ++i) {
        const Engine::Transform* child = under.GetChild(i);
        const Engine::GameObject* object = child->gameObject();
        if (object->activeInHierarchy() && object->name().rfind(name, 0) == 0 &&
            object->GetComponent<BoardEffect>() != nullptr)
            found.push_back(object);
        // Deeper hits follow their parent, so the result is in hierarchy order and its last entry
        // comes from the last matching branch.
        for (const Engine::GameObject* deeper : ActiveEffects(*child, name))
            found.push_back(deeper);
    }
    return found;
}

class JamJarView : public ::testing::Test {
protected:
    // One row of two cells: the jar with two hit points stands at (0, 0) and the one with a single
    // hit point at (1, 0).
    JamJarView() : b({"co"}, {{'c', {Jar(2)}}, {'o', {Jar(1)}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        closed = b.PartAt<VisualJamJar>(0, 0, Main);
        opened = b.PartAt<VisualJamJar>(1, 0, Main);
        ASSERT_NE(closed, nullptr);
        ASSERT_NE(opened, nullptr);
        factory = std::make_shared<RecordingFactory>();
        // The recording factory takes the place of the real one, so a test can compare the names
        // of the sounds in the order they were played.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(factory);
        for (VisualJamJar* view : {closed, opened}) {
            auto* sfx = view->gameObject()->GetComponent<VisualJamJarSFX>();
            ASSERT_NE(sfx, nullptr);
            // Names are keyed by the address of the sound asset. Both jars are entered, so a sound
            // is recognised whichever view asks for it.
            factory->names[sfx->breakSound.get()] = "break";
            factory->names[sfx->pouredSound.get()] = "poured";
            factory->names[sfx->explosionSound.get()] = "explosion";
            pouredDelay = sfx->pouredSoundDelay;
        }
        b.Frames(3);
    }
    // Gives the engine's own state, not a copy. Setting hit points on it changes the piece
    // directly, and the view has to notice that by itself.
    static HealthState& Health(VisualJamJar* view) {
        return *view->GetVisualPiece()->Piece()->GetState<HealthState>();
    }
    // Reads the animation on track 0 and gives an empty string when nothing is set there, so a
    // comparison fails instead of reading through null.
    static std::string Playing(VisualJamJar* view) {
        const auto entry = view->oneHpSpine->AnimationState().GetCurrent(0);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }
    // Searches from the board's root, since an effect is not expected below the jar itself. The
    // tests compare with a count taken beforehand, so effects that were already active do not
    // disturb them.
    int Effects(const Engine::GameObject* effect) const {
        return static_cast<int>(ActiveEffects(*b.root->transform(), effect->name()).size());
    }

    ElementViewsBoard b;
    VisualJamJar* closed = nullptr;
    VisualJamJar* opened = nullptr;
    std::shared_ptr<RecordingFactory> factory;
    float pouredDelay = 0.0f;
};

TEST_F(JamJarView, EachHitPointCountShowsItsLookAndAnOpenedJarRestsPosedWithoutBouncing) {
    EXPECT_TRUE(closed->twoHpObject->activeSelf());
    EXPECT_FALSE(closed->oneHpSpine->gameObject()->activeSelf());
    EXPECT_FALSE(opened->twoHpObject->activeSelf());
    EXPECT_TRUE(opened->oneHpSpine->gameObject()->activeSelf());
    EXPECT_EQ(Playing(opened), opened->bounceAnimation);
    // A bounce that had been running through the fixture's three frames would have a later track
    // time, so a small value shows that the pose is held.
    EXPECT_LT(opened->oneHpSpine->AnimationState().GetCurrent(0)->TrackTime(), 0.05f) << "posed at its start";
    EXPECT_FALSE(opened->oneHpSpine->enabled());
    EXPECT_FALSE(opened->IsAnimating());
    EXPECT_TRUE(factory->played.empty());
}

TEST_F(JamJarView, TheBreakBouncesOnceSpawnsItsEffectInFrontAndPoursAfterTheBreakSound) {
    const int before = Effects(closed->twoHpToOneHpEffect);
    // No frame is run between this and the next checks: the looks, the effect and the break sound
    // must all change within the call.
    Health(closed).SetHitPoints(1);
    EXPECT_FALSE(closed->twoHpObject->activeSelf());
    EXPECT_TRUE(closed->oneHpSpine->gameObject()->activeSelf());
    const auto spawned = ActiveEffects(*b.root->transform(), closed->twoHpToOneHpEffect->name());
    ASSERT_EQ(static_cast<int>(spawned.size()), before + 1);
    const Engine::Vector3 p = closed->transform()->localPosition();
    const Engine::Vector3 at = spawned.back()->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, p.x);
    EXPECT_FLOAT_EQ(at.y, p.y);
    // Lower z is nearer to the viewer, so the effect shares the jar's x and y but is drawn in
    // front of the pieces.
    EXPECT_LE(at.z, -1.0f);
    EXPECT_EQ(factory->played, std::vector<std::string>{"break"});
    b.Frames(2);
    EXPECT_EQ(Playing(closed), closed->bounceAnimation);
    EXPECT_TRUE(closed->oneHpSpine->enabled());
    // A looping entry would never finish, and the jar could not come to rest as the end of this
    // test expects.
    EXPECT_FALSE(closed->oneHpSpine->AnimationState().GetCurrent(0)->Loop());
    // Turns the delay into frames of 0.02 s, rounded down, with two to spare. A delay of 0.25 s
    // would give 12 + 2 = 14 frames, or 0.28 s.
    b.Frames(static_cast<int>(pouredDelay / 0.02f) + 2);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"break", "poured"}));
    b.Frames(40);
    EXPECT_FALSE(closed->IsAnimating());
    EXPECT_FALSE(closed->oneHpSpine->enabled()) << "rests disabled after the bounce";
}

TEST_F(JamJarView, TheLastHitSpawnsTheFinalEffectAndExplodes) {
    const int before = Effects(opened->oneHpToZeroHpEffect);
    // Takes the last hit point through a real hit on the cell, where the other tests set the state
    // by hand.
    b.Hit(1, 0);
    EXPECT_EQ(Effects(opened->oneHpToZeroHpEffect), before + 1);
    EXPECT_EQ(factory->played, std::vector<std::string>{"explosion"});
}

TEST_F(JamJarView, AJarWithMoreThanTwoHitPointsStaysClosedUntilItBreaks) {
    HealthState& health = Health(closed);
    health.SetHitPoints(3);
    // Binding again makes the view read the three hit points as its starting state, so the next
    // change is seen as a step from 3 to 2.
    closed->Bind();
    EXPECT_TRUE(closed->twoHpObject->activeSelf());
    // A hit point is lost here, but the jar does not cross from two to one, so there is no bounce
    // and no sound.
    health.SetHitPoints(2);
    EXPECT_TRUE(closed->twoHpObject->activeSelf());
    EXPECT_FALSE(closed->oneHpSpine->gameObject()->activeSelf());
    EXPECT_FALSE(closed->IsAnimating());
    EXPECT_TRUE(factory->played.empty()) << "only the break and the last hit sound";
}

TEST_F(JamJarView, ABoundAgainViewTakesTheLookOfItsNewHitPointsAndReactsOnce) {
    // Starts the bounce, and the two frames that follow leave it unfinished, so the binding has a
    // running animation to end.
    Health(closed).SetHitPoints(1);
    b.Frames(2);
    closed->Bind();
    // The second binding in a row checks that listeners do not pile up. If they did, the hit below
    // would spawn two effects and the count would be off by one.
    closed->Bind();
    EXPECT_TRUE(closed->oneHpSpine->gameObject()->activeSelf());
    b.Frames(3);
    EXPECT_FALSE(closed->oneHpSpine->enabled()) << "posed at rest, the bounce ended by the binding";
    const int before = Effects(closed->oneHpToZeroHpEffect);
    b.Hit(0, 0);
    EXPECT_EQ(Effects(closed->oneHpToZeroHpEffect), before + 1);
}

} // namespace
} // namespace JamJarViewTest
