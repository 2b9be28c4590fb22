// The mailbox and the fruit basket over a real board: the mailbox's hit animation, its collect
// sounds side by side and its death's sound and particles; the basket's lid, fruits, break
// effects, health sounds by range, and the flying fruit placed where it left. Events are raised
// by hand.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/TwoStageItemsContainerState.h"
#include "board/visuals/goals/AnimatedGoalPieces.h"
#include "board/visuals/goals/GoalPanel.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "board/visuals/mailbox/MailboxGoalPiece.h"
#include "board/visuals/mailbox/VisualMailbox.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace MailboxAndFruitBasketViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;

// Sets a mailbox at (0, 0) beside a cooler with three hit points at (1, 0), then finds their
// views, the mailbox's sound component and the cooler's state. Tests raise the piece signals or
// change the state directly, advance frames, and look at animations, recorded sound names and
// running effects.
class MailboxAndFruitBasket : public ::testing::Test {
protected:
    MailboxAndFruitBasket()
        : b({"mc"}, {{'m', {{"Mailbox"}}},
                     {'c', {{"Cooler", R"([{"_type_":"TwoStageItemsContainerState","hp":3}])"}}}}) {}
    void SetUp() override {
        // The checks are in SetUp because a fatal assertion needs a void function, and a failure
        // here keeps the test body from running on null pointers.
        ASSERT_TRUE(b.Ready());
        sounds = std::make_shared<SoundNames>();
        // Sound names go into this recorder in the order they are played, so tests can compare
        // whole sequences.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        mailbox = b.PartAt<MailboxVisual>(0, 0, Main);
        basket = b.PartAt<VisualFruitsBasket>(1, 0, Main);
        ASSERT_NE(mailbox, nullptr);
        ASSERT_NE(basket, nullptr);
        mailSounds = mailbox->gameObject()->GetComponent<MailboxSoundReactions>();
        ASSERT_NE(mailSounds, nullptr);
        state = basket->GetVisualPiece()->Piece()->GetState<TwoStageItemsContainerState>();
        ASSERT_NE(state, nullptr);
        b.Frames(2);
    }
    // Falls back to an empty name when track 0 has no entry or the entry has no animation, so a
    // wrong state shows up as a failed comparison instead of a null access.
    std::string Playing() const {
        const auto entry = mailbox->spine->AnimationState().GetCurrent(0);
        return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
    }
    // Raises the signal alone, with a default HitInfo. The views react as they would to a hit, but
    // no board rule runs.
    void HitMailbox() const { mailbox->GetVisualPiece()->Piece()->WasHit().Raise(HitInfo{}); }
    // Turns seconds into frames of 0.02 s. Adding 0.5 rounds to the nearest count, so 0.5 s gives
    // 25 frames even if the division comes out slightly under 25.
    void Seconds(float seconds) { b.Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
    std::vector<bool> Fruits() const {
        std::vector<bool> shown;
        for (const auto& fruit : basket->elements)
            shown.push_back(fruit->gameObject()->activeSelf());
        return shown;
    }
    // The count is set before RemoveItem, so the view finds the new number when it hears of the
    // removal. The basket is then expected to show exactly this many fruits.
    void TakeFruit(std::int32_t left) {
        state->SetHitPoints(left);
        state->RemoveItem();
    }

    ElementViewsBoard b;
    std::shared_ptr<SoundNames> sounds;
    MailboxVisual* mailbox = nullptr;
    MailboxSoundReactions* mailSounds = nullptr;
    VisualFruitsBasket* basket = nullptr;
    TwoStageItemsContainerState* state = nullptr;
};

TEST_F(MailboxAndFruitBasket, TheMailboxRestsOnItsHitsFirstFrameAndAHitDuringTheAnimationRestartsIt) {
    // At rest the hit animation is already the current one, held at time 0 with the skeleton
    // component switched off. A hit therefore has to switch the component on as well as start the
    // track.
    EXPECT_EQ(Playing(), mailbox->hitAnimation);
    EXPECT_FLOAT_EQ(mailbox->spine->AnimationState().GetCurrent(0)->TrackTime(), 0.0f);
    EXPECT_FALSE(mailbox->spine->enabled());
    HitMailbox();
    // Eight frames are 0.16 s, far enough into the animation for a restart to be visible in the
    // track time.
    b.Frames(8);
    EXPECT_TRUE(mailbox->spine->enabled());
    const float into = mailbox->spine->AnimationState().GetCurrent(0)->TrackTime();
    EXPECT_GT(into, 0.05f);
    HitMailbox();
    // Two frames after the restart the track is at about 0.04 s. Had the second hit been ignored,
    // the time would have gone on growing past the value stored above.
    b.Frames(2);
    EXPECT_LT(mailbox->spine->AnimationState().GetCurrent(0)->TrackTime(), into) << "started again";
    Seconds(1.0f);
    EXPECT_FALSE(mailbox->IsAnimating());
    EXPECT_FALSE(mailbox->spine->enabled());
}

TEST_F(MailboxAndFruitBasket, CloseHitsPlayTheirCollectSoundsSideBySideAndNoneAfterTheDeathBegins) {
    HitMailbox();
    // The second hit comes 0.06 s after the first one's start sound is due, while its end sound is
    // still pending.
    Seconds(mailSounds->collectSoundStartDelay + 0.06f);
    HitMailbox();
    // Counted from the second hit, this covers both of its delays plus a margin. Two starts
    // followed by two ends show that each hit runs its own sequence and neither cancels the other.
    Seconds(mailSounds->collectSoundStartDelay + mailSounds->collectSoundEndDelay + 0.2f);
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Mailbox_CollectStart", "Mailbox_CollectStart",
                                                       "Mailbox_CollectEnd", "Mailbox_CollectEnd"}));
    sounds->names.clear();
    // Once the death has begun a hit must add no collect sounds, so the destroy sound is the only
    // name left in the list.
    mailbox->GetVisualPiece()->Piece()->DeathSequenceStarted().Raise();
    HitMailbox();
    EXPECT_TRUE(mailSounds->IsDestroying());
    Seconds(mailSounds->destroyParticleSoundDelay + 0.5f);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Mailbox_Destroy"});
}

