// The rock view over a real board: posed still in the look of its hit points, the animation into
// each new look with the burst of the layer that breaks off, sounds, and rocks knocked off.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/IVisualPieceDestructionHandler.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/rock/RockPlaceholderTemplate.h"
#include "board/visuals/rock/VisualRock.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace RockViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;

// Names the animation on track 0. An empty track and an entry without an animation both give an
// empty string, so a comparison fails with a readable value and does not crash.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// The animation that leads into the look with this many hit points left: To(2) is the one a
// three-hit rock plays on its first hit.
std::string To(int hitPoints) {
    return RockPlaceholderTemplate::RockAnimations::To + std::to_string(hitPoints);
}

// Sets up a board with a single rock and swaps the view's pool and the sound system's names for
// recorders, so tests can read what a hit set off.
struct RockBoard {
    explicit RockBoard(int hitPoints)
        : b({"r."},
            {{'r', {{"rck", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"}}}}) {
        // A failed setup leaves view null, since gtest's fatal assertions cannot be used in a
        // constructor. Tests therefore assert view before touching anything else.
        if (!b.Ready()) return;
        view = b.PartAt<VisualRock>(0, 0, Main);
        if (view == nullptr) return;
        view->visualBoardPool = &spawns;
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        // The recorders are in place before these frames run, so a burst or sound at start-up
        // would also show in the logs and upset the exact counts below.
        b.Frames(3);
    }
    // Needs a non-null view. The state belongs to the piece, so changing it acts as a hit that the
    // view has to notice without being called.
    HealthState& Health() const { return *view->GetVisualPiece()->Piece()->GetState<HealthState>(); }

    ElementViewsBoard b;
    VisualRock* view = nullptr;
    SpawnLog spawns;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST(RockView, ItStandsStillInTheLookOfItsHitPoints) {
    for (const int hp : {3, 2, 1}) {
        RockBoard r(hp);
        ASSERT_NE(r.view, nullptr) << hp;
        EXPECT_EQ(Playing(*r.view->spine), To(hp)) << hp;
        // The skeleton is switched off while its track still names the look, which is how a still
        // rock is told from one in mid-animation.
        EXPECT_FALSE(r.view->spine->enabled()) << hp;
        EXPECT_FALSE(r.view->IsAnimating()) << hp;
    }
}

// The rock's card showed an "R" where the board's rock shows its hits: the card draws the look
// that stands in front on a fresh rock.
TEST(RockView, ItsCardDrawsTheRockTheBoardShowsBeforeItsFirstHit) {
    RockBoard r(3);
    ASSERT_NE(r.view, nullptr);
    const Engine::Texture2D* front = nullptr;
    // Picks a renderer that is really visible under this name. The texture pointer is borrowed
    // from its sprite and lasts only as long as the view keeps that sprite.
    for (auto* sprite : r.view->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>())
        if (sprite->isActiveAndEnabled() && sprite->gameObject()->name() == "Hp3" && sprite->sprite())
            front = sprite->sprite()->texture().get();
    ASSERT_NE(front, nullptr) << "no three-hit look in front";
    namespace Art = BoardEngine::PlaceholderArt;
    const Art::Picture card = Art::PictureOf("rck");
    // Fatal, because parts[0] is read next.
    ASSERT_EQ(card.parts.size(), 1u);
    EXPECT_EQ(card.parts[0].look.glyph, "3");
    const auto drawn = Art::MakeSprite(card.parts[0].look, "rck")->texture();
    // The card makes a texture of its own, so the pixels are compared and not the pointers.
    EXPECT_EQ(drawn->texels(), front->texels()) << "the card's rock is not the board's";
}

// Each hit plays the animation into the look it leaves, bursts that count's effect at its
// location in board space, and sounds that count.
TEST(RockView, EachHitBreaksOffALayer) {
    struct Case {
        // Hit points left after the hit.
        int to;
        const char* sound;
    };
    // Each case gets a fresh rock with one hit point more than it ends on, so exactly one layer
    // breaks: 3 to 2, 2 to 1, 1 to 0.
    for (const Case c : {Case{2, "Rock_Hit2"}, Case{1, "Rock_Hit1"}, Case{0, "Rock_Break"}}) {
        RockBoard r(c.to + 1);
        ASSERT_NE(r.view, nullptr) << c.to;
        r.Health().SetHitPoints(c.to);
        // No frame has passed since the hit, so the burst has to be spawned within SetHitPoints
        // itself.
        ASSERT_EQ(r.spawns.spawned.size(), 1u) << c.to;
        const auto index = static_cast<std::size_t>(c.to);
        // Effects and locations are indexed by the hit points left: going from 3 to 2 uses entry
        // 2, and the last layer uses entry 0.
        EXPECT_EQ(r.spawns.spawned[0].effect, r.view->hitStateRemovalEffects[index]);
        const Engine::Vector3 expected =
            r.view->GetVisualPiece()->transform()->parent()->InverseTransformPoint(
                r.view->hitStateEffectLocations[index]->transform()->position());
        EXPECT_FLOAT_EQ(r.spawns.spawned[0].at.x, expected.x);
        EXPECT_FLOAT_EQ(r.spawns.spawned[0].at.y, expected.y);
        // One unit lower in z than the location, but never above -1: a z of 0 gives -1, 0.5 also
        // gives -1, and -2 gives -3.
        EXPECT_FLOAT_EQ(r.spawns.spawned[0].at.z, std::min(expected.z - 1.0f, -1.0f));
        EXPECT_EQ(r.spawns.spawned[0].layer, r.view->gameObject()->layer());
        r.b.Frames(2);
        EXPECT_EQ(Playing(*r.view->spine), To(c.to)) << c.to;
        EXPECT_TRUE(r.view->spine->enabled()) << c.to;
        r.b.Frames(40);
        EXPECT_FALSE(r.view->spine->enabled()) << "still again once it has played";
        // The full list is compared, so a sound played twice fails as well.
        EXPECT_EQ(r.sounds->names, (std::vector<std::string>{c.sound})) << c.to;
    }
}

TEST(RockView, ASecondHitCutsTheFirstAnimationShort) {
    RockBoard r(3);
    ASSERT_NE(r.view, nullptr);
    r.Health().SetHitPoints(2);
    r.b.Frames(3);
    ASSERT_EQ(Playing(*r.view->spine), To(2));
    r.Health().SetHitPoints(1);
    r.b.Frames(2);
    EXPECT_EQ(Playing(*r.view->spine), To(1));
    // A low track time shows that the new animation began at its own start and did not take over
    // the time already played.
    EXPECT_LT(r.view->spine->AnimationState().GetCurrent(0)->TrackTime(), 0.1f) << "from its start";
    // Cutting the animation short drops no burst: both hits spawned theirs.
    EXPECT_EQ(r.spawns.spawned.size(), 2u);
}

// The handler does nothing; its presence on the view is what counts.
class FallOff final : public Engine::ScriptBehaviour, public BoardEngine::IVisualPieceDestructionHandler {
public:
    void DoDestroy(KorvaneModules::PersistentObjectPooling::IPersistentObjectPool&) override {}
};

TEST(RockView, ARockKnockedOffShowsNoMoreHits) {
    RockBoard r(3);
    ASSERT_NE(r.view, nullptr);
    // Added after the rock has run its first frames, so the view has to find the handler at the
    // hit and not rely on what it saw at creation.
    r.view->gameObject()->AddComponent<FallOff>();
    r.Health().SetHitPoints(2);
    r.b.Frames(3);
    EXPECT_TRUE(r.spawns.spawned.empty());
    // The rock keeps its three-hit look although its state already holds 2.
    EXPECT_EQ(Playing(*r.view->spine), To(3));
    EXPECT_EQ(r.sounds->names, (std::vector<std::string>{"Rock_Hit2"})) << "the sound part still plays";
}

} // namespace
} // namespace RockViewTest
