/*
 * Shows a fullscreen picture behind a story task and swaps it, at once or through black. The
 * composer wires task handlers to one controller, which creates the view on first need, asks the
 * image loader for a texture and hands it to the view. When the task ends, the controller drops
 * the view and starts releasing the loaded pictures. A new view must wait for that release, and a
 * routine that was suspended meanwhile must check that its view is still the current one.
 */
#include "story/story_background/StoryBackground.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/assets/StreamingMode.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "services/assets/AssetLoader.h"
#include "story/story_background/LogCategory.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <algorithm>

namespace Client::StoryBackground {

using namespace KorvaneModules;
using KorvaneLogging::Log;

// Crops the longer side of the texture and centres what is left. A 96x160 texture (aspect 0.6) on
// a 1080x2160 screen (0.5) keeps 0.5 / 0.6 = 0.833 of its width, starting at 0.083. On a 1536x2048
// screen (0.75) it keeps 0.6 / 0.75 = 0.8 of its height, starting at 0.1.
Engine::Rect AspectFillUvRect(float textureWidth, float textureHeight, float screenWidth,
                              float screenHeight) {
    // A zero or negative size has no usable aspect, so the whole texture is used and the divisions
    // below are never reached with zero.
    if (textureHeight <= 0 || screenHeight <= 0 || textureWidth <= 0 || screenWidth <= 0) return {0, 0, 1, 1};
    const float screenAspect = screenWidth / screenHeight;
    const float textureAspect = textureWidth / textureHeight;
    if (screenAspect < textureAspect) {
        const float width = screenAspect / textureAspect;
        return {(1 - width) * 0.5f, 0, width, 1};
    }
    const float height = textureAspect / screenAspect;
    return {0, (1 - height) * 0.5f, 1, height};
}

// A missing cover reads as fully clear, the same state in which a new view starts.
float StoryBackgroundView::FadeAlpha() const {
    auto* cover = fadeImage.get();
    return cover ? cover->color().a : 0.0f;
}

void StoryBackgroundView::SetFadeAlpha(float alpha) {
    if (auto* cover = fadeImage.get()) {
        auto color = cover->color();
        color.a = alpha;
        cover->SetColor(color);
    }
}

Fibers::Routine StoryBackgroundView::FadeTo(float target) {
    // The routine is suspended between frames and the view may be destroyed in that time, so it is
    // looked up again through this reference before each use.
    Engine::Ref<StoryBackgroundView> self(this);
    const float start = FadeAlpha();
    const float duration = fadeDuration;
    // Handled apart because the division by the duration below needs a positive value.
    if (duration <= 0) {
        SetFadeAlpha(target);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Engine::Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Smoothstep: slow at both ends and fastest in the middle. A quarter of the way through
        // gives 0.0625 * 2.5 = 0.156, and halfway gives exactly 0.5.
        const float eased = t * t * (3 - 2 * t);
        auto* view = self.get();
        if (!view) co_return;
        view->SetFadeAlpha(start + (target - start) * eased);
        // Leaves without yielding, so the fade finishes in the same frame that reaches the
        // duration.
        if (elapsed >= duration) break;
        co_yield nullptr;
    }
    // Sets the exact target, whatever rounding the interpolation left behind.
    if (auto* view = self.get()) view->SetFadeAlpha(target);
}

void StoryBackgroundView::SetBackdrop(std::shared_ptr<Engine::Texture2D> texture, float screenWidth,
                                      float screenHeight) {
    auto* backdrop = backdropImage.get();
    if (!backdrop) return;
    // Clearing the texture as well as disabling the image means the view no longer refers to the
    // old picture.
    if (!texture) {
        backdrop->SetTexture(nullptr);
        backdrop->SetEnabled(false);
        return;
    }
    // The crop depends on both the texture's size and the screen's, so it is worked out anew for
    // each picture before the image is switched on.
    backdrop->SetUvRect(AspectFillUvRect(static_cast<float>(texture->width()),
                                         static_cast<float>(texture->height()), screenWidth, screenHeight));
    backdrop->SetTexture(std::move(texture));
    backdrop->SetEnabled(true);
}

namespace {

// The placeholder look: a full-screen picture with a black cover over it.
void BuildStoryBackgroundView(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Engine::GameObject* backdropObject = Child(root, "Backdrop", {0, 0}, {1, 1});
    auto* backdrop = backdropObject->AddComponent<Engine::UI::RawImage>();
    // The picture is decoration and must not catch input meant for what lies behind it.
    backdrop->SetRaycastTarget(false);
    // Stays off until SetBackdrop supplies a texture.
    backdrop->SetEnabled(false);
    Engine::GameObject* fadeObject = Child(root, "Fade", {0, 0}, {1, 1});
    // The cover starts black but fully transparent; fades change its alpha and keep the colour.
    auto* fade = Panel(*fadeObject, Engine::Color(0, 0, 0, 0));

    auto* view = root.AddComponent<StoryBackgroundView>();
    view->backdropImage = backdrop;
    view->fadeImage = fade;
}

} // namespace

// Runs before each view is created, so the check keeps the template from being registered twice.
void RegisterStoryBackgroundViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(StoryBackgroundView::TemplatePath))
        Engine::ObjectTemplates::Register(StoryBackgroundView::TemplatePath, &BuildStoryBackgroundView);
}

