/*
 * Builds the four rate-us screens out of plain game objects and registers one builder for each
 * under its view path. A builder puts its view component on the root, lets Card lay out the common
 * frame, and then hands the buttons, pivots and toggle it creates to the view's fields. Nothing
 * here reacts to a tap; the components are only created and linked to each other. The helpers
 * place things by fractions of the parent, so a change to a card's corners moves and resizes what
 * is stretched inside it.
 */
#include "economy/items/catalogue/DrawnIcons.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/rate_us/canvas/RateUsForCanvas.h"
#include "social/rate_us/rewards/RateUsAdapters.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::RateUsForCanvas {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color Ink(0.2f, 0.16f, 0.3f);
const Color White(1, 1, 1);
const Color Go(0.3f, 0.65f, 0.35f);
const Color Shut(0.75f, 0.3f, 0.3f);

// Sizes are in the canvas's reference resolution (1284 by 2778). Returns the card.
Engine::GameObject* Card(Engine::GameObject& root, const std::string& title, const std::string& message,
                         Engine::Vector2 from, Engine::Vector2 to) {
    // The root gets its own canvas and is stretched over the whole parent, so that the dark
    // backdrop covers everything behind the card. The corners are fractions of the parent: from
    // {0.06, 0.34} to {0.94, 0.66} gives a card of about 1130 by 889 units at the reference
    // resolution.
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Color(0.05f, 0.04f, 0.12f, 0.8f));
    Engine::GameObject* card = Child(root, "Card", from, to);
    Panel(*card, Color(0.97f, 0.94f, 0.86f));
    // The banner takes the top 18% of the card and the message the band from 0.62 to 0.8, so a
    // builder has the part below 0.62 for its own content.
    Engine::GameObject* banner = Child(*card, "Banner", {0, 0.82f}, {1, 1});
    Panel(*banner, Color(0.36f, 0.3f, 0.62f));
    Label(*banner, "Title", title, 76, White);
    Label(*Child(*card, "Message", {0.06f, 0.62f}, {0.94f, 0.8f}), "Text", message, 48, Ink);
    return card;
}

Engine::UI::Button* CloseButton(Engine::GameObject& card) {
    ButtonParts close = Button(card, "CloseButton", {130, 130}, {0, 0}, 1.0f, Shut, "X");
    // Button has already placed the pivot, so this second placement replaces that position: both
    // anchors go to the card's top right corner, with a shift of 30 units inwards on each axis.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-30, -30});
    return close.button;
}

// Where the reward icons start: the game's reward display over a soft plate.
Engine::GameObject* RewardPivot(Engine::GameObject& card, Engine::Ref<RateUs::RateUsRewardWidget>& widget) {
    // Equal from and to corners make a point instead of an area, so the size comes from the fixed
    // 300 by 300. On a card about 1111 units high the plate ends near 0.585, just under the
    // message band.
    Engine::GameObject* pivot = Child(card, "RewardPivot", {0.5f, 0.45f}, {0.5f, 0.45f}, {300, 300});
    Panel(*pivot, Color(0.99f, 0.86f, 0.55f));
    Engine::GameObject* display = Child(*pivot, "RewardDisplay", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 180});
    auto* shown = pivot->AddComponent<Client::RateUs::RateUsRewardDisplayWidget>();
    shown->rewardDisplayWidget = display->AddComponent<Client::Rewards::RewardDisplayWidget>();
    // The widget goes out through the reference parameter and the pivot through the return value,
    // so one call fills both reward fields of a view.
    widget = shown;
    return pivot;
}

// The panel stays white and the colour goes into the drawn sprite. Keeping the aspect matters
// because the slots are not square: about 163 by 176 units on the main card.
Engine::UI::Image* StarImage(Engine::GameObject& object, const std::string& name, Color color) {
    Engine::UI::Image* image = Panel(object, White);
    image->SetSprite(Client::InventoryItems::DrawnIcons::Draw(name, "star", color));
    image->SetPreserveAspect(true);
    return image;
}

