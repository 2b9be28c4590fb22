// The raspberry view over a real board: shakes by the hit points on the tick after a hit, the
// spawn on the last hit with its delayed particles and sounds, and one flight per target.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/raspberry/VisualRaspberry.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace RaspberryViewTest {
namespace {

using namespace ElementViewsTesting;

// Name of the animation on track 0. An empty track or an entry without an animation gives an empty
// string, so a test fails on the comparison rather than on a null pointer.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

class RaspberryViews : public ::testing::Test {
protected:
    // The first string is the upper row, y = 1: the raspberry sits at (0, 1), with normal pieces
    // at (2, 1), (0, 0) and (1, 0).
    RaspberryViews() : b({"r.n", "nn."}, {{'r', {{"mbx"}}}, {'n', {NormalPiece()}}}) {}
    // The lookups are here and not in the constructor because the ASSERT macros return from the
    // function, which a constructor does not allow.
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        piece = b.PieceAt(0, 1, BoardLayer::Main);
        view = b.PartAt<VisualRaspberry>(0, 1, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        vfx = view->visualRaspberryVFX.get();
        ASSERT_NE(vfx, nullptr);
        // From here on the sound system reports to the recorder, so the tests read the played
        // sounds by name and in order.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    // What a hit does, without the logic's own reaction to it: the hit points fall, then the
    // view hears of the hit.
    void HitTo(std::int32_t hitPoints) {
        piece->GetState<HealthState>()->SetHitPoints(hitPoints);
        view->OnWasHit(HitInfo{piece, 1, {}});
    }
    // One board tick: the view first applies what it has scheduled, then one frame of 0.02 s runs
    // so that animations and delays advance.
    void Tick() {
        view->UpdateVisuals();
        b.Frames();
    }

    ElementViewsBoard b;
    IPiece* piece = nullptr;
    VisualRaspberry* view = nullptr;
    VisualRaspberryVFX* vfx = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST(RaspberryNames, AnimationNamesCarryTheCount) {
    EXPECT_EQ(VisualRaspberry::GetHitAnimation(3), "3HP_Shake");
    EXPECT_EQ(VisualRaspberry::GetHitAnimation(0), "0HP_Shake");
    EXPECT_EQ(VisualRaspberry::GetSpawnAnimation(12), "12HP_Spawn");
}

TEST_F(RaspberryViews, AHitShakesOnTheNextTickWhileItsSoundPlaysAtOnce) {
    EXPECT_EQ(Playing(*view->spine), "3HP_Shake");
    EXPECT_EQ(view->CurrentVisualHP(), 3);
    HitTo(2);
    EXPECT_EQ(Playing(*view->spine), "3HP_Shake") << "nothing before the tick";
    // The new count is held as pending until the tick; the displayed count and animation follow
    // there.
    EXPECT_EQ(view->ScheduledHitAnimationHP(), 2);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Raspberry_Hit2"});
    Tick();
    EXPECT_EQ(Playing(*view->spine), "2HP_Shake");
    EXPECT_EQ(view->CurrentVisualHP(), 2);
    EXPECT_FALSE(view->IsAnimationScheduled());
}

TEST_F(RaspberryViews, TwoHitsInOneTickShakeOnceForTheLastCountButSoundTwice) {
    // The second hit overwrites the pending count 2 with 1, so 2HP_Shake is never started. Sounds
    // are not merged this way.
    HitTo(2);
    HitTo(1);
    Tick();
    EXPECT_EQ(Playing(*view->spine), "1HP_Shake");
    EXPECT_EQ(view->CurrentVisualHP(), 1);
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Raspberry_Hit2", "Raspberry_Hit1"}));
}

TEST_F(RaspberryViews, TheLastHitSpawnsFromTheCountShownAndDropsThePendingShake) {
    auto* sfx = view->gameObject()->GetComponent<VisualRaspberrySFX>();
    ASSERT_NE(sfx, nullptr);
    HitTo(2);
    Tick();
    // No tick runs between these two hits, so the view still shows 2 when the last one arrives.
    // The spawn therefore starts from 2, although the hit points had already passed 1.
    HitTo(1);
    HitTo(0);
    EXPECT_EQ(Playing(*view->spine), "2HP_Spawn") << "the count the view showed";
    EXPECT_FALSE(view->IsAnimationScheduled());
    EXPECT_EQ(view->CurrentVisualHP(), 0);
    // This tick would start 1HP_Shake over the spawn if the pending shake had not been dropped.
    Tick();
    EXPECT_EQ(Playing(*view->spine), "2HP_Spawn");
    // The last hit's sound and the mud's come later, in that order.
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Raspberry_Hit2", "Raspberry_Hit1"}));
    // The count begins after the Tick above has already run a frame; the tolerance of 0.05 s, two
    // and a half frames, absorbs that. The limit of 100 ends the loop if the sound never comes.
    int frames = 0;
    while (sounds->names.size() < 3 && frames < 100) {
        b.Frames();
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02f, sfx->lastHitDelay, 0.05f);
    EXPECT_EQ(sounds->names.back(), "Raspberry_Hit0");
    // The frame counter is not reset, so the total is compared with the sum of both delays.
    while (sounds->names.size() < 4 && frames < 200) {
        b.Frames();
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02f, sfx->lastHitDelay + sfx->mudSpawnSoundDelay, 0.07f);
    EXPECT_EQ(sounds->names.back(), "Raspberry_MudSpawn");
}

TEST_F(RaspberryViews, TheLastHitsDelayedParticlesAndSoundsComeAfterTheRaspberryLeftTheBoard) {
    // The array is indexed by the shown count minus one: a raspberry at 3 uses entry 2.
    const Engine::GameObject* particles = vfx->destroyParticleEffects.at(2);
    ASSERT_NE(particles, nullptr);
    const auto before = Running(*b.root, particles).size();
    HitTo(0);
    // Removed before any frame has run, so the delayed effects cannot rely on the piece still
    // being on the board. The view and piece pointers are not used after this.
    b.board->Pieces().Remove(piece);
    for (int i = 0; i < 200 && sounds->names.size() < 2; ++i)
        b.Frames();
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Raspberry_Hit0", "Raspberry_MudSpawn"}));
    EXPECT_EQ(Running(*b.root, particles).size(), before + 1) << "the destroy particles of 3";
}

TEST_F(RaspberryViews, CountsOutsideTheArraysPlayNothing) {
    const Engine::GameObject* particle = vfx->hitBoardParticleEffect.front();
    const auto before = Running(*b.root, particle).size();
    vfx->SpawnHitParticle(-1);
    // The size itself is the first index past the end; together with -1 it covers both sides of
    // the range.
    vfx->SpawnHitParticle(static_cast<std::int32_t>(vfx->hitBoardParticleEffect.size()));
    EXPECT_EQ(Running(*b.root, particle).size(), before);
    vfx->SpawnHitParticle(2);
    EXPECT_EQ(Running(*b.root, particle).size(), before + 1);
    auto* sfx = view->gameObject()->GetComponent<VisualRaspberrySFX>();
    // The second argument is the new count, and it decides the sound.
    sfx->OnHitPointsChanged(9, 7);
    EXPECT_TRUE(sounds->names.empty()) << "no sound for 7";
}

TEST_F(RaspberryViews, EachPublishedTargetGetsItsOwnFlightWithArrivalSoundAndParticles) {
    IPiece* targets[] = {b.PieceAt(2, 1, BoardLayer::Main), b.PieceAt(0, 0, BoardLayer::Main),
                         b.PieceAt(1, 0, BoardLayer::Main)};
    auto list = std::make_shared<HittableSpawnerTargets>();
    for (IPiece* target : targets) {
        ASSERT_NE(target, nullptr);
        list->push_back(std::make_shared<HittableSpawnerTarget>(target));
    }
    // A target with a null piece goes last. It must neither crash nor add a flight, so four
    // targets leave three flights.
    list->push_back(std::make_shared<HittableSpawnerTarget>(static_cast<IPiece*>(nullptr)));
    vfx->OnTargetsChanged(*list);
    auto flights = Running(*b.root, vfx->raspberryBoardEffect);
    ASSERT_EQ(flights.size(), 3u) << "the target without a piece ends at once";
    std::vector<IPiece*> reached;
    for (const BoardEffect* flight : flights) {
        const auto* raspberry = dynamic_cast<const RaspberryBoardEffect*>(flight);
        ASSERT_NE(raspberry, nullptr);
        reached.push_back(raspberry->TargetVisualPiece()->Piece());
    }
    // Flights are compared in publishing order, so this checks the pairing and the sequence, not
    // just that each piece was reached.
    EXPECT_EQ(reached, std::vector<IPiece*>(std::begin(targets), std::end(targets)));
    for (int i = 0; i < 100 && !Running(*b.root, vfx->raspberryBoardEffect).empty(); ++i)
        b.Frames();
    EXPECT_TRUE(Running(*b.root, vfx->raspberryBoardEffect).empty()) << "every flight arrived";
    // Only totals are counted, which leaves the interleaving of starts and landings open.
    std::size_t landed = 0, started = 0;
    for (const std::string& name : sounds->names) {
        landed += name == "Raspberry_MudLands" ? 1 : 0;
        started += name == "Raspberry_FlightStart" ? 1 : 0;
    }
    EXPECT_EQ(started, 3u);
    EXPECT_EQ(landed, 3u);
}

} // namespace
} // namespace RaspberryViewTest
