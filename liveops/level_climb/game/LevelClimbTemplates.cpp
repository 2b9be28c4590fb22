/*
 * Builds the Level Climb screens in code: a side button, an intro view, a progression view and a
 * completed view, each assembled as a tree of UI objects under a root it is handed. Small helpers
 * make the repeated parts (chests, tooltips, pop-in animations), and the builders wire the
 * resulting objects into the public fields of the view components. The data shown at run time is
 * not known here, so labels start empty or with placeholder text, and parts that depend on state
 * start hidden. Registration at the end names the component types first and then ties each
 * template path to its builder, which runs only when the template is used.
 */
#include "economy/rewards/chest/ChestVisuals.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/canvas_elements/CanvasElements.h"
#include "ui/element_animations/SimpleScaleAnimation.h"
#include "ui/tooltips/SimpleTooltip.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace LC = KorvaneModules::LevelClimb;

namespace Client::LevelClimbClient {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// One colour per lane, so the five climbers tell apart at a glance.
const Color LaneColors[] = {Color(0.95f, 0.75f, 0.2f), Color(0.35f, 0.65f, 0.95f), Color(0.55f, 0.85f, 0.4f),
                            Color(0.9f, 0.45f, 0.6f), Color(0.7f, 0.55f, 0.95f)};
const Color PanelColor(0.12f, 0.2f, 0.36f);
const Color TitleColor(1, 0.93f, 0.6f);

// Scales red, green and blue by 0.7 and keeps alpha, so a translucent colour stays equally
// translucent. For example (0.98, 0.8, 0.25) becomes about (0.69, 0.56, 0.18).
Color Darker(Color c) {
    return Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a);
}

// Pins both anchors to the parent's middle, so size is absolute and position is an offset from the
// centre. Mind the order: size comes before position, and swapping them still compiles.
Engine::GameObject* Centered(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                             Engine::Vector2 position) {
    return Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

// Makes a new controller on each call, so the climbers do not share one. State names come from the
// constants of LevelClimbCharacterAnimation, which keeps the names used to play a state and the
// names defined here the same.
std::shared_ptr<Engine::AnimatorController> CharacterController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "LevelClimbCharacter";
    Engine::AnimatorControllerLayer layer;
    layer.states.push_back(
        {LevelClimbCharacterAnimation::IdleState,
         std::make_shared<Engine::AnimationClip>(LevelClimbCharacterAnimation::IdleState, 1.0f),
         1.0f,
         {}});
    layer.states.push_back(
        {LevelClimbCharacterAnimation::MoveState,
         std::make_shared<Engine::AnimationClip>(LevelClimbCharacterAnimation::MoveState, 0.5f),
         1.0f,
         {}});
    controller->layers.push_back(std::move(layer));
    return controller;
}

// Also a new controller per call, one for each chest. The opening state takes its name from
// ChestAnimator's own constant, so a rename there carries over to here.
std::shared_ptr<Engine::AnimatorController> ChestController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "LevelClimbChest";
    Engine::AnimatorControllerLayer layer;
    // Idle has no clip, so resting in it animates nothing.
    layer.states.push_back({"Idle", nullptr, 1.0f, {}});
    layer.states.push_back(
        {Client::Chest::ChestAnimator::OpenAnimationState,
         std::make_shared<Engine::AnimationClip>(Client::Chest::ChestAnimator::OpenAnimationState, 0.6f),
         1.0f,
         {}});
    controller->layers.push_back(std::move(layer));
    return controller;
}

