/*
 * Builds the intro view, main view and side button of one event feature out of shared placeholder
 * parts, and registers a builder for each under its template path. A builder receives a root
 * object and fills it in place, so it returns nothing. RegisterTemplateFeatureTemplates names the
 * three component types first and then passes the builders on as function pointers.
 */
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateFeatureViewTemplates.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

namespace Client::TemplateFeature {

namespace {

namespace TF = Client::TemplateFeatures;

TF::TemplateLook Look() {
    return {Engine::Color(0.2f, 0.45f, 0.7f), Client::InventoryItems::FeatureDisplayName("TemplateFeature")};
}

void BuildIntroView(Engine::GameObject& root) {
    TF::BuildIntroView<TemplateFeatureIntroView>(root, Look(),
                                                 "Win levels while the event runs. Every win counts!");
}

void BuildMainView(Engine::GameObject& root) {
    TF::BeginViewCanvas(root);
    // The component goes on after the canvas and before the frame. BuildMainViewFrame knows
    // nothing of the view type, so the parts it returns have to be wired into the view's fields
    // here.
    auto* view = root.AddComponent<TemplateFeatureMainView>();
    const TF::MainViewParts parts =
        TF::BuildMainViewFrame(root, Look(), "Levels won", Engine::Color(0.1f, 0.22f, 0.4f), "LevelsWon");
    view->levelsWonText = parts.count;
    view->closeButton = TF::AddCloseButton(*parts.frame);
}

void BuildSideButton(Engine::GameObject& root) {
    TF::BuildBouncingSideButton<TemplateFeatureSideButton>(root, Engine::Color(0.2f, 0.45f, 0.7f),
                                                           "TemplateFeature", FeatureTypeName);
}

} // namespace

void RegisterTemplateFeatureTemplates() {
    Engine::ComponentTypes::Register<TemplateFeatureIntroView>("TemplateFeatureIntroView");
    Engine::ComponentTypes::Register<TemplateFeatureMainView>("TemplateFeatureMainView");
    Engine::ComponentTypes::Register<TemplateFeatureSideButton>("TemplateFeatureSideButton");
    Client::TemplateFeatures::RegisterViewTemplates({
        {IntroViewTemplate, &BuildIntroView},
        {MainViewTemplate, &BuildMainView},
        {SideButtonTemplate, &BuildSideButton},
    });
}

} // namespace Client::TemplateFeature
