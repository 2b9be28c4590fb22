#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"
#include "story/dialog_view/DialogImageGeometry.h"
#include "story/dialog_view/DialogImageLayout.h"
#include "story/story_dialogs/StoryDialogs.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Texture2D;
} // namespace Engine
namespace KorvaneModules::AssetDelivery {
class AssetLoader;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::KorvaneUI {
class GradientTexture;
}

namespace Client::StoryDialogView {

using Client::StoryDialog::Dialog;
using Client::StoryDialog::DialogMessage;
using TextureResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>>;

// ---- animations ----------------------------------------------------------------------------------

// Pops its object in from nothing and back out; a cut-short tween leaves the end scale.
class BounceScaleAnimation final : public Engine::ScriptBehaviour {
public:
    BounceScaleAnimation() = default;
    BounceScaleAnimation(const BounceScaleAnimation& other)
        : Engine::ScriptBehaviour(other), curve(other.curve), duration(other.duration),
          hideCurve(other.hideCurve), hideDuration(other.hideDuration) {}
    std::optional<Engine::AnimationCurve> curve;
    float duration = 0.25f;
    std::optional<Engine::AnimationCurve> hideCurve;
    float hideDuration = 0.2f;

    void AnimateIn();
    void AnimateOut();
    bool IsAnimating() const { return !fiber_->IsTerminated(); }

protected:
    void OnDestroy() override { fiber_->Terminate(); }

private:
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
};

// Grows a message bubble in beside its character, and shrinks it while the character slides away.
class DialogMessageAnimator final : public Engine::ScriptBehaviour {
public:
    static constexpr float ReadableTextAlpha = 0.8f;

    DialogMessageAnimator() = default;
    DialogMessageAnimator(const DialogMessageAnimator& other)
        : Engine::ScriptBehaviour(other), characterBounceScaleAnimation(other.characterBounceScaleAnimation),
          text(other.text), bubblePivot(other.bubblePivot), bubbleAppearDelay(other.bubbleAppearDelay),
          bubbleAppearCurve(other.bubbleAppearCurve), bubbleAppearDuration(other.bubbleAppearDuration),
          textTransparencyCurve(other.textTransparencyCurve), bubbleHideCurve(other.bubbleHideCurve),
          bubbleHideDuration(other.bubbleHideDuration), characterPivot(other.characterPivot),
          hidePivot(other.hidePivot), characterHideCurve(other.characterHideCurve),
          characterHideDuration(other.characterHideDuration) {}
    Engine::Ref<BounceScaleAnimation> characterBounceScaleAnimation;
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<Engine::GameObject> bubblePivot;
    float bubbleAppearDelay = 0.1f;
    std::optional<Engine::AnimationCurve> bubbleAppearCurve;
    float bubbleAppearDuration = 0.3f;
    std::optional<Engine::AnimationCurve> textTransparencyCurve;
    std::optional<Engine::AnimationCurve> bubbleHideCurve;
    float bubbleHideDuration = 0.2f;
    Engine::Ref<Engine::GameObject> characterPivot;
    Engine::Ref<Engine::GameObject> hidePivot;
    std::optional<Engine::AnimationCurve> characterHideCurve;
    float characterHideDuration = 0.25f;

    void AnimateIn();
    void AnimateOut();
    // Finishes a running appear at once; true when the text was not yet readable.
    bool TrySkipAnimateIn();
    bool IsAnimatingIn() const { return isAnimatingIn_ && !fiber_->IsTerminated(); }

protected:
    void OnDestroy() override { fiber_->Terminate(); }

private:
    Fibers::Routine AppearRoutine();
    Fibers::Routine HideRoutine();

    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    bool isAnimatingIn_ = false;
};

// Fades the dimmed background in to its authored alpha and out again.
class ImageFadeAnimation final : public Engine::ScriptBehaviour {
public:
    ImageFadeAnimation() = default;
    ImageFadeAnimation(const ImageFadeAnimation& other)
        : Engine::ScriptBehaviour(other), image(other.image), curve(other.curve), duration(other.duration) {}
    Engine::Ref<Engine::UI::Graphic> image;
    std::optional<Engine::AnimationCurve> curve;
    float duration = 0.25f;

