// The hidden chest's view: a look per hit point with a burst per count a hit leaves, and the gold
// nugget it may hide, shown at one hit point and collected with its sound by the last hit.

#include "board/engine/board/AttackTypes.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/hidden_compartment/VisualHiddenCompartment.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sounds/SoundReactions.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/sounds/SoundReactionsFixture.h"

#include <gtest/gtest.h>

namespace HiddenCompartmentViewTest {
namespace {

using namespace ElementViewsTesting;
using SoundReactionsTesting::RecordingFactory;

constexpr std::int32_t Main = BoardLayer::Main;

// Both states spell their field "hp", but in HealthState it is the number of hit points and in
// HiddenCompartmentState a bool that says whether the chest holds gold.
Placed Chest(int hitPoints, bool gold) {
    return {"HiddenChest", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) +
                               R"(},{"_type_":"HiddenCompartmentState","hp":)" + (gold ? "true" : "false") +
                               "}]"};
}

// Searches the tree depth first and keeps child order, so a match comes before those beneath it.
// The name only has to begin with `name`, so an instance whose name carries a suffix still counts,
// while objects switched off themselves or by a parent do not.
std::vector<Engine::GameObject*> ActiveEffects(const Engine::Transform& under, const std::string& name) {
    std::vector<Engine::GameObject*> found;
    for (int i = 0; i < under.childCount(); ++i) {
        Engine::Transform* child = under.GetChild(i);
        Engine::GameObject* object = child->gameObject();
        if (object->activeInHierarchy() && object->name().rfind(name, 0) == 0 &&
            object->GetComponent<BoardEffect>() != nullptr)
            found.push_back(object);
        for (Engine::GameObject* deeper : ActiveEffects(*child, name))
            found.push_back(deeper);
    }
    return found;
}

class HiddenCompartmentView : public ::testing::Test {
protected:
    // The two chests differ only in their gold flag: the one in column 0 has the nugget, the one
    // in column 1 has none.
    HiddenCompartmentView() : b({"ge"}, {{'g', {Chest(2, true)}}, {'e', {Chest(2, false)}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        gold = b.PartAt<VisualHiddenCompartment>(0, 0, Main);
        empty = b.PartAt<VisualHiddenCompartment>(1, 0, Main);
        hard = b.PartAt<VisualHardBlockerNoGravity>(0, 0, Main);
        ASSERT_NE(gold, nullptr);
        ASSERT_NE(empty, nullptr);
        ASSERT_NE(hard, nullptr);
        factory = std::make_shared<RecordingFactory>();
        // The recorder has to be in place before the first hit, or the sounds asked for would not
        // reach `played`. Naming the collect sound lets the tests compare it as "gold".
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(factory);
        factory->names[gold->goldNuggetCollect.get()] = "gold";
        b.Frames(2);
    }
    // Changes the hit points on the state itself, without an attack on the board. The tests read
    // the view straight afterwards with no tick between, so the view has to react within this
    // call. `template` is needed because the type of `view` depends on the parameter.
    template <class View> static void HitTo(View* view, int hitPoints) {
        view->GetVisualPiece()->Piece()->template GetState<HealthState>()->SetHitPoints(hitPoints);
    }
    // An index here is the hit points less one: a chest with two left gives {1}, with one left
    // {0}. More than one entry would mean that looks overlap.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < hard->healthSprites.size(); ++i)
            if (hard->healthSprites[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    ElementViewsBoard b;
    VisualHiddenCompartment* gold = nullptr;
    VisualHiddenCompartment* empty = nullptr;
    VisualHardBlockerNoGravity* hard = nullptr;
    std::shared_ptr<RecordingFactory> factory;
};

TEST_F(HiddenCompartmentView, EachHitShowsOnlyTheLookOfItsHitPointsAndBurstsInFrontOfTheBoard) {
    EXPECT_EQ(Shown(), std::vector<int>{1});
    // Bursts are indexed by the hit points a hit leaves, not by that count less one as the looks
    // are: going from 2 to 1 uses entry 1, and the last hit uses entry 0.
    const std::string effect = hard->hitEffects[1]->name();
    const struct {
        float viewDepth;
        float effectDepth;
    } depths[] = {{0.0f, -5.0f}, {-5.0f, -6.0f}};
    for (const auto& d : depths) {
        SCOPED_TRACE(d.viewDepth);
        // The second pass finds the chest at one hit point, so state and look go back to two
        // first. The count of bursts is taken after that, so that it isolates the hit and ignores
        // bursts still active from the first pass.
        hard->GetVisualPiece()->Piece()->GetState<HealthState>()->SetHitPoints(2);
        hard->UpdateHealth(2);
        const Engine::Vector3 p = hard->transform()->localPosition();
        hard->transform()->SetLocalPosition({p.x, p.y, d.viewDepth});
        const std::size_t before = ActiveEffects(*b.root->transform(), effect).size();
        HitTo(hard, 1);
        EXPECT_EQ(Shown(), std::vector<int>{0});
        const auto effects = ActiveEffects(*b.root->transform(), effect);
        ASSERT_EQ(effects.size(), before + 1);
        EXPECT_FLOAT_EQ(effects.back()->transform()->localPosition().z, d.effectDepth);
    }
    const std::string last = hard->hitEffects[0]->name();
    const std::size_t before = ActiveEffects(*b.root->transform(), last).size();
    b.Hit(0, 0);
    b.Ticks(1);
    EXPECT_EQ(Shown(), std::vector<int>{0}) << "the last look stays as the piece goes";
    EXPECT_EQ(ActiveEffects(*b.root->transform(), last).size(), before + 1);
}

TEST_F(HiddenCompartmentView, TheNuggetShowsAtOneHitPointAndTheLastHitCollectsItOnce) {
    EXPECT_FALSE(gold->goldNugget->activeSelf());
    HitTo(gold, 1);
    EXPECT_TRUE(gold->goldNugget->activeSelf());
    // Showing the nugget must be silent; its sound belongs to the last hit.
    EXPECT_TRUE(factory->played.empty());
    b.Hit(0, 0);
    b.Ticks(1);
    // Comparing the whole list proves that the sound played once and that nothing else was
    // recorded.
    EXPECT_EQ(factory->played, std::vector<std::string>{"gold"});
}

TEST_F(HiddenCompartmentView, AnEmptyCompartmentNeverShowsTheNuggetNorPlaysItsSound) {
    // The same steps as for the golden chest, so the gold flag alone accounts for the different
    // outcome.
    HitTo(empty, 1);
    EXPECT_FALSE(empty->goldNugget->activeSelf());
    b.Hit(1, 0);
    b.Ticks(1);
    EXPECT_TRUE(factory->played.empty());
}

} // namespace
} // namespace HiddenCompartmentViewTest
