#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <string>

namespace Sdk::Store {
class StoreSide;
}

// A development build's stand-in for the device store's own payment sheet: the player sees what
// is bought and that nothing is paid, and buys or cancels. Nothing in the game waits on it but the
// store's answer.
namespace KorvaneModules::InAppPurchase {

class TestPurchaseSheet final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* ObjectName = "TestPurchaseSheet";
    static constexpr const char* NoPaymentText = "Test purchase: no payment is taken";
    // Over every view of the game, below the save notices.
    static constexpr int SortingOrder = 31000;

    // One sheet for one purchase; `answer` is called once: true for Buy, false for Cancel (also
    // when the sheet goes away unanswered).
    static TestPurchaseSheet* Show(const std::string& title, const std::string& price,
                                   std::function<void(bool)> answer);

    Engine::Ref<Engine::UI::Text> messageLabel;
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::UI::Text> priceLabel;
    Engine::Ref<Engine::UI::Button> buyButton;
    Engine::Ref<Engine::UI::Button> cancelButton;

protected:
    void OnDestroy() override;

private:
    void Build(const std::string& title, const std::string& price);
    void Answer(bool buy);

    std::function<void(bool)> answer_;
    Engine::Subscription buyClick_;
    Engine::Subscription cancelClick_;
};

// Makes `store` ask through the sheet before each purchase it has no script for.
void UseTestPurchaseSheet(Sdk::Store::StoreSide& store);

} // namespace KorvaneModules::InAppPurchase
