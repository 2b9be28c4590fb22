#pragma once

#include "boot/camera_stacking/ICameraLayer.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine
namespace KorvaneModules::ViewFramework {
class IView;
}
namespace KorvaneModules::CameraStacking {
class ICameraStack;
struct CameraStackChangeDetails;
} // namespace KorvaneModules::CameraStacking

namespace KorvaneModules::CanvasViewPresentation {

// A dialog just shown takes no tap until its opening is over and it has been drawn a moment: a
// finger already on its way to what was there before would otherwise land on the newcomer's
// buttons. It keeps the taps off what lies under it meanwhile.
class OpeningTapGuard final : public Engine::ScriptBehaviour {
public:
    static constexpr float StandSeconds = 0.3f;

    OpeningTapGuard() = default;
    OpeningTapGuard(const OpeningTapGuard&) = default;

    void SetOpening(bool opening) { opening_ = opening; }
    // Whether it is drawn now (a dialog under another is not); its time counts only then.
    void SetDrawn(std::function<bool()> drawn) { drawn_ = std::move(drawn); }
    bool TakesTaps() const { return released_; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::UI::CanvasGroup> group_;
    std::function<bool()> drawn_;
    float standingSince_ = 0.0f;
    bool opening_ = false;
    bool released_ = false;
};

// The layer of one shown view: a root object holding the layer's own camera and the view's object,
// with every object of the view on the one render layer that camera draws.
class CanvasViewLayer final : public CameraStacking::ICameraLayer,
                              public CameraStacking::IFullScreenCameraLayer {
public:
    static constexpr int BottomSortOrder = -1;

    CanvasViewLayer(std::shared_ptr<ViewFramework::IView> view, int cullingIndex);
    CanvasViewLayer(const CanvasViewLayer&) = delete;
    CanvasViewLayer& operator=(const CanvasViewLayer&) = delete;

    const std::shared_ptr<ViewFramework::IView>& View() const { return view_; }
    int CullingIndex() const { return cullingIndex_; }
    Engine::Camera* Camera() const;
    Engine::GameObject* Root() const;
    OpeningTapGuard* TapGuard() const { return tapGuard_.get(); }

    void Cameras(std::vector<Engine::Camera*>& cameras) const override;
    int SortOrder() const override { return sortOrder_; }
    void SetCameraEnabled(bool enabled) override;
    bool HideLayersBelow() const override;

    // A dialog's layer covered by another dialog stays off whatever the stack asks.
    bool IsDialog() const { return dialog_; }
    void SetCovered(bool covered) { covered_ = covered; }
    bool Covered() const { return covered_; }

    // Returns the view's object to its scene and destroys the layer's root with its camera; the
    // view's object itself lives on.
    void Destroy();

    static int ResolveSortOrder(const ViewFramework::IView& view);

private:
    void RestoreViewScene(Engine::GameObject& viewObject) const;

    std::shared_ptr<ViewFramework::IView> view_;
    Engine::Ref<Engine::Camera> camera_;
    Engine::Ref<Engine::UI::GraphicRaycaster> raycaster_;
    Engine::Ref<Engine::Transform> root_;
    Engine::Ref<OpeningTapGuard> tapGuard_;
    bool viewInPersistentScene_ = false;
    int cullingIndex_;
    int sortOrder_ = 0;
    bool dialog_ = false;
    bool covered_ = false;
};

// Makes view layers on the render layers from a starting index up to 31, and destroys each when
// the camera stack reports its removal.
class CanvasViewLayerFactory {
public:
    static constexpr int LastCullingIndex = 31;

    CanvasViewLayerFactory(CameraStacking::ICameraStack& cameraStack, int startingCullingIndex);

    // The lowest free render layer; 31 when all are taken, which layers then share.
    int GetAvailableIndex() const;
    std::shared_ptr<CanvasViewLayer> CreateCameraLayerFromView(std::shared_ptr<ViewFramework::IView> view);

private:
    void OnCameraStackChanged(const CameraStacking::CameraStackChangeDetails& details);

    int startingCullingIndex_;
    std::multiset<int> usedIndices_;
    Engine::Subscription changed_;
};

} // namespace KorvaneModules::CanvasViewPresentation
