/*
 * Builds the feature's view templates in code and registers them under the paths that the asset
 * bundle uses. Each builder receives an empty root object, adds the component and its child
 * objects, and stores references to them in the component's public settings, which the view
 * classes later rely on. Shared frames and buttons come from the kit; what is specific to energy
 * is added here. Registration ties component names and template paths to these types and
 * functions.
 */
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "liveops/template_features/TemplateFeatureViewTemplates.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/canvas_elements/CanvasElements.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::TemplateMiniGameFeature {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

namespace TF = Client::TemplateFeatures;

// Used by Look() for the views and passed directly to the side button, so one edit recolours them
// all.
const Color FrameColor(0.55f, 0.3f, 0.65f);

TF::TemplateLook Look() {
    return {FrameColor, "Mini-Game"};
}

void BuildIntroView(Engine::GameObject& root) {
    TF::BuildIntroView<TemplateMiniGameFeatureIntroView>(root, Look(),
                                                         "Win levels to earn energy, then spend it here.");
}

// The frame is built first, because the counter, spend button, message and close button are all
// attached to the parts it returns.
void BuildMainView(Engine::GameObject& root) {
    TF::BeginViewCanvas(root);
    auto* view = root.AddComponent<TemplateMiniGameFeatureMainView>();
    const TF::MainViewParts parts =
        TF::BuildMainViewFrame(root, Look(), "Energy", Color(0.1f, 0.22f, 0.4f), "Energy");
    view->energyText = parts.count;
    // Sits on the counter and leaves collectPosition unset, so energy tokens fly to the counter's
    // own transform.
    auto* target = parts.counter->AddComponent<TemplateMiniGameFeatureRewardTarget>();
    // Must equal the id of the flying item, as SupportsId compares the whole string.
    target->itemId = EnergyItem;
    const ButtonParts spend = Button(*parts.frame, "SpendEnergyButton", {520, 170}, {0, 0}, 0.14f,
                                     Color(0.22f, 0.63f, 0.3f), "Spend 1");
    view->spendEnergyButton = spend.button;
    Engine::GameObject* floatAway = Child(*parts.frame, "FloatAwayText", {0.1f, 0.22f}, {0.9f, 0.3f});
    auto* floating = floatAway->AddComponent<Client::CanvasElements::FloatAwayText>();
    // Starts blank; the text comes from ShowFloatAwayMessage when a spend succeeds or is refused.
    floating->text = Label(*floatAway, "Label", "", 56, Color(1, 0.5f, 0.4f));
    view->floatAwayText = floating;
    floating->movement = Engine::Vector2(0, 80);
    // Opacity falls from 1 to 0 over the same 0 to 1 span in which the movement curve rises from 0
    // to 1. Keep both end keys together, so that the text has faded out when its travel ends.
    floating->opacityCurve = Engine::AnimationCurve({Engine::Keyframe(0, 1), Engine::Keyframe(1, 0)});
    floating->movementCurve = Engine::AnimationCurve({Engine::Keyframe(0, 0), Engine::Keyframe(1, 1)});
    view->closeButton = TF::AddCloseButton(*parts.frame);
}

void BuildSideButton(Engine::GameObject& root) {
    TF::BuildBouncingSideButton<TemplateMiniGameFeatureSideButton>(
        root, FrameColor, "TemplateMiniGameFeature", FeatureTypeName);
}

// The icon is fixed here, while the amount and name stay blank until the widget factory calls
// Refresh with its data. For a reward of 3 energy the template is the same and just the data
// differs.
void BuildEnergyRewardWidget(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120});
    auto* widget = root.AddComponent<Client::Rewards::RewardWidget>();
    Engine::GameObject* icon = Child(root, "Icon", {0.1f, 0.3f}, {0.9f, 0.95f});
    widget->icon = icon->AddComponent<Engine::UI::Image>();
    // A drawn token, kept square: a bare image is a block that fills whatever slot it is put in.
    widget->icon->SetSprite(Client::InventoryItems::ItemDisplayIcon(
        KorvaneModules::GameItems::GameItemId(EnergyDomain, EnergyItem)));
    widget->icon->SetPreserveAspect(true);
    // The icon is decoration, so it must not catch taps meant for whatever lies behind it.
    widget->icon->SetRaycastTarget(false);
    Engine::GameObject* amount = Child(root, "Amount", {-0.2f, 0.02f}, {1.2f, 0.32f});
    widget->amountLabel = Label(*amount, "Label", "", 30, Color(1, 1, 1));
    widget->nameLabel =
        Label(*Child(root, "Name", {-0.4f, -0.22f}, {1.4f, 0.04f}), "Label", "", 22, Color(1, 1, 1));
}

} // namespace

// Component types are registered by name and builders by path. A new component or template of this
// feature needs its entry here; the reward target is listed too, although it has no template of
// its own and is added by the main view's builder.
void RegisterTemplateMiniGameFeatureTemplates() {
    Engine::ComponentTypes::Register<TemplateMiniGameFeatureIntroView>("TemplateMiniGameFeatureIntroView");
    Engine::ComponentTypes::Register<TemplateMiniGameFeatureMainView>("TemplateMiniGameFeatureMainView");
    Engine::ComponentTypes::Register<TemplateMiniGameFeatureSideButton>("TemplateMiniGameFeatureSideButton");
    Engine::ComponentTypes::Register<TemplateMiniGameFeatureRewardTarget>(
        "TemplateMiniGameFeatureRewardTarget");
    Client::TemplateFeatures::RegisterViewTemplates({
        {IntroViewTemplate, &BuildIntroView},
        {MainViewTemplate, &BuildMainView},
        {SideButtonTemplate, &BuildSideButton},
        {EnergyRewardWidgetTemplate, &BuildEnergyRewardWidget},
    });
}

} // namespace Client::TemplateMiniGameFeature