std::shared_ptr<StoryBackgroundView> AssetModel::CreateStoryBackgroundView() {
    RegisterStoryBackgroundViewTemplate();
    return ViewTemplates::InstantiateView<StoryBackgroundView>(StoryBackgroundView::TemplatePath);
}

Fibers::Routine AssetModel::CreateStoryBackgroundViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<StoryBackgroundView>>> result) {
    co_yield nullptr; // built-in templates load in a frame
    result->value = CreateStoryBackgroundView();
}

// The parts are joined without separators, so the root and folder must bring their own trailing
// slashes. "Images/", "Chapter1/" and "living_room" give
// "Assets/ModulesAssets/StoryBackground/AssetBundle/Images/Chapter1/living_room.png".
std::string StoryBackgroundAssetDeliveryPolicy::EditorPath(const std::string& rootPath,
                                                           const std::string& folderPathExtension,
                                                           const std::string& pathExtension) const {
    return std::string(StoryBackgroundConstants::AssetBundlePath) + rootPath + folderPathExtension +
           pathExtension + StoryBackgroundConstants::ImageExtension;
}

Fibers::Routine StoryBackgroundImageLoader::Load(
    std::string imageName,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>> result) {
    if (!policy_ || !policy_->GetLocationForAsset(imageName)) {
        Log::Error(Logging::LogCategory::Instance(),
                   [&] { return "No chapter's backgrounds list the image \"" + imageName + "\""; });
        co_return;
    }
    auto image = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::UI::RawImage>>>();
    co_yield static_cast<AssetDelivery::IAssetLoader&>(*loader_).LoadAsset<Engine::UI::RawImage>(imageName,
                                                                                                 image);
    // Both the raw image and its texture are needed; an image without a texture counts as a failed
    // load and is logged below.
    if (image->value && image->value->texture()) {
        if (result) result->value = image->value->texture();
        co_return;
    }
    Log::Error(Logging::LogCategory::Instance(),
               [&] { return "The background image \"" + imageName + "\" could not be loaded"; });
}

Fibers::Routine StoryBackgroundImageLoader::ReleaseAndUnloadAllAssets() {
    co_yield loader_->ReleaseAndUnloadAllAssets();
}

StoryBackgroundController::StoryBackgroundController(
    std::shared_ptr<IAssetModel> assetModel,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
    std::shared_ptr<IStoryBackgroundImageLoader> imageLoader,
    std::shared_ptr<Story::IStoryFacade> storyFacade)
    : assetModel_(std::move(assetModel)), presenter_(std::move(presenter)),
      imageLoader_(std::move(imageLoader)) {
    // The callback captures a bare this, so the subscription must not outlive the controller. It
    // is the last member declared and therefore the first destroyed.
    if (storyFacade)
        taskEnded_ = storyFacade->TaskEnded().Subscribe([this](const Story::TaskAsset&) { OnTaskEnded(); });
}