    void Initialize();
    void FadeIn();
    void FadeOut() { fiber_->Start(FadeOutRoutine()); }
    Fibers::Routine FadeOutRoutine();

protected:
    void OnDestroy() override { fiber_->Terminate(); }

private:
    void SetAlpha(float alpha);
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    float initialIntensity_ = 1.0f;
};

// ---- loads that outlive a cut-short caller --------------------------------------------------------

// A load is run on a fiber of its own, so a caller cut short (a skip) does not cut the load short
// half-way, with a bundle opened but not yet counted. A load still running when everything is
// released gives its asset back as soon as it arrives.
class PendingLoads final {
public:
    ~PendingLoads();
    Fibers::Routine Await(Fibers::Routine load, std::function<Fibers::Routine()> releaseLate);
    // Everything running now comes back late.
    void MarkAllLate();
    int Running() const;

private:
    struct Pending {
        std::unique_ptr<Fibers::Fiber> fiber;
        bool late = false;
    };
    void Prune();
    std::vector<std::shared_ptr<Pending>> pending_;
};

// ---- character assets ------------------------------------------------------------------------------

class PortholeCharacter;

struct StoryDialogCharacterTextureExpressions {
    std::string expressionName;
    std::shared_ptr<Engine::Texture2D> texture;
};

// A speaker: the tint of its bubble, its optional live porthole and its flat expressions.
class StoryDialogCharacterAsset final : public Engine::ScriptBehaviour {
public:
    StoryDialogCharacterAsset() = default;
    StoryDialogCharacterAsset(const StoryDialogCharacterAsset& other)
        : Engine::ScriptBehaviour(other), color(other.color), gradient(other.gradient),
          gradientTexture(other.gradientTexture), shift(other.shift), porthole(other.porthole),
          spriteExpressions(other.spriteExpressions) {}
    Engine::Color color{1, 1, 1, 1};
    // For gradient-mapped decorations: the texture wins over the gradient, an unauthored
    // gradient gives way to black-to-colour.
    std::optional<Engine::Gradient> gradient;
    std::shared_ptr<KorvaneModules::KorvaneUI::GradientTexture> gradientTexture;
    int shift = 0;
    Engine::Ref<PortholeCharacter> porthole;
    std::vector<StoryDialogCharacterTextureExpressions> spriteExpressions;

    // Whether the gradient differs from the default white, opaque one.
    static bool IsAuthored(const std::optional<Engine::Gradient>& gradient);
    // What a gradient-mapped decoration is given when neither a texture nor an authored gradient is.
    Engine::Gradient TintGradient() const;

