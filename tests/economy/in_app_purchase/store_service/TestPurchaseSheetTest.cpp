// The development build's test sheet in front of each stand-in purchase.

#include "economy/in_app_purchase/store_service/TestPurchaseSheet.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/store/StoreSdk.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace TestPurchaseSheetTest {

namespace {

using KorvaneModules::InAppPurchase::TestPurchaseSheet;

// The same size goes to the screen and to the picture comparison, so changing it also calls for a
// new reference picture.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

struct SheetWorld {
    SheetWorld() {
        // The final 0 keeps a video driver already set in the environment; offscreen is just the
        // default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
    }
    // Advances the player by fixed frames of 1/60 s, so the outcome does not depend on real time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            player.Step(1.0 / 60);
    }
    // Finds the sheet by its object name, and gives null when no such object exists or it lacks
    // the component. Tests use that null to show that the sheet is gone.
    static TestPurchaseSheet* Shown() {
        Engine::GameObject* object = Engine::GameObject::Find(TestPurchaseSheet::ObjectName);
        return object != nullptr ? object->GetComponent<TestPurchaseSheet>() : nullptr;
    }
    Engine::Player player;
};

TEST(TestPurchaseSheetTest, ThePicture) {
    SheetWorld world;
    // A list rather than a single flag, so that a missing answer and a repeated one both fail the
    // comparison.
    std::vector<bool> answers;
    TestPurchaseSheet::Show("Coins 2,500", "$19.99", [&](bool buy) { answers.push_back(buy); });
    // The sheet needs a frame before the picture is compared.
    world.Step();
    TestSupport::ExpectScreenMatches("economy/screenshots", "test_purchase_sheet.png", kWidth, kHeight);
    ASSERT_NE(SheetWorld::Shown(), nullptr);
    EXPECT_EQ(SheetWorld::Shown()->messageLabel.get()->text(), "Test purchase: no payment is taken");
    EXPECT_EQ(SheetWorld::Shown()->titleLabel.get()->text(), "Coins 2,500");
    EXPECT_EQ(SheetWorld::Shown()->priceLabel.get()->text(), "$19.99");
    SheetWorld::Shown()->cancelButton.get()->onClick().Invoke();
    world.Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// Each road answers once, and the sheet is gone after it.
TEST(TestPurchaseSheetTest, BuyCancelOrASheetThatGoesAwayAnswerOnce) {
    // The three ways a sheet can end. Destroyed presses no button and is expected to answer false,
    // the same as Cancel, so a purchase is not left waiting.
    enum class Road { Buy, Cancel, Destroyed };
    const struct {
        Road road;
        bool answer;
    } cases[] = {{Road::Buy, true}, {Road::Cancel, false}, {Road::Destroyed, false}};
    for (const auto& c : cases) {
        SheetWorld world;
        std::vector<bool> answers;
        TestPurchaseSheet* sheet =
            TestPurchaseSheet::Show("Title", "$0.99", [&](bool buy) { answers.push_back(buy); });
        world.Step();
        switch (c.road) {
        case Road::Buy:
            sheet->buyButton.get()->onClick().Invoke();
            // No frame has passed since the first tap, so the sheet is still there to receive this
            // one; `answers` must nevertheless hold a single true.
            sheet->buyButton.get()->onClick().Invoke(); // a second tap in the same frame
            break;
        case Road::Cancel:
            sheet->cancelButton.get()->onClick().Invoke();
            break;
        case Road::Destroyed:
            Engine::Object::DestroyImmediate(sheet->gameObject());
            break;
        }
        world.Step();
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << static_cast<int>(c.road);
        EXPECT_EQ(SheetWorld::Shown(), nullptr);
    }
}

// The stand-in asks through the sheet before an unscripted purchase; a scripted one goes by.
TEST(TestPurchaseSheetTest, TheStandInAsksBeforeEachUnscriptedPurchase) {
    SheetWorld world;
    auto side = std::make_shared<Sdk::Store::StoreSide>(true);
    // The store side asks this function for a listing by id, and nullopt means the product is not
    // sold. The title "100 Coins" and the price "$0.99" given here are the texts the sheet is
    // later expected to show.
    side->SellsFrom([](const std::string& id) -> std::optional<Sdk::Store::StoreSide::Listing> {
        if (id != "app.iap.coins") return std::nullopt;
        return Sdk::Store::StoreSide::Listing{0.99, "$0.99", "USD", "100 Coins", ""};
    });
    // Installed before the first purchase, so that the sheet already stands in front of it.
    KorvaneModules::InAppPurchase::UseTestPurchaseSheet(*side);
    auto controller = Sdk::Store::StoreController::Create(side);
    std::vector<std::string> seen;
    // Both outcomes go into one list, which therefore also records their order: buying adds
    // "pending", cancelling adds the reason "UserCancelled".
    auto pending = controller->OnPurchasePending.Subscribe([&](const auto&) { seen.push_back("pending"); });
    auto failed = controller->OnPurchaseFailed.Subscribe(
        [&](const Sdk::Store::FailedOrder& order) { seen.push_back(Sdk::Store::ToString(order.reason)); });
    ASSERT_FALSE(controller->Connect()->faulted);

    controller->PurchaseProduct("app.iap.coins");
    world.Step();
    ASSERT_NE(SheetWorld::Shown(), nullptr);
    // A frame has already passed with the sheet open, so an answer given without the player would
    // show up here.
    EXPECT_TRUE(seen.empty()) << "nothing happens until the sheet answers";
    EXPECT_EQ(SheetWorld::Shown()->titleLabel.get()->text(), "100 Coins");
    EXPECT_EQ(SheetWorld::Shown()->priceLabel.get()->text(), "$0.99");
    SheetWorld::Shown()->buyButton.get()->onClick().Invoke();
    world.Step();
    controller->PurchaseProduct("app.iap.coins");
    world.Step();
    SheetWorld::Shown()->cancelButton.get()->onClick().Invoke();
    world.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"pending", "UserCancelled"}));

    // A script with default values is enough to bypass the sheet and leads to a pending order.
    side->Script(Sdk::Store::PurchaseScript{});
    controller->PurchaseProduct("app.iap.coins");
    EXPECT_EQ(SheetWorld::Shown(), nullptr) << "a scripted answer needs no sheet";
    // The list ended with "UserCancelled" before this purchase, so "pending" at the back must be a
    // new entry. It arrives without a frame being stepped.
    EXPECT_EQ(seen.back(), "pending");
}

} // namespace

} // namespace TestPurchaseSheetTest