// A chest of the given colour: closed, a lid over the box; open, the lid lifted off a dark inside.
Client::Chest::ChestAnimator* Chest(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                                    Engine::Vector2 position, Color body) {
    Engine::GameObject* root = Centered(parent, name, size, position);
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(ChestController());
    // The controller is attached first and the animator then switched off, so no state runs on a
    // chest until the animator is enabled.
    animator->SetEnabled(false);
    // All parts are placed by fractions of the chest's rectangle, so the same drawing fits the
    // sizes from 130 to 200 used below. The lid starts at 0.58 while the box ends at 0.6, and that
    // small overlap keeps a seam from showing between them.
    Engine::GameObject* closed = Child(*root, "Closed", {0, 0}, {1, 1});
    Panel(*Child(*closed, "Box", {0.1f, 0.1f}, {0.9f, 0.6f}), body);
    Panel(*Child(*closed, "Lid", {0.06f, 0.58f}, {0.94f, 0.85f}), Darker(body));
    // Added after the box and lid because later siblings draw on top, and the lock has to cover
    // the line where the two meet.
    Panel(*Child(*closed, "Lock", {0.42f, 0.45f}, {0.58f, 0.65f}), Color(0.98f, 0.92f, 0.5f));
    // The opened picture repeats the same box, so switching pictures does not shift the chest. The
    // lid moves up to 0.8 while the box ends at 0.6, which on a 180 unit chest leaves a gap of 36
    // units.
    Engine::GameObject* opened = Child(*root, "Opened", {0, 0}, {1, 1});
    Panel(*Child(*opened, "Box", {0.1f, 0.1f}, {0.9f, 0.6f}), body);
    Panel(*Child(*opened, "Inside", {0.16f, 0.5f}, {0.84f, 0.6f}), Color(0.1f, 0.07f, 0.05f));
    Panel(*Child(*opened, "Lid", {0.06f, 0.8f}, {0.94f, 0.98f}), Darker(body));
    // Only one of the two pictures should be active at a time, and a fresh chest starts closed.
    opened->SetActive(false);
    auto* chest = root->AddComponent<Client::Chest::ChestAnimator>();
    chest->animator = animator;
    chest->closedVisual = closed;
    chest->openedVisual = opened;
    return chest;
}

// A closed tooltip with a content row its owner fills.
Client::Tooltips::SimpleTooltipWidget* Tooltip(Engine::GameObject& parent, const std::string& name,
                                               Engine::Vector2 position) {
    // The root stays active and carries the widget, while everything visible hangs under the
    // pivot. Hiding the pivot therefore hides the tooltip without switching off the component that
    // has to open it.
    Engine::GameObject* root = Centered(parent, name, {360, 160}, position);
    Engine::GameObject* pivot = Child(*root, "Pivot", {0, 0}, {1, 1});
    Panel(*pivot, Color(0.98f, 0.96f, 0.88f));
    Engine::GameObject* content = Child(*pivot, "Content", {0.05f, 0.1f}, {0.95f, 0.9f});
    pivot->SetActive(false);
    auto* tooltip = root->AddComponent<Client::Tooltips::SimpleTooltipWidget>();
    // The same pivot is both the part switched on and off and the part that is scaled, so the
    // background and the content grow and shrink together.
    tooltip->activablePivot = pivot->transform();
    tooltip->scalePivot = pivot->transform();
    tooltip->contentRoot = Engine::UI::RectTransform::Of(content);
    // The curves mirror each other: opening rises from 0 to 1 over 0.2, closing falls from 1 to 0
    // over 0.15, so closing is slightly quicker.
    tooltip->scaleCurveIn = Engine::AnimationCurve::EaseInOut(0, 0, 0.2f, 1);
    tooltip->scaleCurveOut = Engine::AnimationCurve::EaseInOut(0, 1, 0.15f, 0);
    return tooltip;
}

KorvaneModules::KorvaneUI::SimpleScaleAnimation* PopIn(Engine::GameObject& object) {
    auto* animation = object.AddComponent<KorvaneModules::KorvaneUI::SimpleScaleAnimation>();
    animation->toAnimate = object.transform();
    animation->scaleIn = {1, 1, 1};
    animation->scaleOut = {0, 0, 1};
    animation->curveIn = Engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.15f}, {0.3f, 1.0f}});
    animation->curveOut = Engine::AnimationCurve::EaseInOut(0, 1, 0.2f, 0);
    return animation;
}

// ---- Side button: the shared side button with a ring, a rank badge and a countdown.

