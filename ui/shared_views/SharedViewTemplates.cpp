/*
 * Builds the object trees of the dialog and the spinner in code and registers each builder under
 * its asset path. A builder adds the view component to the root, then stores the labels, buttons
 * and pivots it creates in that view's fields, through which the view later works. Parts that
 * appear only on demand start inactive.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/shared_views/SharedViews.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::SharedViewControllers {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildBasicDialogView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<BasicDialogView>();
    Backdrop(root, Color(0.05f, 0.05f, 0.1f, 0.7f));

    // The frame has a fixed size around the centre. Its header and body are set as fractions of
    // it: 0.8 to 1 is the top fifth, 180 of 900 units.
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 900});
    Panel(*frame, Color(0.93f, 0.89f, 0.78f));
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.8f}, {1, 1});
    Panel(*header, Color(0.55f, 0.27f, 0.62f));
    view->titleLabel = Label(*header, "Title", "Title", 90, Color(1, 1, 1));
    Engine::GameObject* body = Child(*frame, "Body", {0.05f, 0.32f}, {0.95f, 0.78f});
    view->messageLabel = Label(*body, "Message", "Message", 60, Color(0.2f, 0.16f, 0.12f));

    // With x measured from the middle, the buttons span -490 to -30 and 30 to 490, which leaves a
    // gap of 60 inside the 1100 wide frame. Both start active; Setup hides or centres them to suit
    // the labels it gets.
    const ButtonParts first =
        Button(*frame, "FirstButton", {460, 180}, {-260, 0}, 0.15f, Color(0.22f, 0.63f, 0.3f), "Yes");
    view->firstButtonPivot = first.pivot;
    view->firstButton = first.button;
    view->firstButtonLabel = first.label;
    const ButtonParts second =
        Button(*frame, "SecondButton", {460, 180}, {260, 0}, 0.15f, Color(0.8f, 0.33f, 0.2f), "No");
    view->secondButtonPivot = second.pivot;
    view->secondButton = second.button;
    view->secondButtonLabel = second.label;
}

void BuildSpinnerView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<SpinnerView>();
    Backdrop(root, Color(0.02f, 0.1f, 0.14f, 0.8f));

    Engine::GameObject* spinner = Child(root, "Spinner", {0.5f, 0.58f}, {0.5f, 0.58f}, {320, 320});
    Panel(*spinner, Color(0.98f, 0.78f, 0.18f));
    Panel(*Child(*spinner, "Hub", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 140}), Color(0.02f, 0.1f, 0.14f));
    // Stays hidden until StartSpinner activates it.
    spinner->SetActive(false);
    view->spinner = spinner;

    Engine::GameObject* label = Child(root, "Loading", {0.1f, 0.42f}, {0.9f, 0.5f});
    view->loadingLabel = Label(*label, "Message", "Loading", 72, Color(0.9f, 0.95f, 1.0f));

    const ButtonParts cancel =
        Button(root, "CancelButton", {520, 170}, {0, 0}, 0.28f, Color(0.75f, 0.2f, 0.25f), "Cancel");
    // Has to start inactive: EnableCancelOption returns at once if the pivot is already active,
    // and the delay would never run.
    cancel.pivot->SetActive(false);
    view->cancelButtonPivot = cancel.pivot;
    view->cancelButton = cancel.button;
}

} // namespace

void RegisterSharedViewTemplates() {
    using Assets = KorvaneModules::SharedViewControllers::AssetModel;
    // The check leaves an earlier registration for the path in place and lets this function be
    // called more than once.
    if (!Engine::ObjectTemplates::Contains(Assets::BasicDialogViewPath))
        Engine::ObjectTemplates::Register(Assets::BasicDialogViewPath, &BuildBasicDialogView);
    if (!Engine::ObjectTemplates::Contains(Assets::SpinnerViewPath))
        Engine::ObjectTemplates::Register(Assets::SpinnerViewPath, &BuildSpinnerView);
}

} // namespace Client::SharedViewControllers
