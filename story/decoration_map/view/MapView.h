/*
 * Declares the map's view and the chain that fills it. MapInitializer calls MapFlow, which loads
 * content by id and passes it to a MapViewController; the controller gives it, with the
 * collaborators, to the MapView. MapFlow owns the controller, while the controller refers to the
 * view only through a Ref, so the view can disappear on its own. Other code follows progress
 * through the signals of MapFlow and MapInitializer. ShowView must have produced a view before
 * Refresh or BeginLoading has any effect.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"
#include "story/decoration_map/view/MapContent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Map {

class IMapPropAssetLoader;
class IMapPropStageGetter;
class IMapRegionAssetLoader;
class IMapTileAssetLoader;
class MapCamera;
class MapCameraInputMovement;
class MapCameraInputZoom;
class MapCameraMovement;
class MapCameraZoom;
class MapElementPositionGetter;
class MapInput;
class MapInputBlocker;
class MapProps;
class MapStateController;
class MapTaskButton;
class MapTiles;

// Something shown on screen, as the map hands its view to others.
class IView {
public:
    // Virtual, so a view can be destroyed through this interface.
    virtual ~IView() = default;
    virtual Engine::GameObject* GetGameObject() const = 0;
};

// The root of "Views/MapView": owns the camera, input, props, tiles, task button and the live
// content. The template must carry every reference.
class MapView : public Engine::ScriptBehaviour, public IView {
public:
    // Filled by position in MapViewController::Refresh, so new members need a matching value
    // there.
    struct Data {
        std::shared_ptr<IMapPropAssetLoader> mapPropAssetLoader;
        std::shared_ptr<IMapPropStageGetter> mapPropStageGetter;
        Engine::Ref<MapContent> mapContent; // the template
        std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader;
        std::shared_ptr<IMapTileAssetLoader> mapTileAssetLoader;
        std::shared_ptr<const MapElementPositionGetter> mapElementPositionGetter;
        std::shared_ptr<IMapLoadEvents> mapLoadEvents;
    };

    MapView() = default;
    // Copies the references to the parts but leaves content_ and data_ empty, so a new instance
    // starts without live content and must be initialized.
    MapView(const MapView& other);

    // The content is instantiated under this object, and Toggle switches it; the camera and the
    // task button hang elsewhere in the template.
    Engine::Ref<Engine::GameObject> pivot;
    Engine::Ref<MapCamera> mapCamera;
    Engine::Ref<MapInputBlocker> inputBlocker;
    // Used without a null check in Initialize and OnRegionLoad, as are mapTiles and, in
    // Initialize, the four camera movement and zoom parts.
    Engine::Ref<MapProps> mapProps;
    Engine::Ref<MapTiles> mapTiles;
    Engine::Ref<MapInput> mapInput;
    Engine::Ref<MapTaskButton> mapTaskButton;
    Engine::Ref<MapCameraMovement> cameraMovement;
    Engine::Ref<MapCameraInputMovement> cameraInputMovement;
    Engine::Ref<MapCameraZoom> cameraZoom;
    Engine::Ref<MapCameraInputZoom> cameraInputZoom;

    Engine::GameObject* GetGameObject() const override { return gameObject(); }
    MapCameraMovement* CameraMovement() const;
    MapCameraZoom* Zoom() const;
    MapCamera* Camera() const;
    MapProps* Props() const;
    MapInputBlocker* InputBlocker() const;
    MapInput* Input() const;
    MapTaskButton* TaskButton() const;
    // Null before the first Initialize and after one whose content could not be instantiated.
    MapContent* Content() const { return content_.get(); }

    // Replaces the live content with a fresh instance of `data.mapContent` and wires every part
    // for it; the camera parts need the content's limits, the regions need the camera.
    void Initialize(Data data);
    Fibers::Routine BeginLoading();
    // Shows or hides the map content only, by way of the pivot.
    void Toggle(bool on);
    bool IsToggled() const;
    // Sets the zoom without notifying, then does what the overload without zoom does.
    Fibers::Routine StageCamera(Engine::Vector2 position, std::string mapElement, float zoom);
    Fibers::Routine StageCamera(Engine::Vector2 position, std::string mapElement);
    // Given to the content as its callback; it lets props and tiles find pivots that a loaded
    // region brought in.
    Fibers::Routine OnRegionLoad();

protected:
    void OnDestroy() override;

private:
    // The live instance, as opposed to the template held in data_.
    Engine::Ref<MapContent> content_;
    // Empty until Initialize and replaced by each later call.
    std::optional<Data> data_;
};

// Creates the one map view (the story's: it instantiates "Views/MapView").
class IMapViewFactory {
public:
    virtual ~IMapViewFactory() = default;
    // Leaves the result's value empty if no view could be made.
    virtual Fibers::Routine CreateMapView(std::shared_ptr<Fibers::EnumeratorResult<MapView*>> result) = 0;
};

// The map to show when none is asked for.
class IMapCurrentContentIdGetter {
public:
    virtual ~IMapCurrentContentIdGetter() = default;
    // Called by MapFlow::Run when the requested id is empty.
    virtual std::string Get() = 0;
};

// The shared services that the factory copies into each controller; together with a content
// template they make up MapView::Data.
struct MapViewCollaborators {
    std::shared_ptr<IMapViewFactory> viewFactory;
    std::shared_ptr<IMapPropAssetLoader> mapPropAssetLoader;
    std::shared_ptr<IMapPropStageGetter> mapPropStageGetter;
    std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader;
    std::shared_ptr<IMapTileAssetLoader> mapTileAssetLoader;
    std::shared_ptr<const MapElementPositionGetter> mapElementPositionGetter;
    std::shared_ptr<IMapLoadEvents> mapLoadEvents;
};

class MapViewController {
public:
    explicit MapViewController(MapViewCollaborators collaborators)
        : collaborators_(std::move(collaborators)) {}

    Fibers::Routine ShowView();
    // Takes the template, not an instance; the view makes its own copy and drops the content it
    // had.
    void Refresh(MapContent* mapContent);
    Fibers::Routine BeginLoading();
    // Null before ShowView has finished and whenever the view itself is gone.
    MapView* View() const { return view_.get(); }

private:
    MapViewCollaborators collaborators_;
    Engine::Ref<MapView> view_;
};

class MapViewControllerFactory {
public:
    explicit MapViewControllerFactory(MapViewCollaborators collaborators)
        : collaborators_(std::move(collaborators)) {}
    // The controller gets a copy of the collaborators, so it shares the services but does not
    // depend on this factory staying alive.
    std::unique_ptr<MapViewController> CreateViewController() const {
        return std::make_unique<MapViewController>(collaborators_);
    }

private:
    MapViewCollaborators collaborators_;
};

// Loads a map by id into the one map view.
class MapFlow {
public:
    MapFlow(std::shared_ptr<MapViewControllerFactory> viewControllerFactory,
            std::shared_ptr<IMapCurrentContentIdGetter> mapCurrentContentIdGetter,
            std::shared_ptr<MapStateController> mapStateController,
            std::shared_ptr<IMapContentAssetLoader> mapContentAssetLoader,
            std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader);

    // An empty id loads the current content; the id already loaded does nothing.
    Fibers::Routine Run(std::string mapId, bool beginLoadingImmediately);
    // Does nothing until a first Run has created the controller.
    Fibers::Routine BeginLoading();
    // Releases content and region assets and forgets the id; the controller and its view stay.
    Fibers::Routine UnloadCurrentMap();

    MapViewController* ViewController() const { return viewController_.get(); }
    // Already names the new map while its load is running, and goes back to the previous value if
    // that load does not finish.
    const std::optional<std::string>& LoadedMapId() const { return loadedMapId_; }

    // Subscribe before the first Run: the signal is raised once, when the view is created, and is
    // not repeated for later subscribers.
    [[nodiscard]] Engine::Subscription SubscribeMapViewLoaded(std::function<void(IView*)> handler) {
        return mapViewLoaded_.Subscribe(std::move(handler));
    }
    // Raised at the end of each completed Run, after the visited map has been recorded; a request
    // for the loaded map raises nothing.
    [[nodiscard]] Engine::Subscription SubscribeMapLoaded(std::function<void(const std::string&)> handler) {
        return mapLoaded_.Subscribe(std::move(handler));
    }

private:
    std::shared_ptr<MapViewControllerFactory> viewControllerFactory_;
    std::shared_ptr<IMapCurrentContentIdGetter> mapCurrentContentIdGetter_;
    std::shared_ptr<MapStateController> mapStateController_;
    std::shared_ptr<IMapContentAssetLoader> mapContentAssetLoader_;
    std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader_;
    // Created on the first map that loads and reused for later ones, so changing maps keeps the
    // same view.
    std::unique_ptr<MapViewController> viewController_;
    // Empty means that no map is loaded, which differs from an empty id.
    std::optional<std::string> loadedMapId_;
    Engine::Signal<IView*> mapViewLoaded_;
    Engine::Signal<const std::string&> mapLoaded_;
};

// The boot's entry: the current map without its regions, then every ready handler side by side.
class MapInitializer {
public:
    using ReadyHandler = std::function<Fibers::Routine()>;

    explicit MapInitializer(std::shared_ptr<MapFlow> mapFlow) : mapFlow_(std::move(mapFlow)) {}

    Fibers::Routine Run();
    // Handlers must be subscribed before Run reaches its ready step, as the signal is raised there
    // once per Run.
    [[nodiscard]] Engine::Subscription SubscribeReady(ReadyHandler handler) {
        // The wrapper calls the handler when the signal is raised, not on subscription, and adds
        // its routine to the list to be run.
        return ready_.Subscribe(
            [handler = std::move(handler)](std::vector<Fibers::Routine>* out) { out->push_back(handler()); });
    }

private:
    std::shared_ptr<MapFlow> mapFlow_;
    Engine::Signal<std::vector<Fibers::Routine>*> ready_;
};

} // namespace KorvaneModules::Map