void BuildFeatureButton(Engine::GameObject& root) {
    // The shared template must be registered before it is looked up by path. Its builder then runs
    // on this very root, so its children and components exist before the Find and GetComponent
    // calls further down rely on them.
    Client::CanvasElements::RegisterFeatureSideButtonTemplate();
    Engine::ObjectTemplates::BuilderOf(Client::CanvasElements::FeatureSideButtonTemplatePath)(root);
    // As large as the column's other buttons, with a frame that takes the tap (the shared
    // template's parts let taps through).
    Engine::UI::RectTransform::Of(&root)->SetSizeDelta({200, 200});
    root.AddComponent<Engine::UI::Image>()->SetColor(PanelColor);
    auto* button = root.AddComponent<LevelClimbFeatureButton>();
    button->button = root.AddComponent<Engine::UI::Button>();
    // The caption ("Join", "Claim") sits inside the frame above the countdown: below it the next
    // button of the column would cover it.
    if (auto* label = root.transform()->Find("Label"))
        Engine::UI::RectTransform::Of(label->gameObject())->SetAnchoredPosition({0, -34});
    // The shared template's "Button" child is the face. If it has no such child, the root itself
    // serves as the face, so the lines below never work on a null object.
    Engine::GameObject* face =
        root.transform()->Find("Button") ? root.transform()->Find("Button")->gameObject() : &root;
    // The shared button's star gives way to the climb's own face.
    if (auto* glyph = face->transform()->Find("Glyph")) Engine::Object::DestroyImmediate(glyph->gameObject());
    Client::CanvasElements::AddFeatureFace(*face, "LevelClimb");
    button->normalStateRoot = face;
    // At 176 units the ring stays inside the 200 unit frame.
    Engine::GameObject* ring = Centered(root, "Ring", {176, 176}, {0, 0});
    auto* ringImage = ring->AddComponent<Engine::UI::Image>();
    ringImage->SetColor(Color(0.98f, 0.8f, 0.2f, 0.9f));
    // A filled image with a radial fill can be drawn as a partial circle, which is what lets the
    // progress bar use this image as a ring.
    ringImage->SetType(Engine::UI::Image::Type::Filled);
    ringImage->SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
    // The ring ignores taps, so it does not get between the player and the frame that takes them.
    ringImage->SetRaycastTarget(false);
    // Moved to the first place among the siblings so the ring draws behind the face and the
    // caption, although it was created after them.
    ring->transform()->SetSiblingIndex(0);
    auto* bar = ring->AddComponent<Client::CanvasElements::RadialProgressBar>();
    bar->image = ringImage;
    Engine::GameObject* rank = Centered(root, "Rank", {64, 64}, {-62, 62});
    Panel(*rank, Color(0.2f, 0.25f, 0.55f));
    button->rankLabel = Label(*rank, "Text", "#", 34, Color(1, 1, 1));
    button->rankTransform = rank->transform();
    // The two positions are the ends of the badge's slide. Shown, it sits near the upper left
    // corner; hidden, it is 42 units nearer the centre on both axes. Keep the shown position equal
    // to the one passed to Centered above.
    button->rankTransformShownPosition = {-62, 62, 0};
    button->rankTransformHiddenPosition = {-20, 20, 0};
    // Overrides the position given at creation, so the badge begins at the hidden end of its
    // slide.
    rank->transform()->SetLocalPosition(button->rankTransformHiddenPosition);
    button->progressBar = bar;
    // These three are looked up, not added: they belong to the shared template, and adding them
    // here would create second copies beside its own.
    button->notifications = root.GetComponent<Client::CanvasElements::FeatureButtonNotifications>();
    button->tokensAnimator = root.GetComponent<Client::CanvasElements::FeatureButtonFlyingTokensAnimator>();
    button->buttonBounceAnimator = root.GetComponent<Client::CanvasElements::FeatureButtonBounceAnimator>();
    // The anchors span the bottom edge, so the zero width means as wide as the button. The strip
    // is 44 high and is raised by 22, half its height, so that it rests on the edge.
    Engine::GameObject* timer = Child(root, "Timer", {0, 0}, {1, 0}, {0, 44}, {0, 22});
    Panel(*timer, Color(0.1f, 0.1f, 0.15f, 0.85f));
    auto* widget = timer->AddComponent<Client::FeatureTimer::FeatureTimerWidget>();
    // Ties the countdown to this feature by its type id, as the widget itself is shared between
    // features.
    widget->featureType.featureType = LC::LevelClimbConstants::FEATURE_TYPE_ID;
    widget->timerText = Label(*timer, "Label", "", 30, Color(1, 1, 1));
    button->featureTimer = widget;
    // Covers the whole button and is created last, so when active it draws over the ring, the rank
    // and the timer. It starts hidden, leaving the normal state showing.
    Engine::GameObject* preview = Child(root, "Preview", {0, 0}, {1, 1});
    Panel(*preview, Color(0.3f, 0.3f, 0.35f, 0.95f));
    button->previewStateRoot = preview;
    button->previewUnlockText = Label(*preview, "UnlockText", "", 24, Color(1, 1, 1));
    preview->SetActive(false);
}

