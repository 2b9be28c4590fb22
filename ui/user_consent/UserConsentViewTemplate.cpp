/*
 * Builds the consent view's object tree in code and registers the builder under the view's path.
 * The builder sets up the canvas, adds the view component, lays out a framed panel with a heading
 * and a message, and stores the four buttons in the view's fields. Those fields are what the
 * view's Awake binds its actions to.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/user_consent/UserConsentClient.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::UserConsent {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildUserConsentView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<UserConsentView>();
    Backdrop(root, Color(0.08f, 0.14f, 0.2f));

    // At the reference width the frame leaves 1284 - 1140 = 144 units, 72 on each side.
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1140, 1600});
    Panel(*frame, Color(0.96f, 0.94f, 0.88f));
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.86f}, {1, 1});
    Panel(*header, Color(0.17f, 0.45f, 0.6f));
    Label(*header, "Title", "Before you play", 90, Color(1, 1, 1));
    // Spans 0.06 to 0.94 of the frame's width, about 1003 of 1140 units, and ends at 0.84, just
    // below the header's start at 0.86.
    Engine::GameObject* body = Child(*frame, "Body", {0.06f, 0.56f}, {0.94f, 0.84f});
    Label(*body, "Message", "Please read and accept our Terms of Service and Privacy Policy to keep playing.",
          56, Color(0.15f, 0.15f, 0.18f));

    const Color link(0.3f, 0.42f, 0.7f);
    view->termsOfServiceButton =
        Button(*frame, "TermsOfServiceButton", {820, 140}, {0, 0}, 0.46f, link, "Terms of Service").button;
    view->privacyPolicyButton =
        Button(*frame, "PrivacyPolicyButton", {820, 140}, {0, 0}, 0.36f, link, "Privacy Policy").button;
    // Accept and decline share a row: their offsets lie 520 apart and each is 460 wide, which
    // leaves a gap of 60.
    view->acceptButton =
        Button(*frame, "AcceptButton", {460, 170}, {-260, 0}, 0.14f, Color(0.22f, 0.63f, 0.3f), "Accept")
            .button;
    // The object is called DeclineButton but fills the view's cancelButton, so pressing it raises
    // CancelClicked.
    view->cancelButton =
        Button(*frame, "DeclineButton", {460, 170}, {260, 0}, 0.14f, Color(0.6f, 0.6f, 0.6f), "Decline")
            .button;
}

} // namespace

// Can be called repeatedly: once the path is taken, further calls change nothing.
void RegisterUserConsentViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(UserConsentViewPath))
        Engine::ObjectTemplates::Register(UserConsentViewPath, &BuildUserConsentView);
}

} // namespace Client::UserConsent
