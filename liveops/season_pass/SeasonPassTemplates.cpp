/*
 * Builds the season pass's views, cards and buttons as trees of objects, and registers the
 * builders and the pass's types under the names they are found by. A builder is handed a root
 * object, lays out panels and labels by anchors, and stores the parts that change at run time in
 * the fields of the pass's components. Many texts and bars start empty and many alternative looks
 * start hidden, which leaves the components to fill and switch them. A stage row instantiates both
 * card templates by path, so RegisterSeasonPassTemplates has to run before a row is built.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/purchasing/PurchasePriceFormatter.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/season_pass/SeasonPassScreens.h"
#include "liveops/season_pass/SeasonPassStages.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/user_settings/IUserSettings.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace PF = FeaturesCommon::ProgressionFeature;
namespace SP = KorvaneModules::SeasonPass2;

namespace Client::SeasonPass2 {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Also the text colour on gold panels, such as the stage numbers, so a change here has to stay
// readable on Gold as well as behind it.
const Color FrameColor(0.32f, 0.22f, 0.5f);
const Color Gold(1, 0.86f, 0.35f);

// Placeholder art in the canvas's reference resolution (1284 by 2778): a panel with the progress
// widget, the stage list in a scroll view ending with the vault, and premium and close buttons.
void BuildMainView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<SeasonPassMainView>();
    // Made before the frame so that it is drawn behind it; the alpha of 0.8 lets the scene under
    // the view show through faintly.
    Backdrop(root, Color(0.04f, 0.05f, 0.1f, 0.8f));
    // Both anchors at the centre give the frame a fixed size: at the reference width of 1284 it
    // leaves (1284 - 1160) / 2 = 62 units on each side.
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1160, 2400});
    Panel(*frame, FrameColor);
    Label(*Child(*frame, "Header", {0.05f, 0.92f}, {0.95f, 0.99f}), "Title", "Season Pass", 90, Gold);
    // The progress towards the next stage, or the vault's step past the last one.
    Engine::GameObject* progressObject = Child(*frame, "Progress", {0.05f, 0.84f}, {0.95f, 0.91f});
    auto* progress = progressObject->AddComponent<SeasonPassProgressWidget>();
    // The normal look and the vault look fill the same left fifth of the widget, so only one of
    // them may be active at a time. The normal one starts active and the vault one is switched off
    // below.
    Engine::GameObject* normal = Child(*progressObject, "Normal", {0, 0}, {0.2f, 1});
    Panel(*normal, Gold);
    progress->normalVisualsPivot = normal;
    progress->nextStageText = Label(*normal, "NextStage", "", 56, FrameColor);
    Engine::GameObject* vaultLook = Child(*progressObject, "Vault", {0, 0}, {0.2f, 1});
    Panel(*vaultLook, Color(0.25f, 0.6f, 0.4f));
    Label(*vaultLook, "Text", "Bank", 44, Color(1, 1, 1));
    vaultLook->SetActive(false);
    progress->vaultVisualsPivot = vaultLook;
    Engine::GameObject* track = Child(*progressObject, "Track", {0.23f, 0.2f}, {1, 0.8f});
    Panel(*track, Color(0.15f, 0.1f, 0.25f));
    Engine::UI::Image* fill = Panel(*Child(*track, "Fill", {0, 0}, {1, 1}), Color(0.35f, 0.75f, 0.4f));
    // The fill amount crops an image only when its type is Filled. The image itself spans the
    // whole track, so 0 shows an empty bar and 1 a full one, with no resizing.
    fill->SetType(Engine::UI::Image::Type::Filled);
    fill->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    progress->progressBar = fill;
    // Added to the track after the fill, so the text is drawn over the bar and not hidden as it
    // grows.
    progress->barText = Label(*track, "Text", "", 44, Color(1, 1, 1));
    view->progressBarPivot = progressObject->transform();
    // The three hints are only stored on the view; the builder makes no label for them.
    view->tapFreeReward = "Win levels to reach a stage, then tap its free reward to collect it!";
    view->tapProgressBar = "Every level you win fills the bar towards the next stage.";
    view->tapPremiumReward = "Activate the Season Pass to collect the premium rewards too!";

    Engine::GameObject* scrollObject = Child(*frame, "Stages", {0.03f, 0.1f}, {0.97f, 0.83f});
    auto* scroll = scrollObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    // Clamped stops the list dead at its first and last row instead of letting it be pulled past
    // them and spring back.
    scroll->SetMovementType(Engine::UI::ScrollRect::MovementType::Clamped);
    Engine::GameObject* viewport = Child(*scrollObject, "Viewport", {0, 0}, {1, 1});
    // Clips the content to the viewport. Without it, rows scrolled out of the list would be drawn
    // over the progress widget and the premium button.
    viewport->AddComponent<Engine::UI::RectMask2D>();
    // Anchored to the viewport's top edge, with its pivot at the top as well, so the content grows
    // downwards when its height is set and the first row stays in place. No height is given here.
    Engine::GameObject* contentObject = Child(*viewport, "Content", {0, 1}, {1, 1});
    auto* content = Engine::UI::RectTransform::Of(contentObject);
    content->SetPivot({0.5f, 1});
    scroll->SetViewport(Engine::UI::RectTransform::Of(viewport));
    scroll->SetContent(content);
    view->scrollRect = scroll;
    // The field takes the scrolled object itself. The vault is made as its child below, and no
    // layout component is added to it here.
    view->layoutGroup = contentObject;

    // The vault: its fill of the capacity and a look for each of reached, bought and full.
    Engine::GameObject* vaultObject = Child(*contentObject, "Vault", {0, 1}, {1, 1});
    auto* vault = vaultObject->AddComponent<SeasonPassVaultWidget>();
    Panel(*Child(*vaultObject, "Face", {0.02f, 0.06f}, {0.98f, 0.94f}), Color(0.14f, 0.3f, 0.24f));
    Label(*Child(*vaultObject, "Title", {0.05f, 0.68f}, {0.95f, 0.92f}), "Text", "Bonus Bank", 60, Gold);
    Engine::GameObject* vaultTrack = Child(*vaultObject, "Track", {0.08f, 0.38f}, {0.92f, 0.6f});
    Panel(*vaultTrack, Color(0.08f, 0.15f, 0.12f));
    Engine::UI::Image* vaultFill = Panel(*Child(*vaultTrack, "Fill", {0, 0}, {1, 1}), Gold);
    vaultFill->SetType(Engine::UI::Image::Type::Filled);
    vaultFill->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    vaultFill->SetFillAmount(0);
    vault->progressBar = vaultFill;
    vault->barText = Label(*vaultTrack, "Text", "", 44, Color(1, 1, 1));
    // One entry for each look, with the flags it stands for. The first two differ only in the
    // active flag, so buying the pass changes nothing in the text until the last stage is passed.
    // Full without reached has no entry.
    const struct {
        const char* text;
        bool reached, active, full;
    } looks[] = {{"Pass the last stage to fill the bank", false, false, false},
                 {"Pass the last stage to fill the bank", false, true, false},
                 {"Activate the Season Pass to collect it", true, false, false},
                 {"Filling up: yours when the season ends", true, true, false},
                 {"Full! Activate the Season Pass to collect it", true, false, true},
                 {"Full! Yours when the season ends", true, true, true}};
    for (const auto& look : looks) {
        // The text serves as the object's name too. All six looks lie in the same rectangle, so
        // they have to start hidden or their texts would be drawn over each other.
        Engine::GameObject* pivot = Child(*vaultObject, look.text, {0.05f, 0.08f}, {0.95f, 0.34f});
        Label(*pivot, "Text", look.text, 40, Color(0.85f, 1, 0.9f));
        pivot->SetActive(false);
        vault->pivots.push_back({pivot, look.reached, look.active, look.full});
    }
    // Hidden as a whole, whichever look is chosen inside it, until the vault object itself is
    // activated.
    vaultObject->SetActive(false);
    view->vaultWidget = vault;

    // Gold while the pass is on sale; once bought it says so and opens nothing.
    const ButtonParts premium =
        Button(*frame, "PremiumButton", {560, 150}, {0, 0}, 0.05f, Color(0.85f, 0.6f, 0.15f), "Premium");
    auto* showPurchases = premium.pivot->AddComponent<SeasonPassShowPurchasesButton>();
    showPurchases->button = premium.button;
    // Only the label is handed over, not the button's object: hiding it leaves the button's face
    // in place for the panel made next, which covers that face once the pass is bought.
    showPurchases->canBuyPivot = premium.label->gameObject();
    Engine::GameObject* bought = Child(*premium.pivot, "Bought", {0, 0}, {1, 1});
    Panel(*bought, Color(0.25f, 0.6f, 0.4f));
    Label(*bought, "Label", "Premium active", 48, Color(1, 1, 1));
    bought->SetActive(false);
    showPurchases->alreadyBoughtPivot = bought;
    view->showPurchasesButton = showPurchases;
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    // Replaces the position Button gave it: anchored to the frame's top right corner and moved 40
    // units left and 40 down from it.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

// A stage row: the stage's number over its bar on the left, the free and the premium card.
void BuildStage(Engine::GameObject& root) {
    // Stretched across its parent's width and 420 high. The list in the main view is 0.73 * 2400 =
    // 1752 units high, so about four rows are seen at once.
    Place(root, {0, 1}, {1, 1}, {0, 420});
    auto* stage = root.AddComponent<SeasonPassStage>();
    Engine::GameObject* column = Child(root, "Progress", {0, 0}, {0.16f, 1});
    // The track runs the row's full height, so the tracks of rows stacked without a gap join into
    // one continuous line.
    Engine::GameObject* track = Child(*column, "Track", {0.4f, 0}, {0.6f, 1});
    Panel(*track, Color(0.15f, 0.1f, 0.25f));
    Engine::UI::Image* fill = Panel(*Child(*track, "Fill", {0, 0}, {1, 1}), Color(0.35f, 0.75f, 0.4f));
    fill->SetType(Engine::UI::Image::Type::Filled);
    fill->SetFillMethod(Engine::UI::Image::FillMethod::Vertical);
    // Origin 1 is the top of a vertical fill, so the bar grows downwards, towards the row below
    // it.
    fill->SetFillOrigin(1);
    fill->SetFillAmount(0);
    stage->progressBar = fill;
    // The three markers made from here on, unlocked, locked and first, share one spot at the
    // column's centre and are all left active. Which of them is seen is up to the stage component;
    // with none switched off, the last one made would cover the others.
    Engine::GameObject* unlocked = Child(*column, "Unlocked", {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 130});
    Panel(*unlocked, Gold);
    stage->unlockedStageNumber = unlocked;
    stage->unlockedStageNumberText = Label(*unlocked, "Number", "", 60, FrameColor);
    Engine::GameObject* locked = Child(*column, "Locked", {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 130});
    Panel(*locked, Color(0.35f, 0.35f, 0.42f));
    stage->lockedStageNumber = locked;
    stage->lockedStageNumberText = Label(*locked, "Number", "", 60, Color(0.8f, 0.8f, 0.85f));
    Engine::GameObject* firstStage = Child(*column, "First", {0.5f, 0.5f}, {0.5f, 0.5f}, {130, 130});
    Panel(*firstStage, Color(0.35f, 0.75f, 0.4f));
    Label(*firstStage, "Text", "Go", 56, Color(1, 1, 1));
    stage->firstStageIndicator = firstStage;
    // Anchored to the top of the column, where this row meets the one above, so it marks the step
    // into this stage and not the stage's own number.
    Engine::GameObject* lock = Child(*column, "Lock", {0.5f, 1}, {0.5f, 1}, {110, 70}, {0, -20});
    Panel(*lock, Color(0.8f, 0.33f, 0.2f));
    Label(*lock, "Text", "Next", 30, Color(1, 1, 1));
    stage->stageLock = lock;
    // The name also picks the field the card goes to. Any name other than "Free" ends up in
    // premiumCard, so renaming that entry alone would leave freeCard unset and overwrite the
    // premium one.
    for (auto [name, anchor, path] :
         {std::tuple{"Free", 0.42f, FreeCardTemplate}, {"Premium", 0.79f, PremiumCardTemplate}}) {
        // Looked up by path, so both card templates must be registered by the time a row is built.
        // The card component is then fetched from the instance's root, which is where BuildCard
        // puts it.
        Engine::GameObject* made = Engine::Object::Instantiate(path, root.transform());
        made->SetName(name);
        // Overrides the 300 by 300 the card's own builder sets. In a row 1090 units wide, as in
        // the main view's list, the centres lie at about 458 and 861; that leaves some 23 units
        // between the two 380-wide cards.
        Place(*made, {anchor, 0.5f}, {anchor, 0.5f}, {380, 380});
        (std::string(name) == "Free" ? stage->freeCard : stage->premiumCard) =
            made->GetComponent<SeasonPassRewardCard>();
    }
}

// The screen on which the pass is bought. The perks, the status, the price and the extras start as
// empty labels, so nothing stale shows before the view and its buy button have written them.
void BuildPurchaseView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<SeasonPassPurchaseView>();
    Backdrop(root, Color(0.04f, 0.05f, 0.1f, 0.8f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1200});
    Panel(*frame, FrameColor);
    Label(*Child(*frame, "Header", {0.05f, 0.8f}, {0.95f, 0.95f}), "Title", "Premium Pass", 84, Gold);
    view->perksText =
        Label(*Child(*frame, "Perks", {0.08f, 0.55f}, {0.92f, 0.78f}), "Text", "", 48, Color(1, 1, 1));
    view->statusText =
        Label(*Child(*frame, "Status", {0.08f, 0.4f}, {0.92f, 0.52f}), "Text", "", 52, Color(1, 0.93f, 0.7f));
    const ButtonParts buy =
        Button(*frame, "BuyButton", {520, 170}, {0, 0}, 0.18f, Color(0.22f, 0.63f, 0.3f), "");
    // Sits on the button's own object and holds both its button and its label. The label is made
    // empty because it carries the price; priceText is a list, here with a single entry.
    auto* buyButton = buy.pivot->AddComponent<SeasonPassBuyButton>();
    buyButton->button = buy.button;
    buyButton->priceText = {buy.label};
    // Shown by the button only when the pass also advances stages.
    buyButton->extrasText =
        Label(*Child(*frame, "Extras", {0.1f, 0.27f}, {0.9f, 0.35f}), "Text", "", 48, Gold);
    // The {0} stands for the number of stages: with 5 it reads "+5 stages at once".
    buyButton->extrasFormat = "+{0} stages at once";
    view->seasonPassButton = buyButton;
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    // Moves the button from where Button put it to the frame's top right corner, as in the main
    // view.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

// The normal state: a radial bar round the stage number, the pass's name under it (a number alone
// says nothing of what it opens); the preview a grey lock panel.
void BuildButton(Engine::GameObject& root) {
    // A fixed square of 200 units; the fractions used below are shares of it.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<SeasonPassFeatureButton>();
    // The image shares its object with the button, so the whole square takes taps and not just the
    // parts drawn on it.
    root.AddComponent<Engine::UI::Image>()->SetColor(FrameColor);
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    Engine::GameObject* normal = Child(root, "Normal", {0, 0}, {1, 1});
    sideButton->normalStateRoot = normal;
    // The bar is 0.84 * 200 = 168 units wide and the inner panel, drawn over it, 0.6 * 200 = 120,
    // so only a gold rim of 24 units shows the progress.
    Engine::GameObject* bar = Child(*normal, "RadialBar", {0.08f, 0.08f}, {0.92f, 0.92f});
    Engine::UI::Image* fill = Panel(*bar, Gold);
    fill->SetType(Engine::UI::Image::Type::Filled);
    fill->SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
    fill->SetFillAmount(0);
    sideButton->radialBar = fill;
    Panel(*Child(*normal, "Inner", {0.2f, 0.2f}, {0.8f, 0.8f}), FrameColor);
    sideButton->stageText =
        Label(*Child(*normal, "Stage", {0.2f, 0.3f}, {0.8f, 0.8f}), "Label", "1", 56, Gold);
    // Anchors below 0 and above 1 let the strip stick out 20 units on each side of the button,
    // which gives longer names 240 units of width.
    Engine::GameObject* name = Child(*normal, "Name", {-0.1f, 0.0f}, {1.1f, 0.27f});
    Panel(*name, Color(0.1f, 0.1f, 0.16f, 0.85f));
    // Resolved once, while the template is built. The key is the feature's name, the same string
    // the configuration module is registered with.
    Label(*name, "Label", Client::InventoryItems::FeatureDisplayName("SeasonPass2"), 26, Color(1, 1, 1));
    Engine::GameObject* preview = Child(root, "Preview", {0, 0}, {1, 1});
    Panel(*preview, Color(0.3f, 0.3f, 0.35f, 0.95f));
    sideButton->previewStateRoot = preview;
    sideButton->previewUnlockText = Label(*preview, "UnlockText", "", 24, Color(1, 1, 1));
    // The preview covers the whole button and is drawn over the normal look, which would stay
    // hidden if this panel were left active.
    preview->SetActive(false);
    auto* bounce = root.AddComponent<Client::CanvasElements::FeatureButtonBounceAnimator>();
    bounce->buttonTransform = root.transform();
    // Rises from 0 to 0.2 at the halfway point and comes back to 0, so a bounce ends on the value
    // it started from.
    bounce->bounceAnimationCurve = Engine::AnimationCurve(
        {Engine::Keyframe(0, 0), Engine::Keyframe(0.5f, 0.2f), Engine::Keyframe(1, 0)});
    sideButton->bounceAnimator = bounce;
    sideButton->tokensAnimator = Client::CanvasElements::AddFlyingTokens(root);
    sideButton->fillAnimationDuration = 0.8f;
    // The count of rewards ready to claim, in the top right corner.
    auto* badges = root.AddComponent<Client::CanvasElements::FeatureButtonNotifications>();
    // Anchored to the top right corner and made after both states, so it is drawn over whichever
    // of them is showing.
    Engine::GameObject* badge = Child(root, "RewardBadge", {1, 1}, {1, 1}, {80, 80}, {-10, -10});
    Panel(*badge, Color(0.85f, 0.2f, 0.25f));
    badges->rewardNotificationPivot = badge->transform();
    // The count is a sibling of the badge, not its child. Hiding the badge therefore does not hide
    // the text, which is why the text starts empty.
    badges->notificationText = Label(*Child(root, "BadgeText", {1, 1}, {1, 1}, {80, 80}, {-10, -10}), "Label",
                                     "", 40, Color(1, 1, 1));
    badge->SetActive(false);
    sideButton->notifications = badges;
}

// The season pass's item where items are listed: a gold token in the pass's colours.
void BuildGameItem(Engine::GameObject& root) {
    // Three squares drawn one over another, about 140, 84 and 34 units wide, make a token with a
    // rim and a core. They are added in this order because later children cover earlier ones.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 140});
    Panel(*Child(root, "Token", {0, 0}, {1, 1}), Gold);
    Panel(*Child(root, "Inner", {0.2f, 0.2f}, {0.8f, 0.8f}), FrameColor);
    Panel(*Child(root, "Core", {0.38f, 0.38f}, {0.62f, 0.62f}), Gold);
}

// A card: the items, a lock, a checkmark under a dark overlay, a claim button and a tooltip.
void BuildCard(Engine::GameObject& root, Color face) {
    // The card's own size where it is used as it is; a stage row enlarges it, and the parts placed
    // by fractions grow along while the claim button keeps its 220 by 80.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    auto* card = root.AddComponent<SeasonPassRewardCard>();
    root.AddComponent<Engine::UI::Image>()->SetColor(face);
    // The whole card is one button. The claim button made further down is a second, separate one
    // on top of it.
    card->cardButton = root.AddComponent<Engine::UI::Button>();
    // The items' widget sits under the package widget's object, which the package's controller
    // fills as the card is given its reward.
    Engine::GameObject* items = Child(root, "Items", {0.05f, 0.35f}, {0.95f, 0.95f});
    card->rewardPackageWidget = items->AddComponent<Client::Rewards::RewardPackageWidget>();
    card->rewardAnimationPivot = items->transform();
    // Lies in the same rectangle as the items and is left active, so it has to be switched off
    // once the card shows real items.
    Engine::GameObject* empty = Child(root, "Default", {0.05f, 0.35f}, {0.95f, 0.95f});
    Label(*empty, "Text", "-", 60, Color(0.8f, 0.8f, 0.9f));
    card->defaultVisuals = empty;
    // Its place among the children matters: made after the items it dims them, and made before the
    // claimed mark, the lock and the claim button it leaves those at full brightness.
    Engine::GameObject* overlay = Child(root, "DarkOverlay", {0, 0}, {1, 1});
    card->darkOverlay = Panel(*overlay, Color(0, 0, 0, 0.55f));
    // The mark stands in the band under the items, where the claim button stood: the claimed
    // items stay readable under the overlay.
    Engine::GameObject* check = Child(root, "Claimed", {0.12f, 0.05f}, {0.88f, 0.3f});
    // Darker than the claim button, so it does not read as one.
    Panel(*check, Color(0.12f, 0.36f, 0.2f));
    Label(*check, "Mark", "Claimed", 40, Color(0.75f, 1, 0.8f));
    card->claimedVisuals = check;
    // In the bottom right corner, over part of the band that the claimed mark and the claim button
    // use, so the lock is not meant to be seen together with them.
    Engine::GameObject* lock = Child(root, "Lock", {0.6f, 0.0f}, {1.0f, 0.3f});
    Panel(*lock, Color(0.35f, 0.35f, 0.4f));
    Label(*lock, "Text", "Locked", 28, Color(1, 1, 1));
    card->lockVisuals = lock;
    const ButtonParts claim =
        Button(root, "ClaimButton", {220, 80}, {0, 0}, 0.15f, Color(0.22f, 0.63f, 0.3f), "Claim");
    // The field takes the button component, not the object that ButtonParts calls pivot.
    card->claimButtonPivot = claim.button;
    // Anchored along the card's top edge and 120 units wider than the card: over a 380-wide card
    // in a stage row it is 500 wide.
    Engine::GameObject* tip = Child(root, "Tooltip", {0, 1}, {1, 1}, {120, 260}, {0, 150});
    auto* tooltip = tip->AddComponent<SeasonPassCardTooltip>();
    Engine::GameObject* bubble = Child(*tip, "Bubble", {0, 0}, {1, 1});
    Panel(*bubble, Color(0.1f, 0.1f, 0.15f, 0.95f));
    // The tooltip component sits on the parent and only the bubble is switched off, so the
    // component stays on an active object and can show the bubble again.
    tooltip->tooltipWidget = bubble;
    tooltip->tooltipText = Label(*Child(*bubble, "Why", {0.05f, 0.7f}, {0.95f, 0.98f}), "Text", "", 26, Gold);
    // The items stand in a row of reward widgets, shown at three fifths of their size.
    Engine::GameObject* list = Child(*bubble, "Items", {0.5f, 0.35f}, {0.5f, 0.35f}, {630, 287});
    // Scaling the parent shrinks the 630 by 287 row to 378 by about 172 and leaves the widgets'
    // own sizes alone. That fits the 500 by 260 bubble with the reason text above it; unscaled,
    // the row would stick out on every side.
    list->transform()->SetLocalScale({0.6f, 0.6f, 1});
    auto* row = list->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    row->spacing = 12.0f;
    // With forced expansion the group would share its spare width among the widgets and spread one
    // or two items across the bubble; without it they stay together in the middle.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    tooltip->layoutGroup = list;
    bubble->SetActive(false);
    card->cardTooltip = tooltip;
}

// The templates table takes builders with the root as their only argument, so the colour is bound
// here and not passed through the table.
void BuildFreeCard(Engine::GameObject& root) {
    BuildCard(root, Color(0.2f, 0.3f, 0.5f));
}
// Differs from the free card in its face colour alone; all parts and fields are the same.
void BuildPremiumCard(Engine::GameObject& root) {
    BuildCard(root, Color(0.55f, 0.4f, 0.12f));
}

// A frame with a title, a text and a close button; the rest is the caller's.
Engine::GameObject* Frame(Engine::GameObject& root, const std::string& title, Engine::Vector2 size,
                          Engine::Ref<Engine::UI::Button>& closeButton) {
    // The close button is handed back through a reference to the caller's own view field, so the
    // caller has to add its view component to the root before it calls this.
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Color(0.04f, 0.05f, 0.1f, 0.8f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    Panel(*frame, FrameColor);
    Label(*Child(*frame, "Header", {0.05f, 0.85f}, {0.95f, 0.97f}), "Title", title, 80, Gold);
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    closeButton = close.button;
    // The caller hangs its own parts on the frame, so their anchors are fractions of the frame and
    // not of the screen.
    return frame;
}

// Lists the premium rewards already reached but not yet collected for lack of the pass.
void BuildReminderView(Engine::GameObject& root) {
    auto* view = root.AddComponent<SeasonPassReminderView>();
    Engine::GameObject* frame = Frame(root, "Don't miss out!", {1160, 1700}, view->closeButton);
    Label(*Child(*frame, "Text", {0.06f, 0.74f}, {0.94f, 0.85f}), "Text",
          "Activate the Season Pass to get the premium rewards you reached", 40, Color(1, 1, 1));
    // Left as an empty area of 0.9 * 1160 = 1044 by 0.67 * 1700 = 1139 units; the rewards are
    // added to it later.
    view->gridLayout = Child(*frame, "Rewards", {0.05f, 0.05f}, {0.95f, 0.72f});
}

// Shown with raw formats at first: both labels hold their {0} until a number is written into them.
// With 8 lives the heart reads "8" and the description begins "Up to 8 lives".
void BuildPurchasedView(Engine::GameObject& root) {
    auto* view = root.AddComponent<SeasonPassPurchasedView>();
    Engine::GameObject* frame = Frame(root, "Premium unlocked!", {1000, 1100}, view->closeButton);
    Engine::GameObject* heart = Child(*frame, "Heart", {0.35f, 0.45f}, {0.65f, 0.75f});
    Panel(*heart, Color(0.85f, 0.2f, 0.3f));
    view->heartFormat = "{0}";
    view->heartCounter = Label(*heart, "Counter", "{0}", 110, Color(1, 1, 1));
    view->descriptionFormat = "Up to {0} lives while the season lasts, and every premium reward";
    view->textDescription = Label(*Child(*frame, "Description", {0.08f, 0.12f}, {0.92f, 0.4f}), "Text",
                                  view->descriptionFormat, 46, Color(1, 1, 1));
}

// What the pass is: stages filled by won levels, free and premium rewards, the bank.
void BuildIntroView(Engine::GameObject& root) {
    // Gives two ways out, the close button from Frame and the play button, each in a field of its
    // own. The explanation itself is fixed text.
    auto* view = root.AddComponent<SeasonPassIntroView>();
    Engine::GameObject* frame = Frame(root, "Season Pass", {1000, 1300}, view->closeButton);
    Label(*Child(*frame, "Text", {0.08f, 0.35f}, {0.92f, 0.8f}), "Text",
          "Win levels to fill the bar and reach new stages. Every stage has a free reward, and the "
          "premium pass opens a second one.",
          48, Color(1, 1, 1));
    view->playButton =
        Button(*frame, "PlayButton", {520, 170}, {0, 0}, 0.14f, Color(0.22f, 0.63f, 0.3f), "Let's go").button;
}

// Everything here is fixed text, so the close button is the only part handed to the view.
void BuildInfoView(Engine::GameObject& root) {
    auto* view = root.AddComponent<SeasonPassInfoView>();
    Engine::GameObject* frame = Frame(root, "How it works", {1000, 1300}, view->closeButton);
    const char* lines[] = {
        "1. Every level you win gives a point.", "2. Points fill the bar; a full bar reaches the next stage.",
        "3. Tap a reached reward to collect it.", "4. Past the last stage, points fill the Bonus Bank."};
    for (int i = 0; i < 4; ++i) {
        // Each line takes 0.14 of the frame and starts 0.16 below the one before, which leaves a
        // gap of 0.02, or 26 of 1300 units. The first spans 0.68 to 0.82 and the fourth 0.20 to
        // 0.34; a sixth line would run off the frame.
        const float top = 0.82f - 0.16f * static_cast<float>(i);
        Label(*Child(*frame, "Line", {0.06f, top - 0.14f}, {0.94f, top}), "Text", lines[i], 44,
              Color(1, 1, 1));
    }
}

// The description has a readable default in case no other text is set, while the rewards stay
// blank until they are known.
void BuildEndView(Engine::GameObject& root) {
    auto* view = root.AddComponent<SeasonPassEndView>();
    Engine::GameObject* frame = Frame(root, "Season over", {1000, 1000}, view->closeButton);
    view->textDescription = Label(*Child(*frame, "Text", {0.08f, 0.55f}, {0.92f, 0.8f}), "Text",
                                  "The season has ended.", 48, Color(1, 1, 1));
    // The rewards are written as text into one label, unlike the card's tooltip, which shows them
    // as widgets.
    view->rewardsList =
        Label(*Child(*frame, "Rewards", {0.08f, 0.12f}, {0.92f, 0.52f}), "Text", "", 52, Gold);
}

} // namespace

// Makes the pass's components and object trees available by name and path. A new screen needs a
// builder, an entry in the table below and, if it has a component of its own, a registration here.
void RegisterSeasonPassTemplates() {
    // The cards hold package widgets and their tooltips list reward widgets.
    Client::Rewards::RegisterRewardWidgetTemplates();
    // The names are plain strings that do not follow a renamed class, so they have to be kept in
    // step by hand with whatever looks the components up.
    Engine::ComponentTypes::Register<SeasonPassMainView>("SeasonPassMainView");
    Engine::ComponentTypes::Register<SeasonPassPurchaseView>("SeasonPassPurchaseView");
    Engine::ComponentTypes::Register<SeasonPassFeatureButton>("SeasonPassFeatureButton");
    Engine::ComponentTypes::Register<SeasonPassStage>("SeasonPassStage");
    Engine::ComponentTypes::Register<SeasonPassProgressWidget>("SeasonPassProgressWidget");
    Engine::ComponentTypes::Register<SeasonPassVaultWidget>("SeasonPassVaultWidget");
    Engine::ComponentTypes::Register<SeasonPassRewardCard>("SeasonPassRewardCard");
    Engine::ComponentTypes::Register<SeasonPassCardTooltip>("SeasonPassCardTooltip");
    Engine::ComponentTypes::Register<SeasonPassReminderView>("SeasonPassReminderView");
    Engine::ComponentTypes::Register<SeasonPassPurchasedView>("SeasonPassPurchasedView");
    Engine::ComponentTypes::Register<SeasonPassEndView>("SeasonPassEndView");
    Engine::ComponentTypes::Register<SeasonPassBuyButton>("SeasonPassBuyButton");
    Engine::ComponentTypes::Register<SeasonPassShowPurchasesButton>("SeasonPassShowPurchasesButton");
    Engine::ComponentTypes::Register<ClampHorizontalScrollRect>("ClampHorizontalScrollRect");
    Engine::ComponentTypes::Register<SeasonPassIntroView>("SeasonPassIntroView");
    Engine::ComponentTypes::Register<SeasonPassInfoView>("SeasonPassInfoView");
    // Pairs each path with the builder that fills the root made for it. A builder listed under the
    // wrong path would still compile, since they all share one signature.
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {MainViewTemplate, &BuildMainView},
        {PurchaseViewTemplate, &BuildPurchaseView},
        {ButtonTemplate, &BuildButton},
        {StageTemplate, &BuildStage},
        {GameItemTemplate, &BuildGameItem},
        {FreeCardTemplate, &BuildFreeCard},
        {PremiumCardTemplate, &BuildPremiumCard},
        {ReminderViewTemplate, &BuildReminderView},
        {PurchasedViewTemplate, &BuildPurchasedView},
        {EndViewTemplate, &BuildEndView},
        {IntroViewTemplate, &BuildIntroView},
        {InfoViewTemplate, &BuildInfoView},
    };
    // A path that already has a template keeps it. Repeated calls thus do not register a path
    // twice, and a template registered earlier for the same path takes precedence over the
    // placeholder built here.
    for (const auto& [path, builder] : templates)
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, builder);
}

// Describes the pass's classes to the type registry, so that they can be found by name and
// constructed from their listed parameters. The composers hand results on through their fields:
// the feature, the reward items giver and the rules each appear as a field of one composer and as
// a constructor parameter of a later one.
void RegisterSeasonPassTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    namespace SC = SystemComposition;
    auto assembly = registry.Assembly("SeasonPass2");
    // Two separate configurations: the module's own under "SeasonPass2" and the client's additions
    // under "SeasonPass2Client". Changing either string changes the name that configuration is
    // registered with.
    Configuration::RegisterConfigurationModule<SP::SeasonPassConfig>(
        assembly, "KorvaneModules.SeasonPass2.SeasonPassConfig", "SeasonPass2");
    Configuration::RegisterConfigurationModule<SeasonPassClientConfig>(
        assembly, "Client.SeasonPass2.SeasonPassClientConfig", "SeasonPass2Client");
    // These three are registered without a constructor; they reach other classes as the fields and
    // parameters of the composers below.
    assembly.Class<SeasonPassFeature>("Client.SeasonPass2.SeasonPassFeature");
    assembly.Class<SeasonPassRules>("Client.SeasonPass2.SeasonPassRules");
    assembly.Class<SP::SeasonPassRewardItemsGiver>("KorvaneModules.SeasonPass2.SeasonPassRewardItemsGiver");
    // Takes the finished feature and exposes the reward items giver, which
    // SeasonPassSystemComposer asks for in its constructor.
    assembly.Class<SeasonPassClientIntegrationSystem>("Client.SeasonPass2.SeasonPassClientIntegrationSystem")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<Items::IItems>, std::shared_ptr<GameItems::IGameItemsDistributor>,
                     std::shared_ptr<SeasonPassFeature>>({.Parameters = {"items", "distributor", "feature"}})
        .Field("rewardItemsGiver", &SeasonPassClientIntegrationSystem::rewardItemsGiver);
    // The start of the chain: its parameters are all general services, and its field supplies the
    // feature that the other three composers take as "feature".
    assembly
        .Class<SeasonPassFeatureSystemComposer>("Client.SeasonPass2.Feature.SeasonPassFeatureSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<FeatureManager::Analytics::IFeatureInteractionAnalytics>,
                     std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<Korvane::IUserSettings>>(
            {.Parameters = {"configurationGetterFactory", "featureManager", "featureInteractionAnalytics",
                            "analytics", "userSettings"}})
        .Field("seasonPassFeature", &SeasonPassFeatureSystemComposer::seasonPassFeature);
    // The parameter names are matched to the constructor's types by position, so a parameter
    // added, removed or moved has to change in both lists.
    assembly.Class<SeasonPassSystemComposer>("KorvaneModules.SeasonPass2.SeasonPassSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<SeasonPassFeature>, std::shared_ptr<SP::SeasonPassRewardItemsGiver>,
                     std::shared_ptr<Purchasing::IShop>,
                     std::shared_ptr<GameItems::IGameItemConsumerRegistry>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"feature", "rewardItemsGiver", "shop", "consumerRegistry", "analytics"}})
        .Field("seasonPassRules", &SeasonPassSystemComposer::seasonPassRules);
    // The end of the chain: it takes the feature and the rules made by the composers above and
    // exposes no field. Both lists have eighteen entries in the same order.
    assembly.Class<SeasonPassClientSystemComposer>("Client.SeasonPass2.SeasonPassClientSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<
            std::shared_ptr<SeasonPassFeature>, std::shared_ptr<SeasonPassRules>,
            std::shared_ptr<PF::IProgressionFeatureFactory>,
            std::shared_ptr<PF::IProgressionFeatureAssetsFactory>,
            std::shared_ptr<GameItems::IGameItemsDistributor>,
            std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
            std::shared_ptr<KorvaneModules::InventoryItems::IMaxItemAdjusterRegistry>,
            std::shared_ptr<Items::IItems>, std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems>,
            std::shared_ptr<RewardGiver::IRewardGiver>,
            std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<Purchasing::IPurchasePriceFormatter>, std::shared_ptr<Analytics::IAnalytics>,
            std::shared_ptr<Placements::IPlacementRunnableRegistry>,
            std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher>,
            std::shared_ptr<RewardGiver::IRewardFlowFactory>,
            std::shared_ptr<FeatureThemes::IFeatureThemeNameProviderRegisterer>,
            std::shared_ptr<Client::Rewards::IRewardWidgetFactory>>(
            {.Parameters = {"feature", "rules", "progressionFeatureFactory", "featureAssetsFactory",
                            "distributor", "levelSessionEvents", "maxItemAdjusterRegistry", "items",
                            "inventoryItems", "rewardGiver", "viewPresenter", "priceFormatter", "analytics",
                            "placementRegistry", "sideButtons", "rewardFlowFactory", "themeNames",
                            "rewardWidgetFactory"}});
}

} // namespace Client::SeasonPass2