void BuildRateUsView(Engine::GameObject& root) {
    auto* view = root.AddComponent<RateUsView>();
    Engine::GameObject* card =
        Card(root, "Enjoying the game?", "Tap a star to rate it.", {0.06f, 0.34f}, {0.94f, 0.66f});
    Engine::GameObject* row = Child(*card, "Stars", {0.05f, 0.38f}, {0.95f, 0.6f});
    for (int i = 0; i < 5; ++i) {
        // Each star gets a fifth of the row with a margin of 0.02 on both sides: the first spans
        // 0.02 to 0.18, the last 0.82 to 0.98.
        const float left = 0.2f * static_cast<float>(i);
        Engine::GameObject* slot =
            Child(*row, "Star" + std::to_string(i + 1), {left + 0.02f, 0.05f}, {left + 0.18f, 0.95f});
        // An empty star, and over it the gold one shown while the star is chosen.
        StarImage(*slot, "RateStarEmpty", Color(0.78f, 0.76f, 0.72f))->SetRaycastTarget(true);
        auto* button = slot->AddComponent<Engine::UI::Button>();
        Engine::GameObject* fill = Child(*slot, "Fill", {0, 0}, {1, 1});
        StarImage(*fill, "RateStarFilled", Color(0.98f, 0.76f, 0.15f));
        // Hidden at first, so no star looks chosen when the view is built. The button is on the
        // slot, which stays active whether the fill shows or not.
        fill->SetActive(false);
        auto* star = slot->AddComponent<RateUsStarButton>();
        star->button = button;
        star->fill = fill;
        // Added from left to right, so index 0 is the object named Star1.
        view->stars.emplace_back(star);
    }

    ButtonParts rate = Button(*card, "RateButton", {520, 160}, {0, 0}, 0.2f, Go, "Rate");
    auto* greyable = rate.pivot->AddComponent<Code::UI::GrayableButton>();
    // The greyable button reaches its picture through this adapter, which points at the Image on
    // the button's own object while the adapter itself sits on the pivot.
    auto* face = rate.pivot->AddComponent<TintedFace>();
    face->face = rate.button->gameObject()->GetComponent<Engine::UI::Image>();
    greyable->button = rate.button;
    greyable->text = rate.label;
    greyable->image = face;
    // The same green the button was built with, so the enabled state keeps the built look.
    greyable->enabledGradient = SolidGradient(Go);
    greyable->disabledGradient = SolidGradient(Color(0.62f, 0.62f, 0.62f));
    auto* rateButton = rate.pivot->AddComponent<Client::RateUs::RateUsGrayableRateButton>();
    rateButton->grayableButton = greyable;
    view->rateButton = rateButton;
    view->closeButton = CloseButton(*card);

    // The box and its caption are one control: a tap on the words ticks the box too.
    Engine::GameObject* option = Child(*card, "DoNotShowAgain", {0.2f, 0.03f}, {0.8f, 0.1f});
    // Alpha 0 keeps the panel invisible, while the raycast flag still lets it receive the taps for
    // the whole row.
    Panel(*option, Color(0, 0, 0, 0))->SetRaycastTarget(true);
    auto* toggle = option->AddComponent<Engine::UI::Toggle>();
    Engine::GameObject* box = Child(*option, "Box", {0, 0.1f}, {0.14f, 0.9f});
    Panel(*box, Color(0.85f, 0.83f, 0.8f));
    Engine::GameObject* check = Child(*box, "Check", {0.2f, 0.2f}, {0.8f, 0.8f});
    toggle->SetGraphic(Panel(*check, Color(0.36f, 0.3f, 0.62f)));
    // Starts unticked without raising the toggle's event, in step with the controller, which also
    // starts with the option off.
    toggle->SetIsOnWithoutNotify(false);
    Label(*Child(*option, "Caption", {0.18f, 0}, {1, 1}), "Text", "Don't ask again", 40, Ink);
    view->doNotShowAgainToggle = toggle;
}

void BuildMaxRatingView(Engine::GameObject& root) {
    auto* view = root.AddComponent<RateUsMaxRatingView>();
    Engine::GameObject* card =
        Card(root, "Thank you!", "Would you say so in the store too? A gift is waiting.", {0.06f, 0.3f},
             {0.94f, 0.7f});
    view->rewardPivot = RewardPivot(*card, view->rewardWidget)->transform();
    view->launchStoreButton =
        Button(*card, "LaunchStoreButton", {640, 170}, {0, 0}, 0.15f, Go, "Rate in the store").button;
    view->closeButton = CloseButton(*card);
}

void BuildFeedbackView(Engine::GameObject& root) {
    auto* view = root.AddComponent<RateUsFeedbackView>();
    Engine::GameObject* card = Card(root, "Tell us more", "What would make the game better for you?",
                                    {0.06f, 0.36f}, {0.94f, 0.64f});
    view->giveFeedbackButton =
        Button(*card, "GiveFeedbackButton", {600, 170}, {0, 0}, 0.25f, Go, "Give feedback").button;
    view->closeButton = CloseButton(*card);
}

// This view has no close button: Continue is the way out, and it leads through the reward claim.
void BuildThankYouView(Engine::GameObject& root) {
    auto* view = root.AddComponent<RateUsThankYouView>();
    Engine::GameObject* card =
        Card(root, "Thanks for your feedback!", "Here is a little something.", {0.06f, 0.3f}, {0.94f, 0.7f});
    view->rewardPivot = RewardPivot(*card, view->rewardWidget)->transform();
    view->continueButton = Button(*card, "ContinueButton", {520, 170}, {0, 0}, 0.15f, Go, "Continue").button;
}

} // namespace

void RegisterRateUsViewTemplates() {
    const std::pair<const char*, void (*)(Engine::GameObject&)> templates[] = {
        {RateUsViewPath, &BuildRateUsView},
        {RateUsMaxRatingViewPath, &BuildMaxRatingView},
        {RateUsFeedbackViewPath, &BuildFeedbackView},
        {RateUsThankYouViewPath, &BuildThankYouView},
    };
    for (const auto& [path, build] : templates) {
        // The check makes a second call harmless, and a template already registered under a path
        // stays in place.
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, build);
    }
}

} // namespace KorvaneModules::RateUsForCanvas