// ---- Intro: the tiers as a row of stages with their first-place chests, and the join button.

void BuildIntroView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<LevelClimbIntroView>();
    Backdrop(root, Color(0.04f, 0.06f, 0.12f, 0.75f));
    Engine::GameObject* frame = Centered(root, "Frame", {1100, 1500}, {0, 0});
    Panel(*frame, PanelColor);
    Label(*Child(*frame, "Header", {0.05f, 0.86f}, {0.95f, 0.97f}), "Title", "Level Climb", 96, TitleColor);
    Label(
        *Child(*frame, "Body", {0.08f, 0.62f}, {0.92f, 0.84f}), "Text",
        "Race four climbers through the levels of your tier. Finish first to win the chest and climb a tier!",
        48, Color(1, 1, 1));
    Engine::GameObject* stagesRow = Child(*frame, "Stages", {0.05f, 0.3f}, {0.95f, 0.58f});
    auto* stages = stagesRow->AddComponent<LevelClimbIntroStages>();
    // The row is its own pivot, so hiding the pivot hides every stage in it.
    stages->stagesPivot = stagesRow;
    const Color tierColors[] = {Color(0.7f, 0.45f, 0.25f), Color(0.75f, 0.78f, 0.82f),
                                Color(0.98f, 0.8f, 0.25f)};
    // Stages are centred at x -320, 0 and 320; at 280 wide that leaves 40 between neighbours. The
    // index counts from 0 for the object name, the colour and the place in the list, while the
    // caption shows index + 1. tierColors needs an entry for each pass.
    for (int index = 0; index < 3; ++index) {
        Engine::GameObject* stageRoot = Centered(*stagesRow, System::Format("Stage_{0}", index), {280, 360},
                                                 {-320.0f + 320.0f * static_cast<float>(index), 0});
        Panel(*stageRoot, Color(0.18f, 0.28f, 0.5f));
        auto* stage = stageRoot->AddComponent<LevelClimbIntroStage>();
        // The highlight is 20 units larger than the stage in both directions, so a rim of 10 shows
        // on every side. It is created before the chest and the caption, so they draw over its
        // tint.
        Engine::GameObject* selected = Centered(*stageRoot, "Selected", {300, 380}, {0, 0});
        Panel(*selected, Color(1, 0.9f, 0.4f, 0.35f));
        selected->SetActive(false);
        stage->selectedVisuals = selected;
        stage->chest = Chest(*stageRoot, "Chest", {180, 180}, {0, 40}, tierColors[index]);
        Label(*Child(*stageRoot, "Tier", {0, 0.02f}, {1, 0.25f}), "Text",
              System::Format("Tier {0}", index + 1), 40, TitleColor);
        stage->rewardTooltip = Tooltip(*stageRoot, "Tooltip", {0, 240});
        stages->stages.push_back(stage);
    }
    const ButtonParts join =
        Button(*frame, "JoinButton", {520, 180}, {0, 0}, 0.14f, Color(0.22f, 0.63f, 0.3f), "Join");
    // The join component sits on the button's own object and holds the clickable part, while the
    // view refers to the component and not to the bare button.
    auto* joinButton = join.pivot->AddComponent<LevelClimbJoinButton>();
    joinButton->button = join.button;
    view->joinButton = joinButton;
    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    // Replaces the placement Button gave it: the button is now anchored to the frame's upper right
    // corner, 40 units in on both axes, and follows that corner if the frame is resized.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

// ---- Progression view: five lanes over one track, a chest per tier and the tier's text.

constexpr float TrackSpawn = -520;
// The track constants are x offsets from the middle of a lane and must keep rising in the order
// spawn, start, end, final. The vehicles, the markers, the finish line and the podium all read
// them, so a change here moves the matching parts together.
constexpr float TrackStart = -400;
constexpr float TrackEnd = 300;
constexpr float TrackFinal = 430;

