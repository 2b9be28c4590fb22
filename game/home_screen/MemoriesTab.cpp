/*
 * Makes the memories tab's button and adds the tab to the tab bar's registry. Constructing the
 * composer builds the controller and registers it; the button comes later, when CreateTabButton is
 * called. That call registers the placeholder template if needed, instantiates it and wires its
 * click to a condition that always refuses. The last function describes the composer to the type
 * registry, so that it can be constructed by name.
 */
#include "game/home_screen/MemoriesTab.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/simple_tooltip/SimpleToolTip.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::MainFlow {

using Fibers::Routine;
using TabButton = MainFlowTabs::MainFlowTabButton;

std::shared_ptr<TabButton> MemoriesAssets::CreateMemoriesTabButton() {
    // Must come before the instantiation, which looks the template up by the same path. Repeating
    // it for each button is harmless, since a path already present is left alone.
    RegisterMemoriesTabButtonTemplate();
    return ViewTemplates::InstantiateView<TabButton>(MemoriesTabButtonPath);
}

Routine MemoriesAssets::CreateMemoriesTabButtonAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<TabButton>>> result) {
    // Hands control back once before any work, so result->value is not set until the routine is
    // resumed. The routine shares ownership of the holder but not of this object, which must
    // outlive it.
    co_yield nullptr;
    result->value = CreateMemoriesTabButton();
}

std::shared_ptr<TabButton> MemoriesTabController::CreateTabButton() {
    auto button = assets_->CreateMemoriesTabButton();
    // The condition is fixed at false, so a tap never passes it. Opening the tab means replacing
    // this lambda with a real check. The wirer gets a raw pointer, while ownership stays with the
    // shared_ptr returned below.
    conditionalTabClickWirer_->Wire(button.get(), [] { return false; });
    return button;
}

MemoriesMainFlowTabSystemComposer::MemoriesMainFlowTabSystemComposer(
    std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
    std::shared_ptr<MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer) {
    memoriesTabController = std::make_shared<MemoriesTabController>(std::make_shared<MemoriesAssets>(),
                                                                    std::move(conditionalTabClickWirer));
    // The registry and the public field receive the same controller, so the field must be filled
    // first; otherwise a null handler would be added.
    tabsRegistry->AddTabHandler(memoriesTabController);
}

namespace {

// Only deselectedRoot is set, unlike the home button, which has both looks: a tab that refuses
// every tap needs no selected one.
void BuildMemoriesTabButton(Engine::GameObject& root) {
    using namespace ViewTemplates;
    Place(root, {0, 0}, {0, 1}, {60, 0});
    root.AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0));
    root.AddComponent<Engine::UI::Button>();
    auto* button = root.AddComponent<TabButton>();
    Engine::GameObject* deselected = Child(root, "Deselected", {0, 0}, {1, 1});
    Label(*deselected, "Label", "Memories", 56, Engine::Color(0.75f, 0.8f, 0.88f));
    button->deselectedRoot = deselected;

    // Drawn to the left: the memories tab may be the last of a five-tab bar.
    Engine::GameObject* tooltipObject = Child(root, "Tooltip", {0.5f, 1}, {0.5f, 1}, {420, 140}, {-120, 90});
    auto* tooltip = tooltipObject->AddComponent<KorvaneModules::KorvaneUI::SimpleToolTip>();
    Engine::GameObject* pivot = Child(*tooltipObject, "Pivot", {0, 0}, {1, 1});
    Panel(*pivot, Engine::Color(1, 1, 1));
    // One object serves as both the tooltip's root and the part that scales, so the panel and its
    // text move together.
    tooltip->rootPivot = pivot;
    tooltip->scaleAnimationPivot = pivot;
    // Left blank here, as the wording is given through defaultText.
    tooltip->textField = Label(*pivot, "Text", "", 44, Engine::Color(0.2f, 0.25f, 0.35f));
    tooltip->defaultText = "Memories are coming soon!";
}

} // namespace

void RegisterMemoriesTabButtonTemplate() {
    if (!Engine::ObjectTemplates::Contains(MemoriesTabButtonPath))
        Engine::ObjectTemplates::Register(MemoriesTabButtonPath, &BuildMemoriesTabButton);
}

// The constructor is described by hand: its parameter types and their names must stay in the same
// order as the real constructor's, and a new parameter has to be added to both lists.
void RegisterMemoriesTabTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Class<MemoriesMainFlowTabSystemComposer>("Client.MainFlow.MemoriesMainFlowTabSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry>,
                     std::shared_ptr<MainFlowTabs::IConditionalTabClickWirer>>(
            {.Parameters = {"tabsRegistry", "conditionalTabClickWirer"}});
}

} // namespace Client::MainFlow
