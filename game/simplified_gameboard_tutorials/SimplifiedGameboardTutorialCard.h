/*
 * Declares the tutorial card, the services that build it and the objects that tie it to the rest
 * of the game. A controller's Run takes a catalogue entry and has a view presenter, an asset model
 * and a piece view loader to show it with. The view is passive: it takes its data through Refresh,
 * reports a press through CloseClicked, and offers FadeOut and TearDown for the end of its life.
 * The factory builds controllers over the same three shared services. Two composers sit on top:
 * one publishes the flow, the getter and the blocker registry, the other wraps that flow as the
 * board engine's level intro flow.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorials.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::SimplifiedGameboardTutorials {

// The root of a card's content template: its picture and its two source texts.
class SimplifiedGameboardTutorialPieceView final : public Engine::ScriptBehaviour {
public:
    std::string title;
    std::string content;
    const std::string& Title() const { return title; }
    const std::string& Content() const { return content; }
};

// Bends its label's text along an arc of radius `bendAmount` (in the label's units), again after
// every layout of the label; the layout it forces itself does not bend twice.
class TextBendModifier final : public Engine::ScriptBehaviour {
public:
    float bendAmount = 2415.0f;
    Engine::Ref<Engine::UI::RichTextLabel> text;
    bool isRebuilding = false;

    TextBendModifier() = default;
    // Copies only the radius and the label reference. The rebuild flag starts false and the
    // subscription starts empty, so a copy neither inherits a layout in progress nor shares the
    // source's hook on the label. A new field that copies need must be added to this list by hand.
    TextBendModifier(const TextBendModifier& other)
        : ScriptBehaviour(other), bendAmount(other.bendAmount), text(other.text) {}

    void Bend();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription textChanged_;
};

// Everything the card needs for one Refresh. The texts are owned copies, but PieceView is a
// borrowed pointer, so the template must outlive the use of this struct.
struct SimplifiedGameboardTutorialViewData {
    std::string Title;
    std::string Content;
    // The content template to place on the card (not a live object), or none.
    Engine::GameObject* PieceView = nullptr;
    // Chooses the mid-level form of the card. The default is the full card shown before a level.
    bool IsDynamic = false;
};

// The inheritance is virtual because the concrete view also derives from CanvasView: if that base
// inherits IView virtually too, both paths share one IView instead of holding two.
class ISimplifiedGameboardTutorialView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual void Refresh(const SimplifiedGameboardTutorialViewData& viewData) = 0;
    virtual void ShowCloseHint() = 0;
    // A routine and not a plain call, so that a caller can co_yield it and carry on after the
    // fade, in the way the flow waits for a controller's Run.
    virtual Fibers::Routine FadeOut() = 0;
    virtual void TearDown() = 0;
};

// A full-screen card; a mid-level card keeps only its description banner and leaves the screen undimmed.
class SimplifiedGameboardTutorialView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                              public ISimplifiedGameboardTutorialView {
public:
    static constexpr const char* TemplatePath =
        "SimplifiedGameboardTutorials/SimplifiedGameboardTutorialView";
    static constexpr float FADE_DURATION = 0.3f;
    static constexpr float CONTENT_SCALE_FROM = 0.85f;

    SimplifiedGameboardTutorialView() = default;
    // Written by hand because the unique_ptr fibers below delete the implicit copy constructor.
    // Each card needs fibers of its own, and any field added to the class has to be considered
    // here as well.
    SimplifiedGameboardTutorialView(const SimplifiedGameboardTutorialView& other);

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::UI::RichTextLabel> title;
    Engine::Ref<Engine::UI::Text> description;
    Engine::Ref<Engine::Transform> pieceViewPivot;
    Engine::Ref<Engine::GameObject> dimOverlay;
    std::vector<Engine::Ref<Engine::GameObject>> hiddenForDynamicTutorials;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::CanvasGroup> closeHint;
    // The banner's place on a card before a level, and on a mid-level card: there it stands clear of
    // the board, whose pieces it speaks of.
    Engine::Ref<Engine::UI::RectTransform> banner;
    Engine::Vector2 cardBannerAnchorMin, cardBannerAnchorMax;
    Engine::Vector2 dynamicBannerAnchorMin, dynamicBannerAnchorMax;

    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    void Refresh(const SimplifiedGameboardTutorialViewData& viewData) override;
    void ShowCloseHint() override;
    Fibers::Routine FadeOut() override;
    void TearDown() override;
    // A borrowed pointer, read from the reference at the moment of the call. Ask again each time
    // instead of storing it.
    Engine::GameObject* PieceViewInstance() const { return pieceViewInstance_.get(); }
    // Looks at the fade fiber alone, so a running close hint does not count as fading. There is no
    // null check: fadeFiber_ is created with the object and has to stay set.
    bool IsFading() const { return !fadeFiber_->IsTerminated(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetFadeProgress(float p);
    // Takes both ends of the range, so one routine can serve either direction.
    Fibers::Routine Fade(float from, float to);

    Engine::Signal<> closeClicked_;
    // Members are destroyed in reverse order, so this subscription is released before the signal
    // declared above it.
    Engine::Subscription closeHandler_;
    // The fade and the close hint have a fiber each, so that one can end or restart without
    // disturbing the other.
    std::unique_ptr<Fibers::Fiber> fadeFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    std::unique_ptr<Fibers::Fiber> closeHintFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Ref<Engine::GameObject> pieceViewInstance_;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<ISimplifiedGameboardTutorialView> CreateSimplifiedGameboardTutorialView() = 0;
    // A routine has no return value for its caller, so the view arrives in `result`, to be read
    // once the routine has ended. Sharing the slot keeps it alive even if one side lets go of it
    // early.
    virtual Fibers::Routine CreateSimplifiedGameboardTutorialViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ISimplifiedGameboardTutorialView>>>
            result) = 0;
    virtual std::shared_ptr<ISimplifiedGameboardTutorialDatabase>
    GetSimplifiedGameboardTutorialDatabase() = 0;
};

// The card, its content templates and the catalogue, all built into the app.
class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<ISimplifiedGameboardTutorialView> CreateSimplifiedGameboardTutorialView() override;
    Fibers::Routine CreateSimplifiedGameboardTutorialViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ISimplifiedGameboardTutorialView>>> result)
        override;
    std::shared_ptr<ISimplifiedGameboardTutorialDatabase> GetSimplifiedGameboardTutorialDatabase() override;
};

class ISimplifiedGameboardTutorialPieceViewLoader {
public:
    virtual ~ISimplifiedGameboardTutorialPieceViewLoader() = default;
    // The template's piece view, or none; the template object itself stays a template.
    virtual Fibers::Routine LoadPieceView(
        std::string pieceViewName,
        std::shared_ptr<Fibers::EnumeratorResult<SimplifiedGameboardTutorialPieceView*>> result) = 0;
};

class SimplifiedGameboardTutorialPieceViewLoader final : public ISimplifiedGameboardTutorialPieceViewLoader {
public:
    // Ends with a slash, so a name can be appended as it is: "Foo" gives
    // "SimplifiedGameboardTutorials/PieceViews/Foo".
    static constexpr const char* PIECE_VIEWS_PATH = "SimplifiedGameboardTutorials/PieceViews/";
    Fibers::Routine LoadPieceView(
        std::string pieceViewName,
        std::shared_ptr<Fibers::EnumeratorResult<SimplifiedGameboardTutorialPieceView*>> result) override;
};

// Shows one card per Run. The entry is taken by value, so the routine keeps its own copy while it
// is suspended, whatever happens to the list it came from.
class SimplifiedGameboardTutorialViewController final : public ISimplifiedGameboardTutorialViewController {
public:
    static constexpr float CLOSE_HINT_DELAY = 1.0f;

    SimplifiedGameboardTutorialViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<ISimplifiedGameboardTutorialPieceViewLoader> loader)
        : viewPresenter_(std::move(viewPresenter)), assetModel_(std::move(assetModel)),
          pieceViewLoader_(std::move(loader)) {}
    Fibers::Routine Run(SimplifiedGameboardTutorialEntry entry, bool isDynamic) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<ISimplifiedGameboardTutorialPieceViewLoader> pieceViewLoader_;
    // One flag for the whole controller, so a controller can follow just one card at a time. The
    // flow therefore asks the factory for a new controller for each card.
    bool isWaitingForClose_ = false;
};

class SimplifiedGameboardTutorialViewControllerFactory final
    : public ISimplifiedGameboardTutorialViewControllerFactory {
public:
    SimplifiedGameboardTutorialViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<ISimplifiedGameboardTutorialPieceViewLoader> loader)
        : viewPresenter_(std::move(viewPresenter)), assetModel_(std::move(assetModel)),
          pieceViewLoader_(std::move(loader)) {}
    // Copies the three shared pointers, so controllers share their services but not their waiting
    // state.
    std::shared_ptr<ISimplifiedGameboardTutorialViewController> Create() override {
        return std::make_shared<SimplifiedGameboardTutorialViewController>(viewPresenter_, assetModel_,
                                                                           pieceViewLoader_);
    }

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<ISimplifiedGameboardTutorialPieceViewLoader> pieceViewLoader_;
};

// The card and one content template per catalogued element, as built-in templates.
void RegisterSimplifiedGameboardTutorialTemplates();

} // namespace Client::SimplifiedGameboardTutorials

namespace Client::SimplifiedGameboardTutorials {

// Builds the tutorial system from outside services and publishes the three parts that other
// systems use.
class SimplifiedGameboardTutorialsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SimplifiedGameboardTutorialsSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);

    std::shared_ptr<ISimplifiedGameboardTutorialFlow> simplifiedGameboardTutorialFlow;
    std::shared_ptr<ISimplifiedGameboardTutorialGetter> simplifiedGameboardTutorialGetter;
    std::shared_ptr<ISimplifiedGameboardTutorialsBlockerRegistry> simplifiedGameboardTutorialsBlockerRegistry;

private:
    // Held to keep the recorder alive. Its level session callbacks capture the recorder itself, so
    // exposures are recorded only as long as this composer exists.
    std::shared_ptr<SimplifiedGameboardTutorialsExposureRecorder> exposureRecorder_;
};

// Kept apart from the main composer because it needs nothing but the finished flow. It presents
// that flow through the board engine's own interface, so the board does not have to know the
// tutorial types.
class SimplifiedGameboardTutorialsCoreBridgeSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit SimplifiedGameboardTutorialsCoreBridgeSystemComposer(
        std::shared_ptr<ISimplifiedGameboardTutorialFlow> simplifiedGameboardTutorialFlow)
        : levelIntroFlow(std::make_shared<SimplifiedGameboardTutorialsCoreFlowBridge>(
              std::move(simplifiedGameboardTutorialFlow))) {}

    std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow;
};

void RegisterSimplifiedGameboardTutorialsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::SimplifiedGameboardTutorials
