/*
 * Builds the intro view, main view and side button of the level progress feature in code and
 * registers the builders under their template names. A builder gets a root object, adds the
 * matching feature component and, for the main view and the button, stores pointers to the child
 * widgets in that component. Shared helpers do the common layout from one frame colour and title,
 * which keeps the screens alike.
 */
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/template_features/TemplateFeatureViewTemplates.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::TemplateProgressionFeature {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color FrameColor(0.25f, 0.55f, 0.45f);

namespace TF = Client::TemplateFeatures;

TF::TemplateLook Look() {
    return {FrameColor, "Level Progress"};
}

void BuildIntroView(Engine::GameObject& root) {
    TF::BuildIntroView<TemplateProgressionFeatureIntroView>(
        root, Look(), "Unlocked! Win levels while it runs and collect the rewards at the end.");
}

void BuildMainView(Engine::GameObject& root) {
    TF::BeginViewCanvas(root);
    auto* view = root.AddComponent<TemplateProgressionFeatureMainView>();
    // The count text goes into the component, and the frame is needed as the parent for the close
    // button, so this call has to come before the two lines that use its result.
    const TF::MainViewParts parts =
        TF::BuildMainViewFrame(root, Look(), "Levels won", Color(0.1f, 0.3f, 0.25f), "LevelsWon");
    view->levelsWonText = parts.count;
    view->closeButton = TF::AddCloseButton(*parts.frame);
}

// The normal state shows the glyph and the countdown; the preview a grey lock panel with the
// unlock level.
void BuildButton(Engine::GameObject& root) {
    TF::PlaceSideButton(root);
    auto* sideButton = root.AddComponent<TemplateProgressionFeatureButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(FrameColor);
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    Engine::GameObject* normal = Child(root, "Normal", {0, 0}, {1, 1});
    sideButton->normalStateRoot = normal;
    // Read as minimum and maximum anchors, the pairs give the face 0.92 - 0.08 = 0.84 of the width
    // and 0.98 - 0.3 = 0.68 of the height.
    Client::CanvasElements::AddFeatureFace(*Child(*normal, "Face", {0.08f, 0.3f}, {0.92f, 0.98f}),
                                           "TemplateProgressionFeature");
    // The countdown reads the type's duration timer.
    TF::AddFeatureTimer(*normal, FeatureTypeName);
    Engine::GameObject* preview = Child(root, "Preview", {0, 0}, {1, 1});
    Panel(*preview, Color(0.3f, 0.3f, 0.35f, 0.95f));
    sideButton->previewStateRoot = preview;
    sideButton->previewUnlockText = Label(*preview, "UnlockText", "", 24, Color(1, 1, 1));
    // Both state roots stretch over the whole button, so with both active they would overlap; a
    // new button therefore starts in the normal state.
    preview->SetActive(false);
}

} // namespace

void RegisterTemplateProgressionFeatureTemplates() {
    Engine::ComponentTypes::Register<TemplateProgressionFeatureIntroView>(
        "TemplateProgressionFeatureIntroView");
    Engine::ComponentTypes::Register<TemplateProgressionFeatureMainView>(
        "TemplateProgressionFeatureMainView");
    Engine::ComponentTypes::Register<TemplateProgressionFeatureButton>("TemplateProgressionFeatureButton");
    // Only the builders' addresses are passed on, so no object is created by this code itself.
    Client::TemplateFeatures::RegisterViewTemplates({
        {IntroViewTemplate, &BuildIntroView},
        {MainViewTemplate, &BuildMainView},
        {ButtonTemplate, &BuildButton},
    });
}

} // namespace Client::TemplateProgressionFeature