TEST_F(MailboxAndFruitBasket, TheMailboxWarmsItsParticlePoolSilentlyAndPlaysThemIntoItsDeath) {
    auto* particles = mailbox->gameObject()->GetComponent<MailboxVisualParticlesEffects>();
    ASSERT_NE(particles, nullptr);
    // Passing true includes inactive objects, so an instance resting in its pool is counted too.
    // The separate count of running effects tells the two apart.
    auto instances = [&] { return b.root->GetComponentsInChildren<MailboxBoardParticleEffect>(true); };
    auto running = [&] {
        std::size_t n = 0;
        for (const auto* effect : instances())
            n += effect->IsRunning() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(instances().size(), 1u) << "one silent spawn";
    EXPECT_EQ(running(), 0u) << "straight back to its pool";
    mailbox->GetVisualPiece()->Piece()->DeathSequenceStarted().Raise();
    // The extra 0.04 s is two frames, so the delayed spawn has happened by the time the effects
    // are counted.
    Seconds(particles->destroyParticleEffectDelay + 0.04f);
    EXPECT_EQ(instances().size(), 1u) << "the warmed instance is reused";
    EXPECT_EQ(running(), 1u);
}

TEST_F(MailboxAndFruitBasket, TheDeathsDelayedSoundAndParticlesComeAfterTheMailboxLeftTheBoard) {
    auto* particles = mailbox->gameObject()->GetComponent<MailboxVisualParticlesEffects>();
    ASSERT_NE(particles, nullptr);
    auto running = [&] {
        std::size_t n = 0;
        for (const auto* effect : b.root->GetComponentsInChildren<MailboxBoardParticleEffect>(true))
            n += effect->IsRunning() ? 1 : 0;
        return n;
    };
    IPiece* piece = mailbox->GetVisualPiece()->Piece();
    // Raised before the piece is removed, so the delayed sound and particles are already pending
    // when the mailbox leaves. They have to finish without its piece on the board.
    piece->DeathSequenceStarted().Raise();
    b.board->Pieces().Remove(piece);
    Seconds(particles->destroyParticleEffectDelay + 0.04f);
    EXPECT_EQ(running(), 1u) << "the destroy particles";
    Seconds(mailSounds->destroyParticleSoundDelay + 0.5f);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Mailbox_Destroy"});
}

TEST_F(MailboxAndFruitBasket, ABoundAgainMailboxHearsEachHitOnce) {
    // Binds the view twice and the sound component once on top of the binding made by the board.
    // Each Bind has to replace its earlier listeners, since a leftover one would make the two
    // sound names appear more than once.
    mailbox->Bind();
    mailSounds->Bind();
    mailbox->Bind();
    HitMailbox();
    Seconds(mailSounds->collectSoundStartDelay + mailSounds->collectSoundEndDelay + 0.2f);
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Mailbox_CollectStart", "Mailbox_CollectEnd"}));
}

TEST_F(MailboxAndFruitBasket, TheBasketShowsItsLidUntilOpenedThenAFruitPerHitPointWithItsSounds) {
    EXPECT_TRUE(basket->lidSprite->gameObject()->activeSelf());
    EXPECT_FALSE(basket->itemsContainer->gameObject()->activeSelf());
    // Effects of this kind are counted before the lid opens, so the check below is on the
    // difference and not on an absolute number.
    const auto lidBreaks = Running(*b.root, basket->lidBreakEffect).size();
    state->OpenContainer();
    EXPECT_FALSE(basket->lidSprite->gameObject()->activeSelf());
    EXPECT_TRUE(basket->itemsContainer->gameObject()->activeSelf());
    EXPECT_TRUE(basket->shakeTweener->IsPlaying());
    const auto spawned = Running(*b.root, basket->lidBreakEffect);
    ASSERT_EQ(spawned.size(), lidBreaks + 1);
    // The effect goes one unit in front of the basket, and no further back than -10. A basket at z
    // = 0 gives min(-1, -10) = -10, while one at -12 gives -13.
    EXPECT_FLOAT_EQ(spawned.back()->transform()->localPosition().z,
                    std::min(basket->transform()->localPosition().z - 1.0f, -10.0f));
    EXPECT_EQ(sounds->names, std::vector<std::string>{"FruitBasket_LidBreak"});

    // Fruits disappear from the end of the list, so with n left the first n stay visible. Each
    // count has its own health sound, which is expected before the common collect sound.
    const struct {
        std::int32_t left;
        std::vector<bool> fruits;
        const char* health;
    } takes[] = {{2, {true, true, false}, "FruitBasket_Full"},
                 {1, {true, false, false}, "FruitBasket_Last"},
                 {0, {false, false, false}, "FruitBasket_Empty"}};
    // Taken before the three fruits go. A single extra effect after the loop means the first two
    // takes did not break the box.
    const auto boxBreaks = Running(*b.root, basket->boxBreakEffect).size();
    for (const auto& t : takes) {
        sounds->names.clear();
        TakeFruit(t.left);
        EXPECT_EQ(Fruits(), t.fruits) << t.left;
        EXPECT_EQ(sounds->names, (std::vector<std::string>{t.health, "FruitBasket_Collect"})) << t.left;
        for (const auto& fruit : basket->elements)
            EXPECT_FALSE(fruit->leafSprite->enabled());
    }
    const auto broken = Running(*b.root, basket->boxBreakEffect);
    ASSERT_EQ(broken.size(), boxBreaks + 1) << "only as the last fruit goes";
    // Same rule as for the lid but with a limit of -1, so a basket at z = 0.5 gives min(-0.5, -1)
    // = -1.
    EXPECT_FLOAT_EQ(broken.back()->transform()->localPosition().z,
                    std::min(basket->transform()->localPosition().z - 1.0f, -1.0f));
}

TEST_F(MailboxAndFruitBasket, TheFlyingFruitStartsWhereTheTakenFruitStood) {
    state->OpenContainer();
    Engine::GameObject* flying = Engine::GameObject::Create("FlyingFruit");
    auto* goal = flying->AddComponent<ParticleSystemAnimatingGoalPiece>();
    // Starts well away from the basket, so a Customize that did nothing would fail. The depth of
    // -4 is there to show that x and y are the only coordinates replaced.
    flying->transform()->SetPosition({9.0f, 9.0f, -4.0f});
    for (std::int32_t left : {2, 1}) {
        TakeFruit(left);
        basket->Customize(*goal);
        // The fruit just taken sits at the index equal to the number left: with 2 of 3 left it is
        // element 2. Its object is hidden by now, but its transform still gives the place.
        const Engine::Vector3 at = basket->elements[static_cast<std::size_t>(left)]->transform()->position();
        EXPECT_FLOAT_EQ(flying->transform()->position().x, at.x) << left;
        EXPECT_FLOAT_EQ(flying->transform()->position().y, at.y) << left;
        EXPECT_FLOAT_EQ(flying->transform()->position().z, -4.0f) << "keeps its own depth";
    }
    // The object was created outside the board's hierarchy, so the test destroys it itself.
    Engine::Object::DestroyImmediate(flying);
}

TEST_F(MailboxAndFruitBasket, ABasketAlreadyOpenWhenBoundStartsWithoutItsLid) {
    // Marks the stored state as open without calling OpenContainer, so the lid has to disappear
    // because Bind reads the state and not because of an opening event.
    state->SetStoredOpen(true);
    state->SetHitPoints(1);
    basket->Bind();
    EXPECT_FALSE(basket->lidSprite->gameObject()->activeSelf());
    EXPECT_EQ(Fruits(), (std::vector<bool>{true, false, false}));
}

TEST_F(MailboxAndFruitBasket, TheMailItemRisesAPieceHeightOutOfTheBoxThenFliesAndEndsAtItsRestingScale) {
    Engine::GameObject* object = Engine::GameObject::Create("MailItem");
    // The resting scale is 0.8, which is also the world height expected of an item without a
    // shadow. It differs from the 0.5 passed in the parameters below, so the final check can tell
    // the two apart.
    object->transform()->SetLocalScale({0.8f, 0.8f, 1.0f});
    auto* item = object->AddComponent<MailboxVisualAnimatingGoalPiece>();
    EXPECT_FALSE(item->SupportsRandomPositionOffset());
    // No shadow: the piece's own world height.
    EXPECT_FLOAT_EQ(item->GetPieceWorldHeight(), 0.8f);
    int done = 0;
    const Engine::Vector3 from{1.0f, 1.0f, -2.0f}, to{4.0f, 9.0f, -2.0f};
    VisualAnimatingGoalPieceParams params(
        false, VisualGoalInfo(nullptr, item), [&](const VisualGoalInfo&) { ++done; }, from, to,
        {0.5f, 0.5f, 1.0f}, 0.0f);
    // In the Manual bucket the fiber moves on when Step is called, so the loops below pair each
    // frame with one Step.
    Fibers::Fiber flight(item->Animate(params), Fibers::FiberBucket::Manual);
    // The rise out of the box lasts until the last key of its curve, so the test follows the
    // curve's own length instead of a fixed time.
    const float popUp = item->outOfBoxMovementCurve.keys().back().time;
    // The cast rounds down, so one more frame is added to get past the end of the rise. A rise of
    // 0.25 s would take 12 + 1 frames.
    for (int i = 0; i < static_cast<int>(popUp / 0.02f) + 1; ++i) {
        b.Frames(1);
        flight.Step();
    }
    // The rise is the item's height times the configured offset, measured from the start. At this
    // point the item must also have reached its resting scale, before it flies off.
    EXPECT_NEAR(object->transform()->position().y, from.y + 0.8f * item->outOfBoxEndTargetOffset, 0.05f);
    EXPECT_NEAR(object->transform()->localScale().x, 0.8f, 0.01f) << "grown to its resting size";
    // The limit of 200 frames, or 4 s, stops a flight that never ends from hanging the test. The
    // finishing callback must have come exactly once.
    for (int i = 0; i < 200 && !flight.IsTerminated(); ++i) {
        b.Frames(1);
        flight.Step();
    }
    EXPECT_TRUE(flight.IsTerminated());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.8f);
    EXPECT_NEAR(object->transform()->position().x, to.x, 0.05f);
    Engine::Object::DestroyImmediate(object);
}

