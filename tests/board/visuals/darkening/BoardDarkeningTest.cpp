/*
 * Drives the board's darkening overlay, the bomb shake and the goal labels through real engine
 * frames, and checks what a player would see. The first tests share a fixture that builds a world,
 * opens a session on it and fetches the darkening system. Each call only sets a target, so frames
 * must be stepped before alpha or visibility changes. The shake test reads its bombs from a live
 * board, while the label test needs no board at all.
 */
#include "board/visuals/darkening/BoardDarkening.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"
#include "tests/board/visuals/goals/GoalVisualsSession.h"

#include <gtest/gtest.h>

namespace BoardDarkeningTest {
namespace {

using namespace GoalVisualsTesting;

class Darkening : public ::testing::Test {
protected:
    Darkening() : s(world, "play_6x6") { darkening = s.visuals->GetSystem<VisualBoardDarkening>(); }
    float Alpha() const { return darkening->darknessSprite->color().a; }
    bool Shown() const { return darkening->darknessSprite->gameObject()->activeSelf(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.player.Step(FrameSeconds);
    }

    // The session is built from the world, so the world must stay declared first; it is then also
    // destroyed last.
    GoalVisualsWorld world;
    GoalSession s;
    VisualBoardDarkening* darkening = nullptr;
};

TEST_F(Darkening, TheOverlayFadesInAndOutAndIsHiddenWhenClear) {
    ASSERT_TRUE(s.Ready());
    EXPECT_FLOAT_EQ(darkening->fadeDuration, 0.2f);
    EXPECT_FLOAT_EQ(darkening->darknessAmount, 0.7f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alpha(), 0.0f);

    darkening->EnableDarkness();
    // Either state is invisible to the player: an inactive object, or an active one at alpha 0.
    EXPECT_TRUE(!Shown() || Alpha() == 0.0f) << "a fade moves from the next frame on";
    Frames(15);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);

    // Reversed half way: the fade-out starts from the alpha reached, not from the full 0.7.
    darkening->DisableDarkness();
    Frames(5);
    darkening->EnableDarkness();
    Frames(1);
    // Strict bounds on both sides: five frames of fade-out must have left 0.7 without finishing,
    // and one frame of fade-in must not jump to the end.
    const float reached = Alpha();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 0.7f);
    Frames(15);
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);

    darkening->DisableDarkness();
    Frames(15);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Shown());
}

TEST_F(Darkening, ClearingAClearOverlayStillTakesTheFadeAndHidesIt) {
    ASSERT_TRUE(s.Ready());
    // At rest the object is inactive, so it is forced on here with alpha still 0. Hiding therefore
    // has to come from the end of the fade and not from alpha reaching 0.
    darkening->darknessSprite->gameObject()->SetActive(true);
    darkening->DisableDarkness();
    Frames(3);
    EXPECT_TRUE(Shown()) << "still fading from 0 to 0";
    Frames(12);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(Darkening, ObjectsPlacedInFrontStandNineUnitsNearer) {
    ASSERT_TRUE(s.Ready());
    Engine::GameObject* object = Engine::GameObject::Create("Front");
    object->transform()->SetPosition({1, 2, 3});
    darkening->PlaceGameObjectInFront(*object);
    const Engine::Vector3 at = object->transform()->position();
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 2.0f);
    // Only z is replaced: the object's own 3 is dropped and the overlay's world z less 9 is used.
    // An overlay at z -1 would put the object at -10.
    EXPECT_FLOAT_EQ(at.z, darkening->darknessSprite->transform()->position().z - 9.0f);
    Engine::Object::DestroyImmediate(object);
}

TEST(BombShakeTest, BombsShakeTheBoardOnceAtATimeAndNotFromACombo) {
    GoalVisualsWorld world;
    GoalSession s(world, "power_bomb");
    ASSERT_TRUE(s.Ready());
    auto* shake = s.visuals->GetSystem<VisualBombShake>();
    ASSERT_NE(shake, nullptr);
    std::vector<IPiece*> bombs, normals;
    // The conditional yields a reference to one of the two vectors, so each piece lands in the
    // real list and not in a copy.
    for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells))
        (piece->Definition().HasComponent<Bomb>() ? bombs : normals).push_back(piece);
    ASSERT_FALSE(bombs.empty());
    ASSERT_FALSE(normals.empty());

    shake->CheckIfBombIsTriggered(normals[0]);
    EXPECT_FALSE(shake->IsShaking());

    IPiece* bomb = bombs[0];
    Engine::Transform* pivot = shake->pivot.get();
    const Engine::Vector3 rest = pivot->localPosition();
    // Two bombs in one tick shake the board once.
    shake->CheckIfBombIsTriggered(bomb);
    shake->CheckIfBombIsTriggered(bomb);
    EXPECT_TRUE(shake->IsShaking());
    bool moved = false;
    int frames = 0;
    // The cap of 200 frames turns a shake that never ends into a failed check instead of a hanging
    // test.
    for (; shake->IsShaking() && frames < 200; ++frames) {
        world.player.Step(FrameSeconds);
        moved = moved || pivot->localPosition() != rest;
    }
    EXPECT_TRUE(moved);
    // Exact equality: the pivot must be put back on its rest position, or small errors would add
    // up over many shakes.
    EXPECT_EQ(pivot->localPosition(), rest);
    // One shake and its pause, not two shakes.
    EXPECT_LE(frames, static_cast<int>((shake->duration + shake->minDelayBetweenShakes) / FrameSeconds) + 3);

    // The same bomb shook the board above, so the added state is the only thing that can stop it
    // now.
    bomb->States().AddState(std::make_shared<RemovedByComboState>());
    shake->CheckIfBombIsTriggered(bomb);
    EXPECT_FALSE(shake->IsShaking()) << "a bomb taken into a combo";
}

TEST(GoalLabelTest, TheLabelsShowTheNameAndCount) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Goal");
    auto* goal = object->AddComponent<VisualCollectGoal>();
    goal->nameLabel = object->AddComponent<Engine::UI::Text>();
    Engine::GameObject* count = Engine::GameObject::Create("Count", object->transform());
    goal->countLabel = count->AddComponent<Engine::UI::Text>();
    // A negative count is shown as it is, with no clamping to 0.
    goal->UpdateLabels("Boxes", -3);
    EXPECT_EQ(goal->nameLabel->text(), "Boxes");
    EXPECT_EQ(goal->countLabel->text(), "-3");
    Engine::Object::DestroyImmediate(object);
}

} // namespace
} // namespace BoardDarkeningTest
