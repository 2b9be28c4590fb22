// The explosive blocker over a real board: its resting pose, the hit by hit type running into the
// explosion loop, the explosion's effect and the haptic pattern of a regular or a chained blast.

#include "board/engine/board/AttackTypes.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/explosive_blocker/VisualExplosiveBlocker.h"
#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace ExplosiveBlockerViewTest {
namespace {

using namespace ElementViewsTesting;
namespace Haptics = KorvaneModules::HapticFeedback;

constexpr std::int32_t Main = BoardLayer::Main;

// Both overloads write to the same two lists, so played[i] and delays[i] belong to one call
// however the sequence was named. The sequence pointer must not be null, as its id is read at
// once.
class RecordingPlayer final : public Haptics::IHapticFeedbackSequencePlayer {
public:
    void Play(std::shared_ptr<const Haptics::HapticFeedbackSequence> sequence, float delay) override {
        played.push_back(sequence->Id);
        delays.push_back(delay);
    }
    void Play(const std::string& sequenceId, float delay) override {
        played.push_back(sequenceId);
        delays.push_back(delay);
    }
    std::vector<std::string> played;
    std::vector<float> delays;
};

std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Gives the length at normal speed, so callers divide by the time scale themselves. The name must
// exist in the skeleton, since the result is dereferenced unchecked.
float Length(Engine::Skeletal::SkeletonAnimation& spine, const std::string& name) {
    return SpineExtensions::GetAnimation(spine, name)->Duration();
}

// Rows are listed from the top, so the 'e' in the second string is the cell (0, 0) of a two by two
// board. The view and state pointers belong to the board, while the haptic recorder is shared with
// the system it is injected into.
class ExplosiveBlockerView : public ::testing::Test {
protected:
    ExplosiveBlockerView() : b({"..", "e."}, {{'e', {{"exb"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualExplosiveBlocker>(0, 0, Main);
        ASSERT_NE(view, nullptr);
        state = view->GetVisualPiece()->Piece()->GetState<ExplosiveBlockerState>();
        ASSERT_NE(state, nullptr);
        // The recorder goes in before any test acts, so that the haptic requests of the test end
        // up in its lists. The two frames after it let the view reach its resting pose.
        b.root->GetComponent<VisualHapticFeedbackSystem>()->Inject(haptics);
        b.Frames(2);
    }
    // Raises the piece's hit signal directly instead of going through b.Hit, so a test can choose
    // the hit type and watch how the view answers it.
    void HitWith(HitType type) {
        HitInfo info;
        info.piece = view->GetVisualPiece()->Piece();
        info.damage = 1;
        info.attackInfo.hitType = type;
        info.piece->WasHit().Raise(info);
    }

    ElementViewsBoard b;
    VisualExplosiveBlocker* view = nullptr;
    ExplosiveBlockerState* state = nullptr;
    std::shared_ptr<RecordingPlayer> haptics = std::make_shared<RecordingPlayer>();
};

TEST_F(ExplosiveBlockerView, RestsAtTheEndOfItsIdleSwitchedOff) {
    EXPECT_EQ(Playing(*view->spine), view->idleAnimation);
    EXPECT_FALSE(view->spine->enabled());
    EXPECT_FALSE(view->IsAnimating());
}

TEST_F(ExplosiveBlockerView, TheHitTypePicksTheAnimationAndItsScaleThenTheLoopFollows) {
    // Power and click hits share one animation and scale; only a neighbour's hit has its own pair.
    const struct {
        HitType type;
        const char* animation;
        float scale;
    } cases[] = {{HitType::Neighbor, "MatchHit", VisualExplosiveBlocker::NeighbourExplosionScale},
                 {HitType::Power, "Hit", VisualExplosiveBlocker::PowerExplosionScale},
                 {HitType::Click, "Hit", VisualExplosiveBlocker::PowerExplosionScale}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animation);
        // The previous case leaves the view looping. Switching it off ends that loop, and binding
        // again after switching it on gives each case the same start.
        view->gameObject()->SetActive(false);
        view->gameObject()->SetActive(true);
        view->Bind();
        HitWith(c.type);
        b.Frames(2);
        EXPECT_EQ(Playing(*view->spine), c.animation);
        EXPECT_FLOAT_EQ(view->spine->timeScale, c.scale);
        EXPECT_TRUE(view->spine->enabled());
        // The loop starts after the animation's length divided by its scale.
        const int frames = static_cast<int>(Length(*view->spine, c.animation) / c.scale / 0.02f);
        // Two frames have already run, so this brings the total to the computed count. An
        // animation of 1.01 s at scale 2 gives 25.25, cut to 25: the hit is still playing at frame
        // 25, and four more frames carry it past the end.
        b.Frames(frames - 2);
        EXPECT_EQ(Playing(*view->spine), c.animation) << "not yet";
        b.Frames(4);
        EXPECT_EQ(Playing(*view->spine), view->explosionLoopAnimation);
        EXPECT_TRUE(view->spine->AnimationState().GetCurrent(0)->Loop());
        // The hit's scale must not carry over into the loop, which runs at normal speed.
        EXPECT_FLOAT_EQ(view->spine->timeScale, 1.0f);
        EXPECT_TRUE(view->spine->enabled()) << "keeps looping until released";
    }
}

TEST_F(ExplosiveBlockerView, ReleasingTheViewEndsTheLoopAndPosesTheIdleStart) {
    HitWith(HitType::Power);
    b.Frames(2);
    // Switching the object off is what releases the view. The time scale must return to 1 as well,
    // or the next use would start at the speed of the last hit.
    view->gameObject()->SetActive(false);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(Playing(*view->spine), view->idleAnimation);
    EXPECT_FLOAT_EQ(view->spine->timeScale, 1.0f);
}

TEST_F(ExplosiveBlockerView, TheExplosionSpawnsItsEffectInFront) {
    const std::size_t before = Running(*b.root, view->hitEffect).size();
    // Raises only the state's explosion event, with no hit and no frame step, so the effect has to
    // be spawned during the call itself.
    state->InvokeExploded();
    const auto spawned = Running(*b.root, view->hitEffect);
    ASSERT_EQ(spawned.size(), before + 1);
    const Engine::Vector3 p = view->transform()->localPosition();
    const Engine::Vector3 at = spawned.back()->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, p.x);
    EXPECT_FLOAT_EQ(at.y, p.y);
    // The effect sits one unit in front of the view but never behind z = -1: a view at z = 0 or z
    // = 2 gives -1, and one at z = -3 gives -4.
    EXPECT_FLOAT_EQ(at.z, std::min(p.z - 1.0f, -1.0f));
}

TEST_F(ExplosiveBlockerView, TheDeathPlaysTheRegularOrTheChainedPattern) {
    // The death signal is raised twice on the same piece, before and after Detonate, so the
    // state's detonation is the only thing that can change the pattern from regular to chained.
    view->GetVisualPiece()->Piece()->DeathSequenceStarted().Raise();
    state->Detonate();
    view->GetVisualPiece()->Piece()->DeathSequenceStarted().Raise();
    EXPECT_EQ(haptics->played, (std::vector<std::string>{view->regularExplosionFeedback->Id,
                                                         view->chainedExplosionFeedback->Id}));
    EXPECT_EQ(haptics->delays, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(ExplosiveBlockerView, ABoardPowerHitExplodesItThroughTheLogic) {
    const std::size_t before = Running(*b.root, view->hitEffect).size();
    // Goes through the board's own hit, unlike HitWith, so the logic decides about the explosion.
    // The animation is checked after two frames, and the logic ticks that follow bring the
    // explosion and its haptic pattern.
    b.Hit(0, 0);
    b.Frames(2);
    EXPECT_EQ(Playing(*view->spine), view->hitAnimation);
    b.Ticks(10);
    EXPECT_EQ(Running(*b.root, view->hitEffect).size(), before + 1) << "a power hit chain-detonates at once";
    EXPECT_EQ(haptics->played, std::vector<std::string>{view->chainedExplosionFeedback->Id});
}

TEST_F(ExplosiveBlockerView, AReboundViewHearsOnlyItsCurrentPiece) {
    // SetUp has already used a bound view, and two more binds follow. If the earlier subscriptions
    // stayed, a single explosion would spawn several effects instead of one.
    view->Bind();
    view->Bind();
    const std::size_t before = Running(*b.root, view->hitEffect).size();
    state->InvokeExploded();
    EXPECT_EQ(Running(*b.root, view->hitEffect).size(), before + 1);
}

} // namespace
} // namespace ExplosiveBlockerViewTest