// Builds one climber's row and fills in the fields of its lane component. The index must be 0 to
// 4, because it picks from LaneColors without a check.
LevelClimbProgressionLane* BuildLane(Engine::GameObject& parent, int index) {
    // Lanes run from top to bottom at y 380, 190, 0, -190 and -380. With rows 180 high the step of
    // 190 leaves 10 between them, and the outermost edges at 470 and -470 fit the 1000 unit area.
    const float y = 380.0f - 190.0f * static_cast<float>(index);
    Engine::GameObject* row = Centered(parent, System::Format("Lane{0}", index + 1), {1160, 180}, {0, y});
    Panel(*Child(*row, "Road", {0.02f, 0.3f}, {0.98f, 0.42f}), Color(0.3f, 0.26f, 0.2f));
    auto* lane = row->AddComponent<LevelClimbProgressionLane>();
    const Color color = LaneColors[index];

    // The vehicle starts at the spawn point. Its left edge is then at -565, still inside the row,
    // whose edge is at -580.
    Engine::GameObject* vehicle = Centered(*row, "Vehicle", {90, 110}, {TrackSpawn, 10});
    Panel(*vehicle, color);
    // Lane index 0 is the player's own and reads "ME"; the others show their lane number, 2 to 5,
    // which is not their rank.
    Label(*Child(*vehicle, "Face", {0, 0.5f}, {1, 1}), "Text", index == 0 ? "ME" : std::to_string(index + 1),
          34, Color(0.1f, 0.1f, 0.15f));
    auto* animator = vehicle->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(CharacterController());
    auto* character = vehicle->AddComponent<LevelClimbCharacterAnimation>();
    character->animator = animator;
    lane->characterAnimation = character;
    lane->vehicle = vehicle->transform();
    // The particles and the progress counter are children of the vehicle, so they travel with it.
    // The offset of -60 puts the particles past the vehicle's left side, behind it as it moves
    // right.
    Engine::GameObject* particles = Centered(*vehicle, "Particles", {20, 20}, {-60, -40});
    Panel(*particles, Darker(color));
    lane->vehicleParticles = particles;

    Engine::GameObject* indicator = Centered(*vehicle, "Progress", {70, 44}, {0, -80});
    Panel(*indicator, Color(0.08f, 0.08f, 0.12f, 0.85f));
    auto* progress = indicator->AddComponent<LevelClimbProgressionIndicator>();
    progress->label = Label(*indicator, "Text", "0", 30, Color(1, 1, 1));
    // The counter's root is also the object to hide, so its background and number go together.
    progress->visibilityRoot = indicator;
    lane->progressionIndicator = progress;

    // The nameplate hangs on the row and not on the vehicle, so moving the vehicle does not carry
    // it along.
    Engine::GameObject* nameplate = Centered(*row, "Nameplate", {300, 56}, {-410, 68});
    Panel(*nameplate, Color(0.08f, 0.1f, 0.2f, 0.8f));
    lane->nameplate = nameplate;
    lane->playerNameLabel = Label(*nameplate, "Name", "", 34, color);
    Engine::GameObject* team = Centered(*nameplate, "Team", {300, 30}, {0, -40});
    lane->teamNameLabel = team->AddComponent<Engine::UI::Text>();
    // The team line takes no part in the layout until it is switched on, so a climber without a
    // team shows just the name.
    team->SetActive(false);

    Engine::GameObject* rankRoot = Centered(*row, "Rank", {96, 96}, {520, 10});
    auto* rank = rankRoot->AddComponent<LevelClimbRankIndicator>();
    // Five badges share one spot, one per possible place. They are stored in order, so the badge
    // for a place is at index place - 1: third place is at index 2. The first three get gold,
    // silver and bronze tones, and places 4 and 5 share one colour.
    for (int place = 1; place <= 5; ++place) {
        Engine::GameObject* badge = Centered(*rankRoot, System::Format("Place{0}", place), {96, 96}, {0, 0});
        Panel(*badge, place == 1   ? Color(0.98f, 0.8f, 0.2f)
                      : place == 2 ? Color(0.8f, 0.82f, 0.86f)
                      : place == 3 ? Color(0.8f, 0.5f, 0.3f)
                                   : Color(0.3f, 0.35f, 0.5f));
        Label(*badge, "Text", System::Format("#{0}", place), 40, Color(0.1f, 0.1f, 0.15f));
        rank->positionIndicators.push_back(badge);
    }
    rank->animation = PopIn(*rankRoot);
    rank->tooltipButton = rankRoot->AddComponent<Engine::UI::Button>();
    lane->rankIndicator = rank;

    // The reward takes the same position as the rank badge and is created later, so it draws over
    // the badge when both are visible.
    Engine::GameObject* rewardRoot = Centered(*row, "Reward", {150, 150}, {520, 10});
    auto* reward = rewardRoot->AddComponent<LevelClimbProgressionLaneReward>();
    // The presents, their captions and the claim button all go under this child, so one switch
    // hides them while the component on the parent stays active.
    Engine::GameObject* visible = Child(*rewardRoot, "Visible", {0, 0}, {1, 1});
    reward->visibilityRoot = visible;
    const Color presentColors[] = {Color(0.98f, 0.8f, 0.2f), Color(0.75f, 0.78f, 0.82f),
                                   Color(0.8f, 0.5f, 0.3f)};
    // Each pass adds one entry to each of the three lists, so index place - 1 means the same place
    // in all of them. Keep the three additions together, and keep presentColors as long as the
    // loop.
    for (int place = 1; place <= 3; ++place) {
        Engine::GameObject* present = Child(*visible, System::Format("Present{0}", place), {0, 0}, {1, 1});
        reward->chestAnimators.push_back(
            Chest(*present, "Chest", {130, 130}, {0, 0}, presentColors[place - 1]));
        reward->presentImages.push_back(present);
        Engine::GameObject* rankImage =
            Centered(*visible, System::Format("RankImage{0}", place), {60, 40}, {0, -84});
        Label(*rankImage, "Text", System::Format("#{0}", place), 30, TitleColor);
        reward->rankImages.push_back(rankImage);
    }
    // The glow sits beside the visible part, not under it, so it is switched separately. At 170
    // units it shows 10 around the 150 unit reward, and the first sibling place puts it behind the
    // presents.
    Engine::GameObject* sparkle = Centered(*rewardRoot, "Particles", {170, 170}, {0, 0});
    Panel(*sparkle, Color(1, 0.95f, 0.5f, 0.25f));
    sparkle->transform()->SetSiblingIndex(0);
    reward->particlesRoot = sparkle;
    reward->animation = PopIn(*rewardRoot);
    const ButtonParts claim =
        Button(*visible, "ClaimButton", {150, 60}, {0, 0}, 0.0f, Color(0.22f, 0.63f, 0.3f), "Claim");
    lane->claimButton = claim.button;
    lane->laneReward = reward;

    // The pair of zeros is the size and the second pair the position: these are bare points, at
    // (360, 110) while racing and (300, 130) when complete, between which the tooltip can be
    // placed.
    Engine::GameObject* inProgress = Centered(*row, "InProgressPivot", {0, 0}, {360, 110});
    Engine::GameObject* complete = Centered(*row, "CompletePivot", {0, 0}, {300, 130});
    lane->inProgressTooltipPivot = inProgress->transform();
    lane->completeTooltipPivot = complete->transform();
    // Created under the in-progress point with no offset, so it starts at that point.
    auto* tooltip = Tooltip(*inProgress, "Tooltip", {0, 0});
    lane->rewardTooltip = tooltip;
    // The caption is added to the tooltip's pivot, next to the content row and not in it. It opens
    // and closes with the tooltip, yet stays in place when the owner refills the row.
    lane->tooltipText = Label(*Child(*tooltip->activablePivot->gameObject(), "Caption", {0, 0.7f}, {1, 1}),
                              "Text", "", 26, Color(0.15f, 0.1f, 0.05f));
    return lane;
}

