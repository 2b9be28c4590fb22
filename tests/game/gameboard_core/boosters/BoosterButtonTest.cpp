/*
 * Checks which green badges a booster button shows for a given lock state, selection and amount,
 * and that the refill popup's template carries the game core's own view. The fixture registers the
 * templates, Make instantiates one by path, and every object made is noted in a list that the
 * fixture destroys at the end. The tests then refresh the button with data and read the badges'
 * active state.
 */
#include "economy/boosters/RefillBoosterView.h"
#include "game/gameboard_core/boosters/BoostersComposition.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/support/economy/RewardScene.h"

#include <gtest/gtest.h>

namespace BoosterButtonTest {

using namespace BrisevaleGameboardGameCore;
using KorvaneModules::Boosters::BoosterButtonData;

class BoosterButtonTest : public ::testing::Test {
protected:
    BoosterButtonTest() { BrisevaleGameboardGameCoreBoosterTemplates::Register(); }
    // The body runs before the members are destroyed, so the objects go while the resources and
    // the player still exist.
    ~BoosterButtonTest() override {
        for (Engine::GameObject* object : made)
            Engine::Object::DestroyImmediate(object);
    }
    BrisevaleGameboardGameCoreBoosterButton* Make(const char* path) {
        Engine::GameObject* object = Engine::Object::Instantiate(path);
        // Noted before the component lookup, so the object is destroyed even when the lookup
        // returns null and the test stops.
        made.push_back(object);
        return object->GetComponent<BrisevaleGameboardGameCoreBoosterButton>();
    }

    TestSupport::GameResources resources;
    Engine::Player player;
    std::vector<Engine::GameObject*> made;
};

TEST_F(BoosterButtonTest, TheGreenBadgesFollowLockSelectionAndHeldAmount) {
    struct Case {
        const char* name;
        bool unlocked, selected;
        std::int32_t amount;
        bool checkmark, amountBadge, plus;
    };
    // A lock hides everything. Otherwise the checkmark follows the selection, the amount badge
    // needs a positive amount and no selection, and the plus needs exactly 0, selected or not. An
    // amount of -1 therefore shows no badge at all.
    const Case cases[] = {
        {"locked, whatever it holds", false, true, 3, false, false, false},
        {"locked and empty", false, false, 0, false, false, false},
        {"selected with three", true, true, 3, true, false, false},
        {"deselected with three", true, false, 3, false, true, false},
        {"none held", true, false, 0, false, false, true},
        {"selected, none held", true, true, 0, true, false, true},
        {"a negative amount", true, false, -1, false, false, false},
    };
    for (const char* path : {BrisevaleGameboardGameCoreBoosterTemplates::InGameButtonPath,
                             BrisevaleGameboardGameCoreBoosterTemplates::PreLevelButtonPath}) {
        BrisevaleGameboardGameCoreBoosterButton* button = Make(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->checkmarkGreen && button->amountGreen && button->plusGreen) << path;
        // One button goes through all the cases, so Refresh must also switch off what the previous
        // case left on: the plus shown for 0 has to be gone at -1.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.name);
            BoosterButtonData data;
            data.IsUnlocked = c.unlocked;
            data.IsSelected = c.selected;
            data.Amount = c.amount;
            button->Refresh(data);
            EXPECT_EQ(button->checkmarkGreen->activeSelf(), c.checkmark);
            EXPECT_EQ(button->amountGreen->activeSelf(), c.amountBadge);
            EXPECT_EQ(button->plusGreen->activeSelf(), c.plus);
        }
    }
}

TEST_F(BoosterButtonTest, AMissingBadgeIsSkipped) {
    BrisevaleGameboardGameCoreBoosterButton* button =
        Make(BrisevaleGameboardGameCoreBoosterTemplates::InGameButtonPath);
    // An unlocked booster with no amount set reaches the plus badge, so the null pointer has to be
    // passed over while the other badges are still updated.
    button->plusGreen = nullptr;
    BoosterButtonData data;
    data.IsUnlocked = true;
    button->RefreshPembleVisuals(data);
    EXPECT_FALSE(button->amountGreen->activeSelf());
}

TEST_F(BoosterButtonTest, TheRefillTemplateCarriesTheGameCoresView) {
    // The path belongs to the economy module, yet the component looked up is the game core's, so
    // this holds only if the registration put that view into the template.
    Engine::GameObject* object =
        Engine::Object::Instantiate(KorvaneModules::Boosters::AssetModel::RefillBoosterViewPath);
    ASSERT_NE(object, nullptr);
    made.push_back(object);
    auto* view = object->GetComponent<BrisevaleGameboardGameCoreRefillBoosterView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->purchaseButton.get(), nullptr);
    EXPECT_NE(view->cancelButton.get(), nullptr);
}

} // namespace BoosterButtonTest
