/*
 * Builds the Level Rush progress screen, side button, dialogs and consequence badges in code, as
 * trees of game objects, and registers the builders under their template paths.
 * RegisterLevelRushTemplates is the way in; the builders in the table there get a root object, add
 * components to it and its children, and store pointers to those children in the components'
 * fields. The behaviour lives in the components, so a child that moves in the tree must still
 * match what its component expects of its parents. BuildProgressView calls BuildTier for the
 * tiers, the two dialogs share Dialog, and the two consequences share Badge. The chest template
 * has to be registered before a progress view is built, because BuildTier instantiates it.
 */
#include "economy/rewards/chest/ChestVisuals.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/level_rush/game/LevelRushScreens.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/canvas_elements/CanvasElements.h"
#include "ui/tooltips/SimpleTooltip.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <string>

namespace Client::LevelRush {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// The shipped "LevelRushDefault" bundle names these app templates.
constexpr const char* ProgressViewPath = "LevelRush/LevelRushProgressView";
constexpr const char* FeatureButtonPath = "LevelRush/LevelRushFeatureSideButton";
constexpr const char* IntroViewPath = "LevelRush/LevelRushIntroView";
constexpr const char* InfoViewPath = "LevelRush/LevelRushInfoView";
constexpr const char* ConsequencePath = "LevelRush/LevelRushConsequence";
constexpr const char* ProgressConsequencePath = "LevelRush/LevelRushProgressConsequence";

// A template holds more tier views than a rush uses; the extra ones are hidden.
constexpr int TierViews = 6;
// Tier i stands 650 + 620 * i above the content's lower edge, so the six tiers run from 650 to
// 3750. That keeps the last one below the trunk's top at 150 + 4000 = 4150 and inside the
// content's height of 4600. A tier is 420 high, which leaves 200 between neighbours; check these
// sums when one of the numbers or TierViews changes.
constexpr float FirstTierY = 650;
constexpr float TierSpacing = 620;

// Night carries an alpha of 0.92, so a panel in that colour lets a little of what lies behind it
// through; the other named colours leave alpha to Color's default.
const Color Sky(0.18f, 0.2f, 0.42f);
const Color Night(0.08f, 0.09f, 0.2f, 0.92f);
const Color Gold(1.0f, 0.82f, 0.3f);
const Color Rose(0.92f, 0.35f, 0.45f);
const Color Leaf(0.25f, 0.68f, 0.35f);
const Color White(1, 1, 1);

// Builds one tier and wires its chest, reward button and tooltip into LevelRushTier, which
// subscribes to them in Awake. The index counts from zero while the object's name counts from one:
// index 0 gives "Tier1".
void BuildTier(Engine::GameObject& content, int index) {
    Engine::GameObject* root = Child(content, "Tier" + std::to_string(index + 1), {0.5f, 0}, {0.5f, 0},
                                     {900, 420}, {0, FirstTierY + TierSpacing * static_cast<float>(index)});
    auto* tier = root->AddComponent<LevelRushTier>();
    // The chest on the left of the track; the reward button on it, level with the track.
    Engine::GameObject* chestPivot = Child(*root, "Chest", {0, 0}, {0, 1}, {320, 0}, {190, 0});
    // A failed instantiation leaves tier->chest unset. LevelRushTier tests the chest before it
    // uses it, so the tier still works with its button and tooltip.
    if (Engine::GameObject* chest =
            Engine::Object::Instantiate(Client::Chest::ChestVisualsTemplatePath, chestPivot->transform()))
        tier->chest = chest->GetComponent<Client::Chest::ChestVisuals>();

    // Reached and Unreached fill the same square and are shown in turn by ShowAvailability, while
    // the label is their sibling and stays visible with either.
    Engine::GameObject* buttonObject = Child(*root, "RewardButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {170, 170});
    auto* button = buttonObject->AddComponent<LevelRushRewardButton>();
    Engine::GameObject* reached = Child(*buttonObject, "Reached", {0, 0}, {1, 1});
    Panel(*reached, Gold);
    Engine::GameObject* unreached = Child(*buttonObject, "Unreached", {0, 0}, {1, 1});
    Panel(*unreached, Color(0.45f, 0.45f, 0.55f));
    button->reachedPivot = reached;
    button->unreachedPivot = unreached;
    button->label = Label(*buttonObject, "Label", "0", 72, White);
    // The claim control hangs from the tier's root rather than from the round button. claimControl
    // is what gets the click listener, and claimButton is the object that is switched on while the
    // reward can be claimed.
    const ButtonParts claim = Button(*root, "ClaimButton", {220, 110}, {340, 0}, 0.5f, Leaf, "Claim");
    button->claimControl = claim.button;
    button->claimButton = claim.pivot;
    // This transform is handed on with the claim event, as the place on the track the reward
    // belongs to.
    button->rewardIconsAnchor = buttonObject->transform();
    tier->rewardButton = button;

    // Tapping a closed chest opens a panel of its rewards above it; the game's tooltip handler
    // grants it and closes it on the next press.
    Engine::GameObject* tooltipObject = Child(*root, "Tooltip", {0, 1}, {0, 1}, {0, 0}, {190, 40});
    auto* widget = tooltipObject->AddComponent<Client::Tooltips::SimpleTooltipWidget>();
    // The panel is a child of its own, so hiding it leaves tooltipObject active with the widget
    // and the LevelRushTierTooltip that has to show it again.
    Engine::GameObject* activable = Child(*tooltipObject, "Pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 200});
    Panel(*activable, Night);
    Engine::GameObject* icons = Child(*activable, "Content", {0.05f, 0.1f}, {0.95f, 0.9f});
    // The row lays out the icons that LevelRushTierTooltip::Refresh puts under contentRoot, 20
    // apart and centred. With forced expansion off, a single icon stays in the middle instead of
    // being given the full width.
    auto* row = icons->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    widget->activablePivot = activable->transform();
    widget->scalePivot = activable->transform();
    widget->contentRoot = Engine::UI::RectTransform::Of(icons);
    // The panel grows from scale 0 to 1 in 0.2 seconds and shrinks back in the same time, so 0.1
    // seconds in it stands at half size both ways.
    widget->scaleCurveIn = Engine::AnimationCurve::Linear(0, 0, 0.2f, 1);
    widget->scaleCurveOut = Engine::AnimationCurve::Linear(0, 1, 0.2f, 0);
    activable->SetActive(false);
    tier->tooltip = tooltipObject->AddComponent<LevelRushTierTooltip>();
    tier->tooltip->tooltipWidget = widget;
}

// The track runs bottom to top: the bar from the start up to the last tier, the tiers along it.
void BuildProgressView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<LevelRushProgressView>();
    root.AddComponent<LevelRushAnimationConfig>();
    Backdrop(root, Sky);

    // The scroll area takes the height between 0.1 and 0.86 of the screen. The footer ends at 0.1
    // and the header starts at 0.86, so the three fractions have to change together.
    Engine::GameObject* scrollObject = Child(root, "Scroll", {0, 0.1f}, {1, 0.86f});
    auto* scroll = scrollObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    Engine::GameObject* viewport = Child(*scrollObject, "Viewport", {0, 0}, {1, 1});
    viewport->AddComponent<Engine::UI::RectMask2D>();
    // Both vertical anchors are at the viewport's lower edge, and the pivot is set to the bottom
    // below, so the 4600 units of height extend upward from stage zero.
    Engine::GameObject* contentObject = Child(*viewport, "Content", {0, 0}, {1, 0}, {0, 4600});
    auto* content = Engine::UI::RectTransform::Of(contentObject);
    content->SetPivot({0.5f, 0});
    scroll->SetViewport(Engine::UI::RectTransform::Of(viewport));
    scroll->SetContent(content);
    view->scrollRect = scroll;
    // The view and the auto scroll hold the same ScrollRect: one object takes the player's drags
    // and the animated scroll positions.
    auto* autoScroll = scrollObject->AddComponent<LevelRushAutoScroll>();
    autoScroll->scrollRect = scroll;
    view->autoScroll = autoScroll;

    Engine::GameObject* trunkObject =
        Child(*contentObject, "Trunk", {0.5f, 0}, {0.5f, 0}, {70, 4000}, {0, 150});
    // With the pivot at the bottom, the offset of 150 is where the trunk begins and not where its
    // middle lies. The progress bar below uses the same offset, length and pivot so that the two
    // cover each other.
    Engine::UI::RectTransform::Of(trunkObject)->SetPivot({0.5f, 0});
    Panel(*trunkObject, Color(0.42f, 0.3f, 0.2f));
    view->trunk = Engine::UI::RectTransform::Of(trunkObject);

    Engine::GameObject* barObject =
        Child(*contentObject, "ProgressBar", {0.5f, 0}, {0.5f, 0}, {60, 4000}, {0, 150});
    Engine::UI::RectTransform::Of(barObject)->SetPivot({0.5f, 0});
    auto* bar = barObject->AddComponent<LevelRushProgressBar>();
    // The span's width follows the track's length; the meter keeps its own width inside it.
    Engine::GameObject* span = Child(*barObject, "MeterSpan", {0, 0}, {1, 1});
    // LevelRushProgressBar::Refresh goes two parents up from the meter to find the object it
    // stretches to the markers. The chain Meter, MeterBack, MeterSpan must therefore keep its
    // depth; with a level less it would arrive at the bar itself and resize nothing.
    Engine::GameObject* back = Child(*span, "MeterBack", {0.5f, 0}, {0.5f, 1}, {40, 0});
    Panel(*back, Color(0.2f, 0.15f, 0.12f));
    Engine::GameObject* meterObject = Child(*back, "Meter", {0, 0}, {1, 1});
    Engine::UI::Image* meter = Panel(*meterObject, Leaf);
    // A fill from the bottom makes the fill amount a height along the track: 0.25 colours the
    // lowest quarter, which is how the bar computes the fractions of its markers.
    meter->SetType(Engine::UI::Image::Type::Filled);
    meter->SetFillMethod(Engine::UI::Image::FillMethod::Vertical);
    meter->SetFillOrigin(static_cast<int>(Engine::UI::Image::OriginVertical::Bottom));
    bar->meterFill = meter;
    // This marker is the pattern that Refresh clones for the stages and then hides. Its panel is
    // the graphic that gets tinted, so it needs to be white to show the marker colours unchanged.
    Engine::GameObject* marker = Child(*barObject, "StageMarker", {0.5f, 0}, {0.5f, 0}, {56, 56});
    Panel(*marker, White);
    bar->stageMarkerTemplate = marker;
    Engine::GameObject* indicatorObject =
        Child(*contentObject, "StageIndicator", {0.5f, 0}, {0.5f, 0}, {110, 110});
    // The indicator is a child of the content and not of the bar, so it scrolls with the track;
    // the bar moves it by world position and does not depend on its parent.
    Panel(*indicatorObject, Rose);
    auto* indicator = indicatorObject->AddComponent<LevelRushStageIndicator>();
    indicator->label = Label(*indicatorObject, "Label", "0", 60, White);
    bar->stageIndicator = indicator;
    view->progressBar = bar;

    for (int i = 0; i < TierViews; ++i)
        BuildTier(*contentObject, i);

    // The character stands right of the track on the current stage, clear of the chests on the
    // left and of a tier's claim button further right.
    Engine::GameObject* characterObject =
        Child(root, "Character", {0.5f, 0}, {0.5f, 0}, {110, 150}, {150, 400});
    Panel(*characterObject, Color(0.98f, 0.6f, 0.25f));
    Panel(*Child(*characterObject, "Face", {0.2f, 0.55f}, {0.8f, 0.9f}), Color(1, 0.86f, 0.7f));
    // The character hangs from the root and so does not scroll with the track; its controller
    // makes up for the scrolling. Both components must sit on the same object, because the
    // controller finds LevelRushCharacter with GetComponent.
    characterObject->AddComponent<LevelRushCharacter>();
    view->characterController = characterObject->AddComponent<LevelRushCharacterController>();

    // The title stands in the header's lower half: the top band is where home's coin and lives
    // counters come over the screen while a reward's coins fly to them.
    Engine::GameObject* header = Child(root, "Header", {0, 0.86f}, {1, 1});
    Panel(*header, Night);
    Label(*Child(*header, "Title", {0.2f, 0.03f}, {0.8f, 0.45f}), "Label", "Level Rush", 88, Gold);
    const ButtonParts close = Button(*header, "CloseButton", {150, 150}, {540, 0}, 0.5f, Rose, "X");
    view->closeButton = close.button;
    const ButtonParts info =
        Button(*header, "InfoButton", {150, 150}, {-540, 0}, 0.5f, Color(0.3f, 0.5f, 0.9f), "i");
    view->infoButton = info.button;

    Engine::GameObject* footer = Child(root, "Footer", {0, 0}, {1, 0.1f});
    Panel(*footer, Night);
    Engine::GameObject* livesObject = Child(*footer, "Attempts", {0.05f, 0.15f}, {0.35f, 0.85f});
    Panel(*livesObject, Rose);
    auto* lives = livesObject->AddComponent<LevelRushViewLives>();
    // The number alone read as nothing a player could name.
    Label(*Child(*livesObject, "Caption", {0, 0.55f}, {1, 1}), "Label", "Attempts left", 34, White);
    lives->lifeNumber = Label(*Child(*livesObject, "Number", {0, 0}, {1, 0.6f}), "Label", "0", 64, White);
    const ButtonParts claimAll =
        Button(*footer, "ClaimAllButton", {520, 170}, {300, 0}, 0.5f, Leaf, "Claim all");
    view->claimAllButton = claimAll.button;
    view->claimAllPivot = claimAll.pivot;
    // Starts hidden; the view gets the pivot next to the button so that it can show the whole
    // control.
    claimAll.pivot->SetActive(false);
}

// The side button: the tier's radial bar round a glyph, with the two badges.
void BuildFeatureButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<LevelRushFeatureButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(Night);
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    // The parts of the normal state hang from one object, so a single switch hides the ring and
    // the face together. Locked and Preview are full-size siblings that start hidden.
    Engine::GameObject* normal = Child(root, "Normal", {0, 0}, {1, 1});
    sideButton->normalStateRoot = normal;
    sideButton->radialProgressBar = Client::CanvasElements::AddProgressRing(*normal, Gold);
    Engine::GameObject* face = Child(*normal, "Face", {0.18f, 0.18f}, {0.82f, 0.82f});
    Panel(*face, Sky);
    Client::CanvasElements::AddFeatureFace(*face, "LevelRush");

    Engine::GameObject* locked = Child(root, "Locked", {0, 0}, {1, 1});
    Panel(*locked, Color(0.3f, 0.3f, 0.35f, 0.9f));
    sideButton->lockedPivot = locked;
    locked->SetActive(false);

    auto* notes = root.AddComponent<Client::CanvasElements::FeatureButtonNotifications>();
    // Both badges and the text share one corner, size and offset, so the one text object lies over
    // whichever badge is on. The text is a sibling of the badges, which is why it starts empty
    // while they start inactive.
    Engine::GameObject* attention = Child(root, "Attention", {1, 1}, {1, 1}, {70, 70}, {-20, -20});
    Panel(*attention, Rose);
    Engine::GameObject* reward = Child(root, "Reward", {1, 1}, {1, 1}, {70, 70}, {-20, -20});
    Panel(*reward, Leaf);
    notes->notificationPivot = attention->transform();
    notes->rewardNotificationPivot = reward->transform();
    notes->notificationText =
        Label(*Child(root, "BadgeText", {1, 1}, {1, 1}, {70, 70}, {-20, -20}), "Label", "", 44, White);
    attention->SetActive(false);
    reward->SetActive(false);
    sideButton->notification = notes;

    Engine::GameObject* preview = Child(root, "Preview", {0, 0}, {1, 1});
    Panel(*preview, Color(0.3f, 0.3f, 0.35f, 0.95f));
    sideButton->previewStateRoot = preview;
    sideButton->previewUnlockText = Label(*preview, "UnlockText", "", 24, White);
    preview->SetActive(false);
}

// Turns the root into a full-screen canvas with a dimmed backdrop and returns the frame, so that
// callers can hang their buttons on it. The body text ends at 0.3 of the frame's height, which
// leaves the part below for a button such as the one at 0.14. The caller adds the view component
// itself, since its type differs.
Engine::GameObject* Dialog(Engine::GameObject& root, const std::string& title, const std::string& body) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Color(0.04f, 0.06f, 0.12f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1100});
    Panel(*frame, Sky);
    Label(*Child(*frame, "Header", {0.05f, 0.78f}, {0.95f, 0.95f}), "Title", title, 84, Gold);
    Label(*Child(*frame, "Body", {0.08f, 0.3f}, {0.92f, 0.75f}), "Text", body, 50, White);
    return frame;
}

