/*
 * Creates the feature's views and builds the templates some of them come from. The facade fetches
 * the current asset model for each request and passes the call on; the model finds a template by
 * its sub-path and instantiates it for the wanted component. The second half holds builder
 * functions, which assemble an object tree in code and link its parts to the fields of the
 * components on the root. The registration function at the end ties component and template names
 * to these types and builders, and it has to run before the names can be resolved.
 */
#include "liveops/battle_royale/game/BattleRoyaleAssets.h"

#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/game/BattleRoyaleLobbyView.h"
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"
#include "liveops/battle_royale/game/BattleRoyaleRewardView.h"
#include "liveops/battle_royale/game/BattleRoyaleSideButton.h"
#include "liveops/battle_royale/game/BattleRoyaleViewTexts.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/InstantiateComponent.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/canvas_elements/CanvasElements.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <string>

namespace PF = FeaturesCommon::ProgressionFeature;

namespace Client::BattleRoyale {

void BattleRoyaleCounter::UpdateVisuals(const BattleRoyaleCounterData& data) {
    // A counter without a linked text ignores the update; the wording itself comes from
    // BattleRoyaleCounterText.
    if (auto* text = counterText.get()) text->SetText(BattleRoyaleCounterText(data));
}

// ---- the asset model ------------------------------------------------------------------------------------

PF::ProgressionFeatureInfoView* BattleRoyaleAssetModelBase::CreateBattleRoyaleInfoView() {
    // Asks for the framework's view type and not for BattleRoyaleInfoView, so callers depend only
    // on the framework's part.
    return Engine::InstantiateComponent<PF::ProgressionFeatureInfoView>(
        GetAsset(BattleRoyaleAssetPaths::InfoView));
}
Fibers::Routine BattleRoyaleAssetModelBase::CreateBattleRoyaleInfoViewAsync(
    AssetResult<PF::ProgressionFeatureInfoView> result) {
    // The component type is deduced from the result holder, so only the path is named here. The
    // holder is moved into the call, and the caller reads the view from its own copy of the shared
    // pointer.
    return InstantiateComponentAsync(BattleRoyaleAssetPaths::InfoView, std::move(result));
}
PF::ProgressionFeatureIntroView* BattleRoyaleAssetModelBase::CreateBattleRoyaleIntroView() {
    return Engine::InstantiateComponent<PF::ProgressionFeatureIntroView>(
        GetAsset(BattleRoyaleAssetPaths::IntroView));
}
Fibers::Routine BattleRoyaleAssetModelBase::CreateBattleRoyaleIntroViewAsync(
    AssetResult<PF::ProgressionFeatureIntroView> result) {
    return InstantiateComponentAsync(BattleRoyaleAssetPaths::IntroView, std::move(result));
}
IBattleRoyaleMainView* BattleRoyaleAssetModelBase::CreateBattleRoyaleMainView() {
    // Looks the component up by its interface, which keeps the concrete main view out of the
    // model's signature.
    return Engine::InstantiateComponent<IBattleRoyaleMainView>(GetAsset(BattleRoyaleAssetPaths::MainView));
}
Fibers::Routine
BattleRoyaleAssetModelBase::CreateBattleRoyaleMainViewAsync(AssetResult<IBattleRoyaleMainView> result) {
    return InstantiateComponentAsync(BattleRoyaleAssetPaths::MainView, std::move(result));
}
BattleRoyaleRewardView* BattleRoyaleAssetModelBase::CreateBattleRoyaleRewardView() {
    return Engine::InstantiateComponent<BattleRoyaleRewardView>(GetAsset(BattleRoyaleAssetPaths::RewardView));
}
Fibers::Routine
BattleRoyaleAssetModelBase::CreateBattleRoyaleRewardViewAsync(AssetResult<BattleRoyaleRewardView> result) {
    return InstantiateComponentAsync(BattleRoyaleAssetPaths::RewardView, std::move(result));
}
BattleRoyaleLobbyView* BattleRoyaleAssetModelBase::CreateBattleRoyaleLobbyView() {
    return Engine::InstantiateComponent<BattleRoyaleLobbyView>(GetAsset(BattleRoyaleAssetPaths::LobbyView));
}
Fibers::Routine
BattleRoyaleAssetModelBase::CreateBattleRoyaleLobbyViewAsync(AssetResult<BattleRoyaleLobbyView> result) {
    return InstantiateComponentAsync(BattleRoyaleAssetPaths::LobbyView, std::move(result));
}
BattleRoyaleProgressionFeatureButton* BattleRoyaleAssetModelBase::CreateBattleRoyaleFeatureButton() {
    return Engine::InstantiateComponent<BattleRoyaleProgressionFeatureButton>(
        GetAsset(BattleRoyaleAssetPaths::FeatureButton));
}
Fibers::Routine BattleRoyaleAssetModelBase::CreateBattleRoyaleFeatureButtonAsync(
    AssetResult<BattleRoyaleProgressionFeatureButton> result) {
    return InstantiateComponentAsync(BattleRoyaleAssetPaths::FeatureButton, std::move(result));
}
BattleRoyaleConsequenceWidget* BattleRoyaleAssetModelBase::CreateBattleRoyaleConsequenceWidget() {
    return Engine::InstantiateComponent<BattleRoyaleConsequenceWidget>(
        GetAsset(BattleRoyaleAssetPaths::ConsequenceWidget));
}
Fibers::Routine BattleRoyaleAssetModelBase::CreateBattleRoyaleConsequenceWidgetAsync(
    AssetResult<BattleRoyaleConsequenceWidget> result) {
    return InstantiateComponentAsync(BattleRoyaleAssetPaths::ConsequenceWidget, std::move(result));
}

// ---- the facade -----------------------------------------------------------------------------------------

std::shared_ptr<IBattleRoyaleAssetModel> BattleRoyaleProgressionFeatureAssets::Model() {
    // Asks again on each call and keeps nothing, so a model is never held here across a change of
    // bundle. A missing assets_ and a missing model both end as null.
    return assets_ ? assets_->GetAssetModel() : nullptr;
}

PF::IProgressionFeatureIntroView* BattleRoyaleProgressionFeatureAssets::CreateIntroView() {
    // The local shared pointer keeps the model alive until the view is created, even if the
    // bundle's owner lets go of it meanwhile. The other creators below follow the same pattern: no
    // model, no view.
    auto model = Model();
    return model ? model->CreateBattleRoyaleIntroView() : nullptr;
}
PF::IProgressionFeatureInfoView* BattleRoyaleProgressionFeatureAssets::CreateInfoView() {
    auto model = Model();
    return model ? model->CreateBattleRoyaleInfoView() : nullptr;
}
PF::ProgressionFeatureButton* BattleRoyaleProgressionFeatureAssets::CreateFeatureButton() {
    auto model = Model();
    return model ? model->CreateBattleRoyaleFeatureButton() : nullptr;
}
IBattleRoyaleMainView* BattleRoyaleProgressionFeatureAssets::CreateMainView() {
    auto model = Model();
    return model ? model->CreateBattleRoyaleMainView() : nullptr;
}
BattleRoyaleRewardView* BattleRoyaleProgressionFeatureAssets::CreateRewardView() {
    auto model = Model();
    return model ? model->CreateBattleRoyaleRewardView() : nullptr;
}
BattleRoyaleLobbyView* BattleRoyaleProgressionFeatureAssets::CreateLobbyView() {
    auto model = Model();
    return model ? model->CreateBattleRoyaleLobbyView() : nullptr;
}
BattleRoyaleConsequenceWidget* BattleRoyaleProgressionFeatureAssets::CreateConsequenceWidget() {
    auto model = Model();
    return model ? model->CreateBattleRoyaleConsequenceWidget() : nullptr;
}

// ---- the bundle's templates -------------------------------------------------------------------------------

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// The palette is shared by the builders below: Sea, for instance, colours both the feature button
// and the dialog frame, so a change here shows in several templates.
const Color Sea(0.06f, 0.2f, 0.38f, 0.96f);
const Color Deep(0.12f, 0.32f, 0.55f);
const Color Lava(0.85f, 0.42f, 0.18f);
const Color Sand(1, 0.93f, 0.6f);
const Color Grass(0.3f, 0.7f, 0.35f);
const Color Rose(0.92f, 0.35f, 0.45f);
const Color White(1, 1, 1);

// Builds two sibling states under one root, Normal and Preview, and hands both roots to the button
// component so that it can switch between them.
void BuildFeatureButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<BattleRoyaleProgressionFeatureButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(Sea);
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    // Anchored from corner to corner, so it follows the root's size, as the preview does.
    Engine::GameObject* normal = Child(root, "Normal", {0, 0}, {1, 1});
    sideButton->normalStateRoot = normal;
    sideButton->radialProgressBar = Client::CanvasElements::AddProgressRing(*normal, Lava);
    // Leaves a margin of 0.18 on each side, 36 of the root's 200 units, so the face covers 128
    // units and the progress ring can show around it.
    Engine::GameObject* face = Child(*normal, "Face", {0.18f, 0.18f}, {0.82f, 0.82f});
    Panel(*face, Deep);
    Client::CanvasElements::AddFeatureFace(*face, "BattleRoyale");