void BuildProgressView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<LevelClimbProgressionView>();
    // Added with its default values; nothing here adjusts the timings.
    view->animationConfig = root.AddComponent<LevelClimbProgressionViewAnimationConfig>();
    Backdrop(root, Color(0.05f, 0.08f, 0.16f, 0.92f));
    Engine::GameObject* frame = Centered(root, "Frame", {1220, 1900}, {0, -40});
    Panel(*frame, PanelColor);
    Label(*Child(*frame, "Header", {0.05f, 0.92f}, {0.95f, 0.99f}), "Title", "Level Climb", 88, TitleColor);
    // The text is kept as a pattern: {0} stands for a level count that is not known while the
    // template is being built.
    view->tierDescription = Label(*Child(*frame, "TierDescription", {0.05f, 0.86f}, {0.95f, 0.92f}), "Text",
                                  "Win {0} levels to reach the top", 44, Color(1, 1, 1));

    // The single-chest and three-chest headers occupy the same rectangle, so only one of them
    // should be active. The single one is the starting state, and the other is hidden once it has
    // been filled.
    Engine::GameObject* single = Centered(*frame, "OneStage", {1160, 220}, {0, 620});
    view->image1Stage = single;
    view->chestAnimator = Chest(*single, "TierChest", {200, 200}, {0, 0}, Color(0.98f, 0.8f, 0.25f));
    view->chestTooltip = Tooltip(*single, "TierChestTooltip", {0, -160});
    Engine::GameObject* several = Centered(*frame, "ThreeStages", {1160, 220}, {0, 620});
    view->image3Stages = several;
    const Color tierColors[] = {Color(0.7f, 0.45f, 0.25f), Color(0.75f, 0.78f, 0.82f),
                                Color(0.98f, 0.8f, 0.25f)};
    for (int index = 0; index < 3; ++index) {
        // The chests are centred at -360, 0 and 360. The step equals the tooltip width of 360, so
        // neighbouring tooltips meet edge to edge without overlapping.
        const float x = -360.0f + 360.0f * static_cast<float>(index);
        view->stageChests.push_back(
            Chest(*several, System::Format("StageChest{0}", index), {170, 170}, {x, 0}, tierColors[index]));
        view->stageChestTooltips.push_back(
            Tooltip(*several, System::Format("StageChestTooltip{0}", index), {x, -150}));
    }
    several->SetActive(false);

    Engine::GameObject* lanes = Centered(*frame, "Lanes", {1160, 1000}, {0, -60});
    // The track is centred in the same parent as the rows, so x on a marker and x on a vehicle are
    // measured from the same middle and can be compared directly.
    Engine::GameObject* track = Centered(*lanes, "Track", {1160, 0}, {0, 0});
    const auto marker = [&](const char* name, float x) {
        Engine::GameObject* point = Centered(*track, name, {0, 0}, {x, 0});
        // Writes the same x as the local position, so the marker's transform gives the track value
        // itself.
        point->transform()->SetLocalPosition({x, 0, 0});
        return point->transform();
    };
    view->playerSpawnPosition = marker("Spawn", TrackSpawn);
    view->playerStartPosition = marker("Start", TrackStart);
    view->playerEndPosition = marker("End", TrackEnd);
    view->playerFinalPosition = marker("Final", TrackFinal);
    // The finish line and podium are created before the lanes, so the vehicles and badges draw
    // over them.
    Panel(*Centered(*lanes, "FinishLine", {12, 980}, {TrackEnd, 0}), Color(1, 1, 1, 0.8f));
    Panel(*Centered(*lanes, "Podium", {120, 980}, {TrackFinal, 0}), Color(0.98f, 0.85f, 0.3f, 0.25f));
    LevelClimbProgressionLane* built[5];
    for (int index = 0; index < 5; ++index)
        built[index] = BuildLane(*lanes, index);
    // lane1 is the top row, the one marked "ME", and the rest follow downwards.
    view->lane1 = built[0];
    view->lane2 = built[1];
    view->lane3 = built[2];
    view->lane4 = built[3];
    view->lane5 = built[4];
    auto* nameplates = lanes->AddComponent<LevelClimbNameplateAnimator>();
    // Uses the end marker as the limiter, so this has to come after the markers are created.
    nameplates->limiter = view->playerEndPosition;
    nameplates->followDistance = 0;

    const ButtonParts close =
        Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-30, -30});
    view->closeButton = close.button;
}

