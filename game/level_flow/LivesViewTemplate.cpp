/*
 * Builds the object tree of the lives screen in code and stores the parts that change at run time
 * in the fields of LivesView. The root gets the canvas and the view first, then the panel with its
 * banner, status roots, timer and buttons, and last the offer card and the purchase animator.
 * Everything is built in one pass whatever the status, and choosing what to show is left to the
 * view. Registration passes the build function to the template store under the screen's path.
 */
#include "economy/rewards/view/InventoryTransferAnimator.h"
#include "game/level_flow/LivesRefill.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "liveops/offers/canvas/OffersInGameAndShop.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/RefillViews.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::LivesRefill {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color Heart(0.9f, 0.25f, 0.35f);
const Color White(1, 1, 1);

// Both anchors are the same point, so the heart keeps its fixed size of 300 by 280 on any panel,
// and only its height on the parent varies with `anchorY`. It returns the label and not the heart,
// because the count is the part the view has to change later.
Engine::UI::Text* HeartWithCount(Engine::GameObject& parent, const std::string& name, float anchorY) {
    Engine::GameObject* heart = Child(parent, name, {0.5f, anchorY}, {0.5f, anchorY}, {300, 280});
    Panel(*heart, Heart);
    return Label(*heart, "Amount", "0", 120, White);
}

} // namespace

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildLivesView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // Added before the children, because the steps below write each part into its fields as they
    // go.
    auto* view = root.AddComponent<LivesView>();
    view->difficultyTheme = root.AddComponent<Client::LevelPlayingContext::LevelPlayingContextTheme>();
    // The alpha of 0.8 lets a fifth of what lies behind show through.
    Backdrop(root, Color(0.04f, 0.05f, 0.12f, 0.8f));

    // The anchors span 0.84 of the width and 0.42 of the height, about 1079 by 1167 units at the
    // reference resolution.
    Engine::GameObject* panel = Child(root, "Panel", {0.08f, 0.3f}, {0.92f, 0.72f});
    Panel(*panel, Color(0.22f, 0.27f, 0.5f));
    // Takes the top 0.16 of the panel. The status roots below end at 0.84, exactly where it
    // begins, so change both numbers together.
    Engine::GameObject* banner = Child(*panel, "Banner", {0, 0.84f}, {1, 1});
    Panel(*banner, Color(0.8f, 0.22f, 0.32f));
    view->statusText = Label(*banner, "StatusText", "Lives", 84, White);
    view->closeButton =
        Button(*banner, "CloseButton", {140, 140}, {460, 0}, 0.5f, Color(0.5f, 0.12f, 0.2f), "X").button;

    Engine::GameObject* regenerating = Child(*panel, "Regenerating", {0, 0}, {1, 0.84f});
    view->regeneratingPivot = regenerating;
    view->livesAmount = HeartWithCount(*regenerating, "Heart", 0.72f);
    Label(*Child(*regenerating, "NextLifeCaption", {0, 0.48f}, {1, 0.54f}), "Caption", "Next life in", 48,
          White);
    Engine::GameObject* full = Child(*panel, "Full", {0, 0}, {1, 0.84f});
    view->fullPivot = full;
    view->fullLivesAmount = HeartWithCount(*full, "Heart", 0.6f);
    Engine::GameObject* unlimited = Child(*panel, "Unlimited", {0, 0}, {1, 0.84f});
    view->unlimitedPivot = unlimited;
    // Made by hand and not with HeartWithCount, since its text is fixed and no field of the view
    // has to refer to it.
    Engine::GameObject* infinite = Child(*unlimited, "Heart", {0.5f, 0.72f}, {0.5f, 0.72f}, {300, 280});
    Panel(*infinite, Heart);
    Label(*infinite, "Infinity", "oo", 120, White);

    // A child of the panel and not of a status root, so hiding a root does not hide it, and one
    // timer can serve more than one status.
    Engine::GameObject* timerObject = Child(*panel, "Timer", {0.5f, 0.4f}, {0.5f, 0.4f}, {600, 110});
    Panel(*timerObject, Color(0.12f, 0.15f, 0.3f));
    auto* countdown = timerObject->AddComponent<CountdownTimer>();
    countdown->label = Label(*timerObject, "Time", "", 64, White);
    view->timer = countdown;

    Engine::GameObject* buy = Child(*panel, "BuyButtonContainer", {0, 0}, {1, 0.3f});
    view->buyButtonContainer = buy;
    // The price is known only at run time, so the view keeps the rich label as well as the button.
    ButtonParts refill =
        RichButton(*buy, "RefillButton", {760, 190}, {0, 0}, 0.5f, Color(0.3f, 0.7f, 0.3f), "");
    view->refillButton = refill.button;
    view->refillCost = refill.richLabel;
    Engine::GameObject* inbox = Child(*panel, "InboxButtonContainer", {0, 0}, {1, 0.3f});
    view->inboxButtonContainer = inbox;
    ButtonParts teamLives =
        Button(*inbox, "InboxButton", {760, 190}, {0, 0}, 0.5f, Color(0.3f, 0.5f, 0.8f), "Team Lives");
    // The team views answer the press: the received lives, the teams tab or the join-a-team card.
    auto* teamLivesWidget =
        teamLives.pivot->AddComponent<KorvaneModules::Teams::RefillViewInboxButtonWidget>();
    // The listener holds a bare pointer to a widget that sits on the same button's parts. Detach
    // gives up the handle, as nothing here would keep it to end the listening.
    teamLives.button->onClick().AddListener([teamLivesWidget] { teamLivesWidget->InvokePressed(); }).Detach();

    Engine::GameObject* pivot = Child(*panel, "PurchasePivot", {0.5f, 0.6f}, {0.5f, 0.6f});
    view->purchasePivot = pivot->transform();
    // An offer card below the panel, when an offer is running for this screen.
    Engine::GameObject* offerCard = Child(root, "OfferCard", {0.08f, 0.1f}, {0.92f, 0.28f});
    // A child of the root and not of the panel: it ends at 0.28 and the panel starts at 0.3, a gap
    // of about 56 units. The view gets the container, so it can switch the whole card area at
    // once.
    view->offerCardContainer = offerCard;
    auto* cardInstantiator =
        offerCard->AddComponent<KorvaneModules::OffersForCanvas::OfferInGameCardInstantiator>();
    cardInstantiator->pivot = Child(*offerCard, "Pivot", {0, 0}, {1, 1});
    cardInstantiator->location = KorvaneModules::OffersForCanvas::OfferInGameLocation::OutOfLives;

    Engine::GameObject* animator = Child(root, "PurchaseAnimator", {0, 0}, {1, 1});
    view->purchaseAnimator = animator->AddComponent<RewardGiver::InventoryTransferAnimator>();
}

// The check makes repeated calls harmless and leaves an earlier template in place, so a
// replacement has to be registered before this runs.
void RegisterLivesViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(LivesViewPath))
        Engine::ObjectTemplates::Register(LivesViewPath, &BuildLivesView);
}

} // namespace Client::LivesRefill