    Engine::GameObject* preview = Child(root, "Preview", {0, 0}, {1, 1});
    Panel(*preview, Color(0.3f, 0.3f, 0.35f, 0.95f));
    sideButton->previewStateRoot = preview;
    sideButton->previewUnlockText = Label(*preview, "UnlockText", "", 24, White);
    // Both states exist from the start; hiding the preview makes a fresh button show its normal
    // state.
    preview->SetActive(false);
}

// The common shell of the intro and info views: canvas, backdrop, frame and title banner. It
// returns the frame, on which callers place their rows in fractions of its size. The banner starts
// at 0.82 of the height, 943 of 1150 units, so rows have to end below that; the highest ones here
// end at 0.78.
Engine::GameObject* Dialog(Engine::GameObject& root, const std::string& title) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // The backdrop takes the taps beside the dialog: none reaches the screen below.
    Backdrop(root, Color(0.03f, 0.08f, 0.16f, 0.8f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1150});
    Panel(*frame, Sea);
    Engine::GameObject* banner = Child(*frame, "Banner", {0.05f, 0.82f}, {0.95f, 0.95f});
    Panel(*banner, Lava);
    Label(*banner, "Title", title, 84, Sand);
    return frame;
}

// Adds a row between two fractions of the frame's height, measured from the bottom. With 0.58 and
// 0.78 in a frame 1150 high, the row is 230 units high; its width is 0.84 of the frame, 840 units.
// The returned text lets the caller link the label to a component; rows with fixed wording can
// ignore it.
Engine::UI::Text* Line(Engine::GameObject& frame, const std::string& name, float bottom, float top,
                       const std::string& text, int size = 50) {
    return Label(*Child(frame, name, {0.08f, bottom}, {0.92f, top}), "Text", text, size, White);
}