void BuildIntroView(Engine::GameObject& root) {
    auto* view = root.AddComponent<LevelRushIntroView>();
    Engine::GameObject* frame =
        Dialog(root, "Level Rush",
               "Win levels to climb the tiers and open their chests. Each tier allows only a few "
               "failed attempts: run out and the tier starts over.");
    view->playButton = Button(*frame, "PlayButton", {480, 170}, {0, 0}, 0.14f, Leaf, "Let's go").button;
    const ButtonParts close = Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Rose, "X");
    // Place replaces the position Button has just given the pivot: the anchor becomes the frame's
    // upper right corner, with an offset of 40 to the left and down. It has to come after Button
    // for that reason.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

void BuildInfoView(Engine::GameObject& root) {
    auto* view = root.AddComponent<LevelRushInfoView>();
    Engine::GameObject* frame =
        Dialog(root, "How it works",
               "Every won level moves you one stage up. A lost level costs an attempt; "
               "losing the last one sends you back to the start of the tier.");
    const ButtonParts close = Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Rose, "X");
    // Same corner as in the intro dialog, so the close button does not jump between the two.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

// Consequence widgets are the size of the other consequences' badges.
void Badge(Engine::GameObject& root, const std::string& title, Color color) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    // The general widget is added here for both consequences; the attempt badge adds its own
    // LevelRushConsequenceWidget next to it.
    root.AddComponent<KorvaneModules::Consequences::ConsequenceWidget>();
    Panel(*Child(root, "Badge", {0, 0}, {1, 1}), color);
    Label(*Child(root, "Title", {0, 0.7f}, {1, 0.95f}), "Label", title, 40, White);
}