// ---- Completed view: a banner per winning place, one for the rest, and the next race or its end.

void BuildCompletedView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<LevelClimbCompletedView>();
    Backdrop(root, Color(0.04f, 0.06f, 0.12f, 0.8f));
    Engine::GameObject* frame = Centered(root, "Frame", {1000, 1200}, {0, 0});
    Panel(*frame, PanelColor);
    Label(*Child(*frame, "Header", {0.05f, 0.84f}, {0.95f, 0.97f}), "Title", "Climb Over", 88, TitleColor);
    const char* banners[] = {"You won 1st place!", "You won 2nd place!", "You won 3rd place!",
                             "Better luck next time"};
    const Color bannerColors[] = {Color(0.98f, 0.8f, 0.2f), Color(0.78f, 0.8f, 0.85f),
                                  Color(0.8f, 0.5f, 0.3f), Color(0.4f, 0.45f, 0.6f)};
    // The four banners share one rectangle and all start hidden, so showing a result means
    // switching on exactly one. Indices 0 to 2 are places 1 to 3, and index 3 is the banner for
    // everyone below. Both arrays must have an entry for each pass.
    for (int index = 0; index < 4; ++index) {
        Engine::GameObject* banner =
            Child(*frame, System::Format("Position{0}", index + 1), {0.08f, 0.52f}, {0.92f, 0.78f});
        Panel(*banner, bannerColors[index]);
        Label(*banner, "Text", banners[index], 64, Color(0.1f, 0.1f, 0.15f));
        banner->SetActive(false);
        view->positionPivots.push_back(banner);
    }
    view->rewardLabel =
        Label(*Child(*frame, "Reward", {0.08f, 0.4f}, {0.92f, 0.5f}), "Text", "", 56, Color(1, 0.92f, 0.6f));
    // Hidden while empty, so a result without a reward shows no blank line.
    view->rewardLabel->gameObject()->SetActive(false);
    // The two closing messages share one rectangle and exclude each other. The template starts
    // with the new race message shown and the race over message hidden.
    Engine::GameObject* newRace = Child(*frame, "NewRace", {0.08f, 0.24f}, {0.92f, 0.38f});
    Label(*newRace, "Text", "A new race is waiting!", 52, Color(0.6f, 1, 0.6f));
    view->newRacePivots.push_back(newRace);
    Engine::GameObject* raceOver = Child(*frame, "RaceOver", {0.08f, 0.24f}, {0.92f, 0.38f});
    Label(*raceOver, "Text", "The climb is over for now.", 52, Color(1, 0.8f, 0.75f));
    raceOver->SetActive(false);
    view->raceOverPivots.push_back(raceOver);
    const ButtonParts close =
        Button(*frame, "CloseButton", {420, 150}, {0, 0}, 0.12f, Color(0.22f, 0.63f, 0.3f), "OK");
    view->closeButton = close.button;
}

} // namespace