void AddCloseButton(Engine::GameObject& frame, Engine::Ref<Engine::UI::Button>& target) {
    const ButtonParts close = Button(frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Rose, "X");
    // Has to follow the creation, since it replaces the placement the button was given there: the
    // anchor becomes the frame's top right corner, moved 40 units inwards on both axes.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    // Writes the button straight into the view's field, so the caller has nothing left to link.
    target = close.button;
}

// The intro: the run's length, then Play, or a note while the cool-down after a failed run lasts.
void BuildIntroView(Engine::GameObject& root) {
    // Two components share the root: the view gets the buttons, the widget gets the text and the
    // pivots that depend on the cool-down.
    auto* view = root.AddComponent<BattleRoyaleIntroView>();
    auto* texts = root.AddComponent<BattleRoyaleIntroViewWidget>();
    Engine::GameObject* frame = Dialog(root, "Last One Standing");
    // The {0} is the placeholder for the number of levels; a changed wording has to keep it, or
    // the number has nowhere to go.
    texts->startText = Line(*frame, "StartText", 0.58f, 0.78f, "Win {0} levels in a row!", 60);
    Line(*frame, "Rules", 0.36f, 0.56f,
         "Every won level knocks players out of the field. Lose once and your run is over. "
         "The last ones standing share the pot.");
    const ButtonParts play = Button(*frame, "PlayButton", {480, 170}, {0, 0}, 0.16f, Grass, "Play");
    view->playButton = play.button;
    // The play button and the cool-down note go into opposite lists, so the widget can show one in
    // place of the other.
    texts->canActivatePivots.emplace_back(play.pivot);
    Engine::GameObject* cooldown = Child(*frame, "Cooldown", {0.08f, 0.08f}, {0.92f, 0.26f});
    Label(*cooldown, "Text", "Take a breath: the next run opens soon.", 50, Sand);
    // Hidden at first; otherwise a fresh intro would show the note even when no cool-down is
    // running.
    cooldown->SetActive(false);
    texts->hasCooldownPivots.emplace_back(cooldown);
    AddCloseButton(*frame, view->closeButton);
}