    // The first expression of that name (ignoring case) with a picture.
    std::shared_ptr<Engine::Texture2D> ExpressionTexture(const std::string& expression) const;
};

struct DialogCharacterAssetBundleData {
    std::string character;
    std::string id;
    std::string pathExtension;
};

struct StoryDialogCharacterDatabase {
    std::string rootPath;
    std::vector<DialogCharacterAssetBundleData> assetBundlesData;
    std::vector<std::string> localBundles;
};

// Character ids to their place in the story's bundles; the first entry for an id wins.
class DialogCharacterAssetDeliveryPolicy final : public KorvaneModules::AssetDelivery::IAssetDeliveryPolicy {
public:
    DialogCharacterAssetDeliveryPolicy(
        std::shared_ptr<Story::IDatabaseGetter<StoryDialogCharacterDatabase>> database,
        std::shared_ptr<KorvaneModules::StreamingMode::IAssetLocationFactory> locations)
        : database_(std::move(database)), locations_(std::move(locations)) {}
    std::shared_ptr<KorvaneModules::AssetDelivery::IAssetLocation>
    GetLocationForAsset(const std::string& assetId) const override;
    static std::string EditorPath(const std::string& rootPath, const std::string& pathExtension);
    static std::string AssetName(const std::string& pathExtension);

private:
    std::shared_ptr<Story::IDatabaseGetter<StoryDialogCharacterDatabase>> database_;
    std::shared_ptr<KorvaneModules::StreamingMode::IAssetLocationFactory> locations_;
};

using CharacterResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<StoryDialogCharacterAsset>>>;

class IDialogCharacterAssetLoader {
public:
    virtual ~IDialogCharacterAssetLoader() = default;
    virtual Fibers::Routine Load(std::string character, CharacterResult result) = 0;
    virtual Fibers::Routine ReleaseAndUnloadAllAssets() = 0;
};

class DialogCharacterAssetLoader final : public IDialogCharacterAssetLoader {
public:
    explicit DialogCharacterAssetLoader(std::shared_ptr<KorvaneModules::AssetDelivery::AssetLoader> loader)
        : loader_(std::move(loader)) {}
    Fibers::Routine Load(std::string character, CharacterResult result) override;
    Fibers::Routine ReleaseAndUnloadAllAssets() override;
    int PendingLoads() const { return pending_.Running(); }

private:
    std::shared_ptr<KorvaneModules::AssetDelivery::AssetLoader> loader_;
    class PendingLoads pending_;
};

// The dialog pictures' loader with the same guard against a skip during a load.
class GuardedDialogImageLoader final : public StoryDialog::IDialogImageLoader {
public:
    explicit GuardedDialogImageLoader(std::shared_ptr<StoryDialog::IDialogImageLoader> inner)
        : inner_(std::move(inner)) {}
    Fibers::Routine Load(std::string imageName, TextureResult result) override;
    Fibers::Routine ReleaseAndUnloadAllAssets() override;

private:
    std::shared_ptr<StoryDialog::IDialogImageLoader> inner_;
    class PendingLoads pending_;
};

class IStoryDialogViewFacade {
public:
    virtual ~IStoryDialogViewFacade() = default;
    virtual Fibers::Routine LoadCharacter(std::string character, CharacterResult result) = 0;
};

class StoryDialogViewFacade final : public IStoryDialogViewFacade {
public:
    explicit StoryDialogViewFacade(std::shared_ptr<IDialogCharacterAssetLoader> loader)
        : loader_(std::move(loader)) {}
    Fibers::Routine LoadCharacter(std::string character, CharacterResult result) override {
        co_yield loader_->Load(std::move(character), std::move(result));
    }

private:
    std::shared_ptr<IDialogCharacterAssetLoader> loader_;
};

// ---- porthole characters ---------------------------------------------------------------------------

// The square target a porthole's camera draws into. Without a GPU the camera's drawing is the
// character's colour, and every drawn frame is counted, so a still copy can be told from a blank.
class PortholeRenderTexture final {
public:
    explicit PortholeRenderTexture(int size) : size_(size) {}
    int width() const { return size_; }
    int height() const { return size_; }
    void Draw(Engine::Color color);
    int FramesDrawn() const { return framesDrawn_; }
    bool IsReleased() const { return released_; }
    void Release() { released_ = true; }
    // The texture the live frame is drawn into, for the image that shows the speaker while talking.
    const std::shared_ptr<Engine::Texture2D>& Texture() const { return target_; }
    // Reads the drawn frame into a new texture; none once released.
    std::shared_ptr<Engine::Texture2D> ReadPixels() const;

private:
    int size_;
    Engine::Color color_{0, 0, 0, 0};
    std::shared_ptr<Engine::Texture2D> target_;
    int framesDrawn_ = 0;
    bool released_ = false;
};

// Effects are named by their path under the porthole's object: a copied porthole finds its own
// effect objects, where a reference would still point into the template it was copied from.
struct CharacterAnimationMapping {
    std::string animationName;
    std::vector<std::string> animations;
    std::string vfx;
    std::string mirroredVfx;
};

// Plays a porthole's expressions on its model's animator (the engine animator on the same object):
// the mapped states one after another, each cross-faded in once the one before has played through,
// the last one staying.
class CharacterAnimator final : public Engine::ScriptBehaviour {
public:
    CharacterAnimator() = default;
    CharacterAnimator(const CharacterAnimator& other)
        : Engine::ScriptBehaviour(other), blendingTime(other.blendingTime),
          characterAnimationMappings(other.characterAnimationMappings), vfxs(other.vfxs) {}
    float blendingTime = 0.25f;
    std::vector<CharacterAnimationMapping> characterAnimationMappings;
    // Every effect any mapping may turn on; all go off before an expression plays.
    std::vector<std::string> vfxs;