TEST_F(MailboxAndFruitBasket, AMailboxGoalFliesTheMailItemWithItsShadowAndOtherGoalsThePlainPiece) {
    const auto* goals = b.root->GetComponent<VisualCollectGoalsSystem>();
    ASSERT_NE(goals, nullptr);
    // Maps goal ids to template paths from the system's own database, so the test loads what the
    // game's goals are configured to use.
    VisualCollectGoalPool::PathMap paths;
    for (const auto& entry : goals->database.AnimatingGoals())
        paths[entry.id] = entry.path;
    VisualCollectGoalPool::TemplateCache cache;
    const Engine::GameObject* mail =
        VisualCollectGoalPool::LoadGoalPiece<VisualAnimatingGoalPiece>("Mailbox", paths, cache);
    ASSERT_NE(mail, nullptr);
    const auto* item = mail->GetComponent<MailboxVisualAnimatingGoalPiece>();
    ASSERT_NE(item, nullptr);
    // Unlike the item built by hand in the flight test, the configured template has its shadow
    // attached.
    EXPECT_NE(item->shadow.get(), nullptr);
    const Engine::GameObject* fruit =
        VisualCollectGoalPool::LoadGoalPiece<VisualAnimatingGoalPiece>("Cooler", paths, cache);
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->GetComponent<MailboxVisualAnimatingGoalPiece>(), nullptr);
}

TEST_F(MailboxAndFruitBasket, TheMailItemsFlightTimeFollowsItsDistanceWithinTheMultipliers) {
    // Created on its own with no game object, because FlightDuration is worked out from the two
    // points and the configuration.
    MailboxVisualAnimatingGoalPiece item;
    const AnimatingGoalPieceConfiguration& c = *item.configuration;
    const float base = c.BaseDistanceForDurationCalculation();
    // The duration scales with distance over the base distance, held between the two multipliers.
    // The base distance gives exactly 1, a very short path the minimum and ten times the base the
    // maximum.
    const struct {
        float distance, multiplier;
    } cases[] = {{0.1f, c.MinDurationMultiplier()}, {base, 1.0f}, {base * 10.0f, c.MaxDurationMultiplier()}};
    // The target is 5 units away in z in all cases, yet the base distance still gives a multiplier
    // of 1. Depth is therefore left out of the distance.
    for (const auto& k : cases)
        EXPECT_FLOAT_EQ(item.FlightDuration({0.0f, 0.0f, 0.0f}, {0.0f, k.distance, 5.0f}),
                        c.MoveDuration() * k.multiplier)
            << k.distance;
}

} // namespace
} // namespace MailboxAndFruitBasketViewTest