// Makes sure there is a view on screen, reusing the current one if there is one. On failure view_
// stays null, so callers have to test it after waiting.
Fibers::Routine StoryBackgroundController::EnsureView() {
    // The release unloads everything the image loader holds, so a new task's picture must not be
    // requested while it runs. This relies on a fiber that was never started counting as
    // terminated.
    while (!cleanupFiber_->IsTerminated())
        co_yield nullptr;
    if (view_) co_return;
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<StoryBackgroundView>>>();
    co_yield assetModel_->CreateStoryBackgroundViewAsync(result);
    if (!result->value) {
        Log::Error(Logging::LogCategory::Instance(),
                   [] { return std::string("The story background view could not be created"); });
        co_return;
    }
    view_ = result->value;
    // The cover and backdrop are reset before the view is presented, so it first appears with
    // nothing drawn and the map still visible.
    view_->SetFadeAlpha(0);
    view_->SetBackdrop(nullptr, 0, 0);
    presenter_->ShowInstantly(view_);
}

// An empty name skips the load and passes no texture, which turns the backdrop off. A failed load
// ends the same way, so the previous picture does not stay up.
Fibers::Routine StoryBackgroundController::ApplyBackdrop(std::string imageName) {
    // This copy keeps the view object alive across the load and is what view_ is compared with
    // afterwards.
    auto view = view_;
    if (!view) co_return;
    std::shared_ptr<Engine::Texture2D> texture;
    if (!imageName.empty()) {
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>>();
        co_yield imageLoader_->Load(imageName, result);
        texture = result->value;
        // The task may have ended while the picture loaded.
        if (view != view_) co_return;
    }
    view->SetBackdrop(std::move(texture), static_cast<float>(Engine::Screen::width()),
                      static_cast<float>(Engine::Screen::height()));
}

Fibers::Routine StoryBackgroundController::SetImmediate(std::string imageName) {
    co_yield EnsureView();
    if (!view_) co_return;
    // Clears any black left by a fade that did not run to its end.
    view_->SetFadeAlpha(0);
    co_yield ApplyBackdrop(std::move(imageName));
}

// The picture is swapped while the cover is black, so neither the change nor the loading time is
// seen. With the default fade of 0.35 seconds and the step's hold of 0.6, a change takes about
// 0.35 + 0.35 + 0.6 = 1.3 seconds plus loading.
Fibers::Routine StoryBackgroundController::ChangeWithFade(std::string imageName, float holdSeconds) {
    co_yield EnsureView();
    auto view = view_;
    if (!view) co_return;
    co_yield view->FadeTo(1);
    co_yield ApplyBackdrop(std::move(imageName));
    // If the task ended during the swap, view_ no longer matches and there is nothing left to
    // uncover. The hold below still runs in that case.
    if (view == view_) co_yield view->FadeTo(0);
    if (holdSeconds > 0) co_yield Fibers::FiberHelper::Wait(holdSeconds);
}

void StoryBackgroundController::OnTaskEnded() {
    // No view means this controller has shown nothing since the last release, so none is started.
    if (!view_) return;
    // Moving empties view_ first, which is how a routine suspended in a load or fade learns that
    // its view is gone.
    auto view = std::move(view_);
    presenter_->HideInstantly(view);
    // The game object may already have been destroyed elsewhere, so it is checked before being
    // destroyed here.
    if (auto* object = view->gameObject(); object && object->IsAlive()) Engine::Object::Destroy(object);
    // Started after the view is hidden, so that no picture is unloaded while still on display.
    // EnsureView waits on this same fiber.
    cleanupFiber_->Start(imageLoader_->ReleaseAndUnloadAllAssets());
}

// A staging of another type is ignored. The shared pointer parameter lives in the coroutine,
// keeping the staging alive while the picture loads.
Fibers::Routine SetBackgroundStagingHandler::Run(std::shared_ptr<const Story::TaskStaging> staging) {
    const auto* background = dynamic_cast<const SetBackgroundStaging*>(staging.get());
    if (background) co_yield background_->SetImmediate(background->BackgroundImageName);
}