// Three rows of equal height, 0.18 of the frame, with a gap of 0.02 between them. Each has a {0}
// of its own with a different meaning: the players at the start, the coins shared and the levels
// to win. The texts are linked by field, so swapping two fields would put a number into the wrong
// sentence.
void BuildInfoView(Engine::GameObject& root) {
    auto* view = root.AddComponent<BattleRoyaleInfoView>();
    auto* texts = root.AddComponent<BattleRoyaleInfoViewWidget>();
    Engine::GameObject* frame = Dialog(root, "How it works");
    texts->startText = Line(*frame, "StartText", 0.6f, 0.78f, "{0} players start the run.");
    texts->endText = Line(*frame, "EndText", 0.4f, 0.58f, "The survivors share {0} coins.");
    texts->bottomText = Line(*frame, "BottomText", 0.2f, 0.38f, "Win {0} levels in a row without a loss.");
    AddCloseButton(*frame, view->closeButton);
}

// The size of the other consequences' badges; the levels won so far out of the run's length.
void BuildConsequenceWidget(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    // The framework's component sits on the same root as the battle royale's own, so one object
    // serves both the general consequence code and this feature's counter.
    root.AddComponent<KorvaneModules::Consequences::ConsequenceWidget>();
    auto* widget = root.AddComponent<BattleRoyaleConsequenceWidget>();
    auto* message = root.AddComponent<Client::Consequences::ConsequenceLossMessage>();
    // Wordings for a loss that stands alone and for one of two. The first of two leaves {0} for
    // the other loss; the second is a lower-case fragment, so that it can end a sentence such as
    // "You will lose ... and your Last One Standing run!".
    message->firstAndOnlyMessage = "You will lose your Last One Standing run!";
    message->firstOfTwoMessages = "You will lose your Last One Standing run and {0}";
    message->secondMessage = "your Last One Standing run!";
    Panel(*Child(root, "Badge", {0, 0}, {1, 1}), Lava);
    Label(*Child(root, "Title", {0, 0.7f}, {1, 0.95f}), "Label", "Last One Standing", 40, Sand);
    Engine::GameObject* counterRoot = Child(root, "Levels", {0.1f, 0.2f}, {0.9f, 0.6f});
    Panel(*counterRoot, Deep);
    auto* counter = counterRoot->AddComponent<BattleRoyaleCounter>();
    // The text shown until the first UpdateVisuals call replaces it.
    counter->counterText = Label(*counterRoot, "CounterText", "0/0", 70, White);
    // Without this link the widget's UpdateVisuals finds no counter and does nothing.
    widget->progressCounter = counter;
}

// The app templates that the bundle's assets name.
constexpr const char* IntroViewTemplate = "BattleRoyale/Views/BattleRoyaleIntroView";
constexpr const char* InfoViewTemplate = "BattleRoyale/Views/BattleRoyaleInfoView";
constexpr const char* FeatureButtonTemplate = "BattleRoyale/Widgets/BattleRoyaleFeatureButton";
constexpr const char* ConsequenceWidgetTemplate = "BattleRoyale/Widgets/BattleRoyaleConsequenceWidget";

} // namespace

// A new widget in a builder needs an entry here too: its component type under its name and, if it
// is a root of its own, its builder under a template name.
void RegisterBattleRoyaleBundleTemplates() {
    RegisterBattleRoyaleTemplates();
    // In each of these seven registrations the string is the class name itself, so renaming a
    // class means deciding whether the registered name changes with it.
    Engine::ComponentTypes::Register<BattleRoyaleCounter>("BattleRoyaleCounter");
    Engine::ComponentTypes::Register<BattleRoyaleConsequenceWidget>("BattleRoyaleConsequenceWidget");
    Engine::ComponentTypes::Register<BattleRoyaleIntroView>("BattleRoyaleIntroView");
    Engine::ComponentTypes::Register<BattleRoyaleInfoView>("BattleRoyaleInfoView");
    Engine::ComponentTypes::Register<BattleRoyaleIntroViewWidget>("BattleRoyaleIntroViewWidget");
    Engine::ComponentTypes::Register<BattleRoyaleInfoViewWidget>("BattleRoyaleInfoViewWidget");
    Engine::ComponentTypes::Register<BattleRoyaleProgressionFeatureButton>(
        "BattleRoyaleProgressionFeatureButton");
    // Only intro, info, feature button and consequence widget have builders in this source; the
    // main, reward and lobby views are not registered by these four lines.
    Engine::ObjectTemplates::RegisterIfAbsent(IntroViewTemplate, &BuildIntroView);
    Engine::ObjectTemplates::RegisterIfAbsent(InfoViewTemplate, &BuildInfoView);
    Engine::ObjectTemplates::RegisterIfAbsent(FeatureButtonTemplate, &BuildFeatureButton);
    Engine::ObjectTemplates::RegisterIfAbsent(ConsequenceWidgetTemplate, &BuildConsequenceWidget);
}

} // namespace Client::BattleRoyale