    // The model's engine animator, or none.
    Engine::Animator* EngineAnimator() const;
    bool HasMapping(const std::string& animation) const;
    void PlayAnimation(const std::string& animation, bool blending, bool isMirrored);
    Fibers::Routine PlayAnimationAsync(std::string animation, bool blending, bool isMirrored);
    void SetSpeed(float value);

protected:
    void Update() override;
    void OnDestroy() override { fiber_->Terminate(); }

private:
    const CharacterAnimationMapping* FindMapping(const std::string& animation) const;
    float StateLength(const std::string& state) const;
    Engine::GameObject* Effect(const std::string& path) const;

    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    // Lower-cased names to mapping indices, the first of equal names winning; built on first use.
    mutable std::optional<std::vector<std::pair<std::string, std::size_t>>> mappingLookup_;
};

// The live 3D speaker: its model's colour, its animator and its render target.
class PortholeCharacter final : public Engine::ScriptBehaviour {
public:
    PortholeCharacter() = default;
    PortholeCharacter(const PortholeCharacter& other)
        : Engine::ScriptBehaviour(other), size(other.size), modelColor(other.modelColor),
          hasCamera(other.hasCamera) {}
    int size = 256;
    Engine::Color modelColor{1, 1, 1, 1};
    bool hasCamera = true;

    // The character animator on the porthole's own object (a copy finds its own), or none.
    CharacterAnimator* Animator() const;
    void Initialize(const std::string& expression, bool isMirrored);
    const std::shared_ptr<PortholeRenderTexture>& RenderTexture() const { return renderTexture_; }
    bool IsMirrored() const { return isMirrored_; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<PortholeRenderTexture> renderTexture_;
    bool isMirrored_ = false;
};

// Shows a live porthole in a raw image, and turns it into a still picture on demand.
class PortholeCharacterRenderer final : public Engine::ScriptBehaviour {
public:
    PortholeCharacterRenderer() = default;
    PortholeCharacterRenderer(const PortholeCharacterRenderer& other)
        : Engine::ScriptBehaviour(other), image(other.image) {}
    Engine::Ref<Engine::UI::RawImage> image;

    struct Data {
        const PortholeCharacter* portholeCharacter = nullptr;
        std::string expression;
        float zOffset = 0;
        bool isMirrored = false;
    };
    void Initialize(const Data& data);
    // The last drawn frame as a texture the caller owns; the 3D instance goes either way.
    std::shared_ptr<Engine::Texture2D> FreezeToSnapshot();
    void ReleaseCharacter();
    PortholeCharacter* Character() const { return instance_.get(); }

protected:
    void OnDestroy() override { ReleaseCharacter(); }

private:
    Engine::Ref<PortholeCharacter> instance_;
};

// Sets its object's layer, and every descendant's, a few frames after it starts: objects a template
// builds later (a model's effects, a copied widget's children) end up on the layer too.
class LateLayerSetter final : public Engine::ScriptBehaviour {
public:
    LateLayerSetter() = default;
    LateLayerSetter(const LateLayerSetter& other)
        : Engine::ScriptBehaviour(other), layer(other.layer), delayFrames(other.delayFrames) {}
    int layer = 0;
    int delayFrames = 1;

protected:
    void Start() override;
    void Update() override { fiber_->Step(); }
    void OnDestroy() override { fiber_->Terminate(); }

private:
    Fibers::Routine SetLayerLate();

    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
};

// ---- step widgets ------------------------------------------------------------------------------------

class IDialogStepWidget {
public:
    virtual ~IDialogStepWidget() = default;
    virtual void OnStepLeft() = 0;
    virtual void Close() = 0;
};

struct DialogBubbleTypeElements {
    int bubbleType = 0;
    std::vector<Engine::Ref<Engine::GameObject>> pivots;
    float outerDecorationWidth = 0;
};

class DialogMessageWidget final : public Engine::ScriptBehaviour, public IDialogStepWidget {
public:
    static constexpr float RenderedSizeSlack = 6;

    DialogMessageWidget() = default;
    DialogMessageWidget(const DialogMessageWidget& other);
    Engine::Ref<DialogMessageAnimator> animator;
    Engine::Ref<Engine::UI::Text> name;
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<PortholeCharacterRenderer> portholeCharacterRenderer;
    Engine::Ref<Engine::UI::RawImage> characterImage;
    float offsetBetweenPortholes = 10;
    std::vector<Engine::Ref<Engine::UI::Graphic>> imagesToColor;
    std::vector<DialogBubbleTypeElements> bubbleTypeElements;
    Engine::Ref<Engine::UI::RectTransform> bubble;
    Engine::Ref<Engine::UI::RectTransform> characterContainer;
    Engine::Vector2 minimumTextSize{160, 60};

