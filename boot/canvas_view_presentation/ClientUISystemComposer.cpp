/*
 * Builds the UI's object graph by hand in the constructor and publishes it through public fields,
 * then creates the event system's object. The registration function describes the same class and
 * the interfaces it offers to the type registry. Stack, factory and presenter are made in that
 * order because each needs the one before it.
 */
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/camera_stacking/CameraStack.h"
#include "boot/canvas_view_presentation/CanvasViewLayer.h"
#include "boot/canvas_view_presentation/CanvasViewPresenter.h"
#include "boot/canvas_view_presentation/SingleTouchInput.h"
#include "core/analytics/IAnalytics.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/EventSystem.h"

namespace ScreenManagement {

using namespace KorvaneModules;

ClientUISystemComposer::ClientUISystemComposer(std::shared_ptr<Analytics::IAnalytics> /*analytics*/) {
    auto stack = std::make_shared<CameraStacking::CameraStack>();
    // The factory gets the stack by reference, while the presenter shares ownership of both.
    // Counting from 20 to 31, twelve layers can have a render layer of their own; a thirteenth
    // shares 31.
    auto factory =
        std::make_shared<CanvasViewPresentation::CanvasViewLayerFactory>(*stack, StartingCullingIndex);
    auto presenter = std::make_shared<CanvasViewPresentation::CanvasViewPresenter>(stack, factory);
    auto composite = std::make_shared<CanvasViewPresentation::CompositeTopViewGetter>();
    composite->Register(presenter);
    cameraStack = stack;
    // Both getter fields point at the one composite, so a getter registered through
    // compositeTopViewGetter is also asked through topViewGetter, and ahead of the presenter
    // registered above.
    topViewGetter = composite;
    compositeTopViewGetter = composite;
    viewPresenter = presenter;

    Engine::GameObject* events = Engine::GameObject::Create("EventsSystem");
    events->AddComponent<Engine::UI::EventSystem>();
    auto* inputModule = events->AddComponent<Engine::UI::StandaloneInputModule>();
    inputModule->SetInputOverride(events->AddComponent<SingleTouchInput>());
    // Without this the events object would go with its scene at the next load, and the UI's input
    // with it.
    Engine::Object::DontDestroyOnLoad(events);
}

void RegisterCanvasViewPresentationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.canvasviewpresentation");
    package.Interface<CameraStacking::ICameraStack>("KorvaneModules.CameraStacking.ICameraStack");
    package.Interface<CanvasViewPresentation::IViewPresenter>(
        "KorvaneModules.CanvasViewPresentation.IViewPresenter");
    package.Interface<CanvasViewPresentation::ITopViewGetter>(
        "KorvaneModules.CanvasViewPresentation.ITopViewGetter");
    package.Interface<CanvasViewPresentation::ICompositeTopViewGetter>(
        "KorvaneModules.CanvasViewPresentation.ICompositeTopViewGetter");
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    // The parameter type and field names listed here mirror the class by hand, so a change to its
    // constructor or fields has to be made here too.
    game.Class<ClientUISystemComposer>("ScreenManagement.ClientUISystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>>({.Parameters = {"analytics"}})
        .Field("cameraStack", &ClientUISystemComposer::cameraStack)
        .Field("topViewGetter", &ClientUISystemComposer::topViewGetter)
        .Field("compositeTopViewGetter", &ClientUISystemComposer::compositeTopViewGetter)
        .Field("viewPresenter", &ClientUISystemComposer::viewPresenter);
}

} // namespace ScreenManagement
