/*
 * Shows one purchase on an overlay canvas built in code and hands the player's choice back through
 * a callback. Show creates a root object that outlives scene changes, stores the callback on its
 * component and builds the view; the two buttons lead to Answer, and OnDestroy covers a sheet that
 * goes away unanswered. Both ends take the callback out of answer_ before calling it, which keeps
 * it to one call. UseTestPurchaseSheet plugs Show into a store as its purchase hook.
 */
#include "economy/in_app_purchase/store_service/TestPurchaseSheet.h"

#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/store/StoreSdk.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <utility>

namespace KorvaneModules::InAppPurchase {
namespace {

using Engine::Color;

// The canvas's reference resolution, as every view of the game has it.
constexpr Engine::Vector2 ReferenceResolution{1284.0f, 2778.0f};

// Without a running localization the source text itself is shown, so the sheet does not depend on
// translations being loaded.
std::string Localized(const std::string& text) {
    return L::Runtime() ? L::Get(text) : text;
}

} // namespace

TestPurchaseSheet* TestPurchaseSheet::Show(const std::string& title, const std::string& price,
                                           std::function<void(bool)> answer) {
    Engine::GameObject* root = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(root);
    auto* sheet = root->AddComponent<TestPurchaseSheet>();
    // The callback is in place before Build connects the buttons that will use it.
    sheet->answer_ = std::move(answer);
    sheet->Build(title, price);
    return sheet;
}

void TestPurchaseSheet::Build(const std::string& title, const std::string& price) {
    using namespace Client::ViewTemplates;
    Engine::GameObject& root = *gameObject();
    auto* canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = root.AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ReferenceResolution);
    scaler->SetMatchWidthOrHeight(1.0f);
    Place(root, {0, 0}, {1, 1});

    // The dimmed game behind takes no taps while the sheet is up, as behind a store's own sheet.
    Engine::GameObject* backdrop = Child(root, "Backdrop", {0, 0}, {1, 1});
    backdrop->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0.55f));

    Engine::GameObject* panel = Child(root, "Sheet", {0, 0}, {1, 0.36f});
    Panel(*panel, Color(0.96f, 0.96f, 0.97f));
    Engine::GameObject* band = Child(*panel, "Notice", {0, 0.8f}, {1, 1});
    Panel(*band, Color(0.99f, 0.85f, 0.35f));
    messageLabel = Label(*band, "Message", Localized(NoPaymentText), 58, Color(0.2f, 0.15f, 0.05f));
    Engine::GameObject* titleRow = Child(*panel, "Title", {0.06f, 0.6f}, {0.94f, 0.78f});
    titleLabel = Label(*titleRow, "Label", title, 68, Color(0.1f, 0.1f, 0.12f));
    Engine::GameObject* priceRow = Child(*panel, "Price", {0.06f, 0.44f}, {0.94f, 0.6f});
    priceLabel = Label(*priceRow, "Label", price, 64, Color(0.25f, 0.25f, 0.3f));

    ButtonParts buy =
        Button(*panel, "BuyButton", {500, 170}, {280, 0}, 0.22f, Color(0.2f, 0.62f, 0.32f), Localized("Buy"));
    ButtonParts cancel = Button(*panel, "CancelButton", {500, 170}, {-280, 0}, 0.22f,
                                Color(0.55f, 0.56f, 0.6f), Localized("Cancel"));
    buyButton = buy.button;
    cancelButton = cancel.button;
    // The listeners capture this, so their subscriptions are kept as members and released in
    // OnDestroy.
    buyClick_ = buy.button->onClick().AddListener([this] { Answer(true); });
    cancelClick_ = cancel.button->onClick().AddListener([this] { Answer(false); });
}

void TestPurchaseSheet::Answer(bool buy) {
    // Emptying answer_ first makes a second tap return at the next line, and leaves OnDestroy
    // nothing to answer when Destroy leads there. The callback lives in a local from here on, so
    // the last call needs no member of the sheet.
    auto answer = std::exchange(answer_, nullptr);
    if (!answer) return;
    Engine::Object::Destroy(gameObject());
    answer(buy);
}

void TestPurchaseSheet::OnDestroy() {
    buyClick_.Reset();
    cancelClick_.Reset();
    // A callback still present means neither button was used, which counts as a cancel, so the
    // store is not left waiting.
    if (auto answer = std::exchange(answer_, nullptr)) answer(false);
}

void UseTestPurchaseSheet(Sdk::Store::StoreSide& store) {
    // The store owns the sheet's hook, so the hook may reach the store by address.
    Sdk::Store::StoreSide* side = &store;
    store.SetPurchaseSheet([side](const std::string& productId, std::function<void(bool)> answer) {
        const auto offer = side->Offer(productId);
        // A product without an offer still gets a sheet: its id stands as the title and the price
        // stays blank.
        TestPurchaseSheet::Show(offer ? offer->title : productId, offer ? offer->priceString : std::string(),
                                std::move(answer));
    });
}

} // namespace KorvaneModules::InAppPurchase