void BuildConsequence(Engine::GameObject& root) {
    Badge(root, "Level Rush", Color(0.35f, 0.3f, 0.75f));
    auto* widget = root.AddComponent<LevelRushConsequenceWidget>();
    auto* message = root.AddComponent<Client::Consequences::ConsequenceLossMessage>();
    // The messages are cut to be joined at {0}: a text for the second place starts in lower case
    // and brings its own exclamation mark, so the first text has neither after the slot. Keep that
    // split when rewording, here and in BuildProgressConsequence.
    message->firstAndOnlyMessage = "You will lose a Level Rush attempt!";
    message->firstOfTwoMessages = "You will lose a Level Rush attempt and {0}";
    message->secondMessage = "a Level Rush attempt!";
    Engine::GameObject* row = Child(root, "Lives", {0.05f, 0.2f}, {0.95f, 0.6f});
    auto* lives = row->AddComponent<LevelRushButtonLives>();
    for (int i = 0; i < 5; ++i) {
        // The row is split into five slots of 0.2 with a margin of 0.02 on both sides: for i = 2,
        // left is 0.4 and the icon spans 0.42 to 0.58.
        const float left = 0.2f * static_cast<float>(i);
        Engine::GameObject* life =
            Child(*row, "Life" + std::to_string(i + 1), {left + 0.02f, 0.1f}, {left + 0.18f, 0.9f});
        Panel(*life, Rose);
        // The order of this list matters: SetLives shows the entries whose index is below the
        // number of attempts, so lost attempts vanish from the right. Five entries also mean that
        // six attempts look the same as five.
        lives->lives.emplace_back(life);
    }
    widget->livesIndicator = lives;
}