    struct Data {
        std::shared_ptr<const DialogMessage> dialogMessage;
        int index = 0;
        std::shared_ptr<StoryDialogCharacterAsset> characterAsset;
    };
    void Initialize(Data data);
    void OnStepLeft() override;
    void Close() override;
    bool TrySkipAppearAnimation();
    bool IsAppearing() const;
    bool IsCharacterFrozen() const { return isCharacterFrozen_; }
    const std::shared_ptr<Engine::Texture2D>& FrozenCharacterTexture() const { return frozen_; }

private:
    bool SetupPorthole();
    bool SetupSprite();
    void SetupBubbleType();
    void FitBubble();

    Data data_;
    std::shared_ptr<Engine::Texture2D> frozen_;
    bool isCharacterFrozen_ = false;
};

class DialogNarrationWidget final : public Engine::ScriptBehaviour, public IDialogStepWidget {
public:
    DialogNarrationWidget() = default;
    DialogNarrationWidget(const DialogNarrationWidget& other)
        : Engine::ScriptBehaviour(other), bounceScaleAnimation(other.bounceScaleAnimation), text(other.text) {
    }
    Engine::Ref<BounceScaleAnimation> bounceScaleAnimation;
    Engine::Ref<Engine::UI::Text> text;

    void Initialize(const std::string& sourceText);
    void OnStepLeft() override {}
    void Close() override;
};

// A picture banner across the column, zoomed open in place by a tap.
class DialogImageWidget final : public Engine::ScriptBehaviour, public IDialogStepWidget {
public:
    DialogImageWidget() = default;
    DialogImageWidget(const DialogImageWidget& other)
        : Engine::ScriptBehaviour(other), bounceScaleAnimation(other.bounceScaleAnimation),
          image(other.image), maskTop(other.maskTop), maskBottom(other.maskBottom),
          borderTop(other.borderTop), borderBottom(other.borderBottom), clickSpace(other.clickSpace),
          zoomSettings(other.zoomSettings), mediaClipController(other.mediaClipController) {}
    Engine::Ref<BounceScaleAnimation> bounceScaleAnimation;
    Engine::Ref<Engine::UI::RawImage> image;
    Engine::Ref<Engine::UI::RectTransform> maskTop;
    Engine::Ref<Engine::UI::RectTransform> maskBottom;
    Engine::Ref<Engine::UI::RectTransform> borderTop;
    Engine::Ref<Engine::UI::RectTransform> borderBottom;
    Engine::Ref<Engine::UI::RectTransform> clickSpace;
    DialogImageZoomSettings zoomSettings;
    Engine::Ref<DialogMediaClipController> mediaClipController;

    struct Data {
        std::shared_ptr<Engine::Texture2D> texture;
    };
    void Initialize(Data data);
    bool TryHandleBannerClick(Engine::Vector2 screenPoint);
    void OnScrollDragStarted();
    void OnStepLeft() override {}
    void Close() override;
    bool IsExpanded() const { return animator_ && animator_->IsExpanded(); }
    bool IsTransitioning() const { return animator_ && animator_->IsTransitioning(); }
    Engine::Signal<>& Collapsed() { return collapsed_; }
    const DialogImageRects& Rects() const { return rects_; }
    DialogImageExpansionSpacer* Spacer() const { return spacer_.get(); }

protected:
    void OnDestroy() override;

private:
    void SetupMediaClipping();

    Data data_;
    Engine::UI::Canvas* parentCanvas_ = nullptr;
    DialogImageRects rects_;
    std::unique_ptr<DialogImageExpansionSpacer> spacer_;
    std::unique_ptr<DialogSiblingLayoutRefresher> refresher_;
    std::unique_ptr<DialogImageScrollCenterer> centerer_;
    std::unique_ptr<DialogImageExpansionAnimator> animator_;
    std::unique_ptr<DialogImageEdgeLayout> edgeLayout_;
    Engine::Subscription animatorCollapsed_;
    Engine::Signal<> collapsed_;
};

// ---- the view ------------------------------------------------------------------------------------------

class DialogView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    static constexpr const char* TemplatePath = "DialogView";

    DialogView() = default;
    DialogView(const DialogView& other);

    struct Data {
        std::shared_ptr<const Dialog> dialog;
        std::function<void()> close;
        std::shared_ptr<IDialogCharacterAssetLoader> dialogCharacterAssetLoader;
        std::shared_ptr<StoryDialog::IDialogImageLoader> dialogImageLoader;
    };