// Finishes after the fades and the hold, so whoever waits on this step waits for the whole change.
Fibers::Routine
ChangeBackgroundTaskStepActionHandler::Run(std::shared_ptr<const Story::TaskStepAction> step) {
    const auto* change = dynamic_cast<const ChangeBackgroundTaskStep*>(step.get());
    if (change) co_yield background_->ChangeWithFade(change->BackgroundImageName, HoldSeconds);
}

StoryBackgroundSystemComposer::StoryBackgroundSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Story::IStoryFacade> storyFacade,
    std::shared_ptr<Story::IStoryContentManifestFacade> storyContentManifestFacade,
    std::shared_ptr<IStoryBackgroundAssetDelivery> storyBackgroundAssetDelivery) {
    // Both task types are made known to the JSON reader before their handlers are registered
    // below.
    RegisterStoryBackgroundTaskTypes();
    auto database = storyContentManifestFacade->CreateDatabaseGetter<StoryBackgroundDatabase>(
        StoryBackgroundConstants::DatabaseAssetPath);
    // The same policy goes to the asset loader and to the image loader, so the check made before a
    // load and the load itself agree on which names exist.
    auto policy = std::make_shared<StoryBackgroundAssetDeliveryPolicy>(
        database, StreamingMode::StreamingModeEditorStrategy::Current()->CreateAssetLocationFactory());
    auto loader = storyBackgroundAssetDelivery->CreateAssetLoader(policy);
    auto controller = std::make_shared<StoryBackgroundController>(
        std::make_shared<AssetModel>(), std::move(viewPresenter),
        std::make_shared<StoryBackgroundImageLoader>(std::move(loader), policy), storyFacade);
    storyBackgroundFacade = controller;
    // Both handlers share the one controller, so a step changes the very view that the staging put
    // up. storyFacade is still needed here, which is why it was copied rather than moved above.
    storyFacade->RegisterTaskStagingHandler<SetBackgroundStaging>(
        std::make_shared<SetBackgroundStagingHandler>(storyBackgroundFacade));
    storyFacade->RegisterTaskStepActionHandler<ChangeBackgroundTaskStep>(
        std::make_shared<ChangeBackgroundTaskStepActionHandler>(storyBackgroundFacade));
}

void RegisterStoryBackgroundTaskTypes() {
    JSON::JsonTypes::Register<SetBackgroundStaging>();
    JSON::JsonTypes::Register<ChangeBackgroundTaskStep>();
}

// The value under "bn" is a database id such as "Garden", not the asset name "garden".
void DescribeJson(JSON::RecordBuilder<SetBackgroundStaging>& r) {
    r.Name("KorvaneModules.StoryBackground.SetBackgroundStaging")
        .JsonType("SetBackgroundStaging")
        .Base<Story::TaskStaging>()
        .Field("bn", &SetBackgroundStaging::BackgroundImageName);
}

void DescribeJson(JSON::RecordBuilder<ChangeBackgroundTaskStep>& r) {
    r.Name("KorvaneModules.StoryBackground.ChangeBackgroundTaskStep")
        .JsonType("ChangeBackgroundTaskStep")
        .Base<Story::TaskStepAction>()
        .Field("bn", &ChangeBackgroundTaskStep::BackgroundImageName);
}

// The parameter names follow the order of the constructor's arguments and must be changed together
// with them.
void RegisterStoryBackgroundTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryBackgroundFacade>("Client.StoryBackground.IStoryBackgroundFacade");
    package.Interface<IStoryBackgroundAssetDelivery>("Client.StoryBackground.IStoryBackgroundAssetDelivery");
    package.Class<StoryBackgroundSystemComposer>("Client.StoryBackground.StoryBackgroundSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Story::IStoryFacade>,
                     std::shared_ptr<Story::IStoryContentManifestFacade>,
                     std::shared_ptr<IStoryBackgroundAssetDelivery>>(
            {.Parameters = {"viewPresenter", "storyFacade", "storyContentManifestFacade",
                            "storyBackgroundAssetDelivery"}})
        .Field("storyBackgroundFacade", &StoryBackgroundSystemComposer::storyBackgroundFacade);
}

} // namespace Client::StoryBackground