// This badge has nothing to count down, so it shows a fixed warning where the attempt badge has
// its row of icons.
void BuildProgressConsequence(Engine::GameObject& root) {
    Badge(root, "Level Rush", Color(0.6f, 0.2f, 0.3f));
    auto* message = root.AddComponent<Client::Consequences::ConsequenceLossMessage>();
    message->firstAndOnlyMessage = "You will lose your Level Rush tier progress!";
    message->firstOfTwoMessages = "You will lose your Level Rush tier progress and {0}";
    message->secondMessage = "your Level Rush tier progress!";
    Label(*Child(root, "Warning", {0.05f, 0.1f}, {0.95f, 0.65f}), "Label", "Tier progress lost", 40, Gold);
}

} // namespace

// Registers the chest template first, then the component types, then the builders, so what a
// builder relies on is known before its path is.
void RegisterLevelRushTemplates() {
    Client::Chest::RegisterChestVisualsTemplate();
    Engine::ComponentTypes::Register<LevelRushProgressView>("LevelRushProgressView");
    Engine::ComponentTypes::Register<LevelRushAnimationConfig>("LevelRushAnimationConfig");
    Engine::ComponentTypes::Register<LevelRushAutoScroll>("LevelRushAutoScroll");
    Engine::ComponentTypes::Register<LevelRushProgressBar>("LevelRushProgressBar");
    Engine::ComponentTypes::Register<LevelRushStageIndicator>("LevelRushStageIndicator");
    Engine::ComponentTypes::Register<LevelRushTier>("LevelRushTier");
    Engine::ComponentTypes::Register<LevelRushRewardButton>("LevelRushRewardButton");
    Engine::ComponentTypes::Register<LevelRushTierTooltip>("LevelRushTierTooltip");
    Engine::ComponentTypes::Register<LevelRushCharacter>("LevelRushCharacter");
    Engine::ComponentTypes::Register<LevelRushCharacterHard>("LevelRushCharacterHard");
    Engine::ComponentTypes::Register<LevelRushCharacterController>("LevelRushCharacterController");
    Engine::ComponentTypes::Register<LevelRushViewLives>("LevelRushViewLives");
    Engine::ComponentTypes::Register<LevelRushButtonLives>("LevelRushButtonLives");
    Engine::ComponentTypes::Register<LevelRushConsequenceWidget>("LevelRushConsequenceWidget");
    Engine::ComponentTypes::Register<LevelRushFeatureButton>("LevelRushFeatureButton");
    Engine::ComponentTypes::Register<LevelRushIntroView>("LevelRushIntroView");
    Engine::ComponentTypes::Register<LevelRushInfoView>("LevelRushInfoView");
    Engine::ComponentTypes::Register<LevelRushInfoButton>("LevelRushInfoButton");
    // A new template needs its path constant, a builder that takes the root by reference, and an
    // entry in this table.
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {ProgressViewPath, &BuildProgressView}, {FeatureButtonPath, &BuildFeatureButton},
        {IntroViewPath, &BuildIntroView},       {InfoViewPath, &BuildInfoView},
        {ConsequencePath, &BuildConsequence},   {ProgressConsequencePath, &BuildProgressConsequence},
    };
    for (const auto& [path, builder] : templates)
        Engine::ObjectTemplates::RegisterIfAbsent(path, builder);
}

} // namespace Client::LevelRush
