#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/PointerEventData.h"
#include "story/view_tutorials/TutorialStepContent.h"
#include "story/view_tutorials/TutorialViews.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
} // namespace Engine

// Components the game's tutorial step contents carry.
namespace Client::GameTutorials {

using KorvaneModules::ViewFramework::IView;
using KorvaneModules::ViewTutorials::ITutorialElementViewPath;
using KorvaneModules::ViewTutorials::ITutorialSetupElement;
using KorvaneModules::ViewTutorials::TutorialViewElementPath;

// Places its followers over the active children of a container, in sibling order; a follower
// with no child left is hidden.
class TutorialElementChildrenFollower final : public Engine::ScriptBehaviour,
                                              public ITutorialSetupElement,
                                              public ITutorialElementViewPath {
public:
    TutorialViewElementPath containerElementPath;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> childFollowers;
    Engine::Vector2 offset;

    TutorialViewElementPath ViewElementPath() const override { return containerElementPath; }
    void SetupElement(IView* stepView) override;
    void LateUpdate() override { Follow(); }
    void Follow();

private:
    Engine::Ref<Engine::Transform> container_;
    IView* storedView_ = nullptr;
};

// On a step that waits for one button: a press the overlay takes elsewhere (on the darkening or
// the step's own words) makes the words bob once, so the tap is seen to be refused and the words
// say what is asked instead. The words are the child named BubbleName.
class TutorialMissedTapNudge final : public Engine::ScriptBehaviour, public Engine::UI::IPointerDownHandler {
public:
    static constexpr const char* BubbleName = "Dialog";
    static constexpr float Duration = 0.35f;
    static constexpr float Growth = 0.12f;

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void Update() override;

private:
    float elapsed_ = Duration;
};

// Switches off every button below an element and keeps them off; it never switches them on again.
class TutorialElementDisableButtons final : public Engine::ScriptBehaviour, public ITutorialSetupElement {
public:
    TutorialViewElementPath disableButtonsViewElementPath;

    void SetupElement(IView* stepView) override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::UI::Button>> buttonsToKeepDisabled_;
};

// A rounded rectangle around one or more elements, drawn into the highlights layer the
// overlay cuts open.
class TutorialElementRectHighlight final : public Engine::ScriptBehaviour,
                                           public ITutorialSetupElement,
                                           public ITutorialElementViewPath {
public:
    static constexpr const char* HighlightLayerName = "TutorialHighlights";
    static constexpr const char* HighlightShaderName = "Sprites/Default";
    static constexpr int CornerSegments = 8;
    static constexpr int OutlinePointCount = 36;

    std::vector<TutorialViewElementPath> elementPathsToCover;
    Engine::Vector2 padding;
    float cornerRadius = 0;

    TutorialViewElementPath ViewElementPath() const override {
        return elementPathsToCover.empty() ? TutorialViewElementPath{} : elementPathsToCover.front();
    }
    void SetupElement(IView* stepView) override;
    void Update() override;
    void OnDisable() override;
    void RebuildMesh();
    Engine::GameObject* HighlightObject() const { return highlightObject_.get(); }
    const std::shared_ptr<Engine::Mesh>& HighlightMesh() const { return highlightMesh_; }
    bool RendererEnabled() const;

private:
    std::vector<Engine::Ref<Engine::UI::RectTransform>> foundElements_;
    std::array<Engine::Vector3, 37> vertexBuffer_{};
    Engine::Ref<Engine::GameObject> highlightObject_;
    Engine::Ref<Engine::MeshRenderer> highlightRenderer_;
    std::shared_ptr<Engine::Material> highlightMaterial_;
    std::shared_ptr<Engine::Mesh> highlightMesh_;
    Engine::Ref<Engine::Camera> uiCamera_;
    Engine::Ref<Engine::UI::Canvas> rootCanvas_;
    float quadDepth_ = 0;
    bool addedHighlightLayer_ = false;
};

// Lifts elements above the tutorial overlay, so they stay visible and take taps; puts back what
// it changed when it goes.
class TutorialElementSortingChanger final : public Engine::ScriptBehaviour,
                                            public ITutorialSetupElement,
                                            public ITutorialElementViewPath {
public:
    static constexpr int SortingOrderAboveOverlay = 10001;

    std::vector<TutorialViewElementPath> elementPathsToBringToFront;

    TutorialViewElementPath ViewElementPath() const override {
        return elementPathsToBringToFront.empty() ? TutorialViewElementPath{}
                                                  : elementPathsToBringToFront.front();
    }
    void SetupElement(IView* stepView) override;
    void OnDisable() override;

private:
    struct SortedElement {
        Engine::Ref<Engine::UI::Canvas> canvas;
        Engine::Ref<Engine::UI::GraphicRaycaster> addedRaycaster;
        bool hasAddedCanvas = false;
        bool previousOverrideSorting = false;
        int previousSortingOrder = 0;
    };
    std::vector<SortedElement> sortedElements_;
};

// Keeps the tutorial's text dialog inside the screen's side margins.
class TutorialTextDialogScreenFitter final : public Engine::ScriptBehaviour {
public:
    float screenEdgePadding = 40;

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UI::RectTransform> rectTransform_;
    Engine::Ref<Engine::UI::RectTransform> canvasRectTransform_;
    Engine::Vector2 authoredAnchoredPosition_;
};

} // namespace Client::GameTutorials