    Engine::Ref<Engine::UI::RectTransform> content;
    Engine::Ref<Engine::GameObject> dialogMessageWidgetLeft;
    Engine::Ref<Engine::GameObject> dialogMessageWidgetRight;
    Engine::Ref<Engine::GameObject> dialogImageWidget;
    Engine::Ref<Engine::GameObject> dialogNarrationWidget;
    Engine::Ref<ImageFadeAnimation> bgFadeAnimation;
    float initialDelay = 0.3f;
    Engine::Ref<Engine::UI::Button> skipButton;
    Engine::Ref<Engine::UI::Button> nextStepButton;
    Engine::Ref<Engine::UI::CanvasGroup> tapAnywhereGroup;
    float tapAnywhereFadeDuration = 0.3f;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    float scrollAdjustDuration = 0.25f;
    std::optional<Engine::AnimationCurve> scrollAdjustCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Initialize(Data data);
    // A tap anywhere; `screenPoint` is where it landed.
    void SetupNextStep(Engine::Vector2 screenPoint = {-1e6f, -1e6f});
    void Close(bool isSkip);
    // A drag of the column.
    void OnScrollDragStarted();

    bool IsClosing() const { return isClosing_; }
    int CurrentStepIndex() const { return currentStepIndex_; }
    bool IsSettingUpStep() const { return !fiber_->IsTerminated(); }
    const std::vector<IDialogStepWidget*>& StepWidgets() const { return stepWidgets_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Fibers::Routine FirstStep();
    Fibers::Routine NextStep();
    Fibers::Routine SetupStep(std::shared_ptr<const StoryDialog::DialogStep> step);
    Fibers::Routine Closing(bool isSkip);
    Fibers::Routine FadeTapAnywhere(float targetAlpha);
    void AdjustScroll();
    Fibers::Routine ScrollToBottom();
    Engine::GameObject* AddWidget(const Engine::Ref<Engine::GameObject>& widgetTemplate);

    Data data_;
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    std::unique_ptr<Fibers::Fiber> scrollFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    std::unique_ptr<Fibers::Fiber> closingFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    std::unique_ptr<Fibers::Fiber> tapAnywhereFadeFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    int currentStepIndex_ = 0;
    bool isClosing_ = false;
    std::vector<IDialogStepWidget*> stepWidgets_;
    std::vector<Engine::Subscription> subscriptions_;
};

// ---- presenter and composition ------------------------------------------------------------------------

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<DialogView> CreateDialogView() = 0;
    virtual Fibers::Routine
    CreateDialogViewAsync(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<DialogView>>> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<DialogView> CreateDialogView() override;
    Fibers::Routine CreateDialogViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<DialogView>>> result) override;
};

class DialogViewController final {
public:
    DialogViewController(
        std::shared_ptr<IAssetModel> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IDialogCharacterAssetLoader> characters,
        std::shared_ptr<StoryDialog::IDialogImageLoader> images)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          characters_(std::move(characters)), images_(std::move(images)) {}
    Fibers::Routine ShowView(std::shared_ptr<const Dialog> dialog);
    const std::shared_ptr<DialogView>& View() const { return view_; }

private:
    std::shared_ptr<IAssetModel> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IDialogCharacterAssetLoader> characters_;
    std::shared_ptr<StoryDialog::IDialogImageLoader> images_;
    std::shared_ptr<DialogView> view_;
};

class DialogPresenter final : public StoryDialog::IDialogPresenter {
public:
    using Factory = std::function<std::shared_ptr<DialogViewController>()>;
    explicit DialogPresenter(Factory factory) : factory_(std::move(factory)) {}
    Fibers::Routine Present(std::shared_ptr<const Dialog> dialog) override;
    // The controller of the dialog on screen, or null.
    const std::shared_ptr<DialogViewController>& Current() const { return current_; }

private:
    Factory factory_;
    std::shared_ptr<DialogViewController> current_;
};

// The dialog's screen: registers itself as the dialog runner's one presenter.
class StoryDialogViewSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryDialogViewSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Story::IStoryContentManifestFacade> storyContentManifestFacade,
        std::shared_ptr<StoryBackground::IStoryBackgroundAssetDelivery> assetDelivery,
        std::shared_ptr<StoryDialog::IDialogImageLoader> dialogImageLoader,
        std::shared_ptr<StoryDialog::IDialogPresenterRegistry> dialogPresenterRegistry);

    std::shared_ptr<IStoryDialogViewFacade> storyDialogViewFacade;
};

void RegisterDialogViewTemplates();
void RegisterStoryDialogViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StoryDialogView
