/*
 * Declares the controller of the map view and the narrower interface through which the rest of the
 * game uses it. Showing, hiding, prewarming and unloading are on the interface; the fiber-based
 * show and the progression hook are available on the concrete class alone. All of them work on one
 * held instance, which is empty before the first show or prewarm and after an unload.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "game/level_map/MainMapViewSource.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace Client::Scenes {
class IViewSceneBinder;
}

namespace Client::MainMap {

class IMainMapViewController {
public:
    virtual ~IMainMapViewController() = default;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
    // Meant to run as a fiber; it ends early if a view is already live, so running it again
    // creates no second one.
    virtual Fibers::Routine PrewarmMainMapView() = 0;
    virtual void UnloadCurrentMapView() = 0;
};

// Owns the one live instance of the selected game's map view and keeps its data current.
class MainMapViewController final : public IMainMapViewController {
public:
    static constexpr const char* CannotShowMapError = "MainMapViewController: cannot show map \u2014 no view "
                                                      "was created. Check that a game core is registered.";
    static constexpr const char* NoViewToUpdateError =
        "UpdateMainMapViewData needs the mainMapViewInstance to be loaded first";

    MainMapViewController(
        std::shared_ptr<IMapViewAssets> mapAssets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<Scenes::IViewSceneBinder> sceneBinder);

    void ShowViewInstantly() override;
    void HideViewInstantly() override;
    Fibers::Routine PrewarmMainMapView() override;
    void UnloadCurrentMapView() override;
    Fibers::Routine ShowMainMapView();

    // Refreshes a live view's data on every change of the progression.
    void ListenToProgression();
    // Needs a live view, otherwise it logs NoViewToUpdateError and changes nothing.
    void UpdateMainMapViewData();

private:
    bool IsLive() const;
    bool IsActive() const;
    // Takes over the view and ties its game object to a scene when there is a binder. The view
    // must not be null.
    void Hold(std::shared_ptr<IMapView> view);

    std::shared_ptr<IMapViewAssets> mapAssets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<Scenes::IViewSceneBinder> sceneBinder_;
    // Can be non-null while its game object is already destroyed, so test it with IsLive.
    std::shared_ptr<IMapView> mainMapViewInstance_;
};

} // namespace Client::MainMap