// Makes the component types known by name and the four templates known by path. Call it before any
// of these templates is requested; it builds no objects itself.
void RegisterLevelClimbTemplates() {
    Engine::ComponentTypes::Register<LevelClimbFeatureButton>("LevelClimbFeatureButton");
    Engine::ComponentTypes::Register<LevelClimbIntroView>("LevelClimbIntroView");
    Engine::ComponentTypes::Register<LevelClimbJoinButton>("LevelClimbJoinButton");
    Engine::ComponentTypes::Register<LevelClimbIntroStages>("LevelClimbIntroStages");
    Engine::ComponentTypes::Register<LevelClimbIntroStage>("LevelClimbIntroStage");
    Engine::ComponentTypes::Register<LevelClimbProgressionView>("LevelClimbProgressionView");
    Engine::ComponentTypes::Register<LevelClimbProgressionViewAnimationConfig>(
        "LevelClimbProgressionViewAnimationConfig");
    Engine::ComponentTypes::Register<LevelClimbProgressionLane>("LevelClimbProgressionLane");
    Engine::ComponentTypes::Register<LevelClimbProgressionLaneReward>("LevelClimbProgressionLaneReward");
    Engine::ComponentTypes::Register<LevelClimbRankIndicator>("LevelClimbRankIndicator");
    Engine::ComponentTypes::Register<LevelClimbProgressionIndicator>("LevelClimbProgressionIndicator");
    Engine::ComponentTypes::Register<LevelClimbCharacterAnimation>("LevelClimbCharacterAnimation");
    Engine::ComponentTypes::Register<LevelClimbNameplateAnimator>("LevelClimbNameplateAnimator");
    Engine::ComponentTypes::Register<LevelClimbCompletedView>("LevelClimbCompletedView");
    // A template already registered under the same path is kept, so a repeated call does not
    // replace it, and a different builder registered earlier takes precedence over the one here.
    Engine::ObjectTemplates::RegisterIfAbsent(FeatureButtonTemplate, &BuildFeatureButton);
    Engine::ObjectTemplates::RegisterIfAbsent(IntroViewTemplate, &BuildIntroView);
    Engine::ObjectTemplates::RegisterIfAbsent(ProgressViewTemplate, &BuildProgressView);
    Engine::ObjectTemplates::RegisterIfAbsent(CompletedViewTemplate, &BuildCompletedView);
}

} // namespace Client::LevelClimbClient
