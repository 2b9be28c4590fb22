/*
 * Builds a plain terms-and-privacy screen in code and registers it under the path the asset model
 * loads. The builder creates the canvas, a framed panel with a header and three buttons, and hands
 * those buttons to the view component.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/terms_and_privacy/TermsAndPrivacy.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::TermsAndPrivacy {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildTermsAndPrivacyView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // The view is added before its buttons exist, so its fields are filled further down. That must
    // be done before its Awake, which gives an unset button no listener.
    auto* view = root.AddComponent<TermsAndPrivacyView>();
    Backdrop(root, Color(0.1f, 0.08f, 0.16f, 0.75f));

    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1040, 1100});
    Panel(*frame, Color(0.9f, 0.93f, 0.97f));
    // The header spans the top 18 percent of the frame, 198 of its 1100 units.
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.82f}, {1, 1});
    Panel(*header, Color(0.28f, 0.32f, 0.58f));
    Label(*header, "Title", "Terms & Privacy", 86, Color(1, 1, 1));

    const Color link(0.23f, 0.5f, 0.74f);
    view->termsOfServiceButton =
        Button(*frame, "TermsOfServiceButton", {800, 160}, {0, 0}, 0.6f, link, "Terms of Service").button;
    view->privacyPolicyButton =
        Button(*frame, "PrivacyPolicyButton", {800, 160}, {0, 0}, 0.4f, link, "Privacy Policy").button;
    view->closeButton =
        Button(*frame, "CloseButton", {420, 160}, {0, 0}, 0.15f, Color(0.55f, 0.55f, 0.6f), "Close").button;
}

} // namespace

void RegisterTermsAndPrivacyViewTemplate() {
    // The check makes repeated calls harmless and lets a template registered earlier win.
    if (!Engine::ObjectTemplates::Contains(TermsAndPrivacyViewPath))
        Engine::ObjectTemplates::Register(TermsAndPrivacyViewPath, &BuildTermsAndPrivacyView);
}

} // namespace Client::TermsAndPrivacy
