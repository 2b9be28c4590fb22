#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::CameraStacking {
class ICameraStack;
}
namespace KorvaneModules::CanvasViewPresentation {
class ICompositeTopViewGetter;
class ITopViewGetter;
class IViewPresenter;
} // namespace KorvaneModules::CanvasViewPresentation

namespace ScreenManagement {

// The screen's camera stack and view presenter, and the UI event system that reads one finger.
class ClientUISystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    static constexpr int StartingCullingIndex = 20;

    // The analytics client is taken and not used.
    explicit ClientUISystemComposer(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);

    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::ICompositeTopViewGetter> compositeTopViewGetter;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
};

void RegisterCanvasViewPresentationTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace ScreenManagement
