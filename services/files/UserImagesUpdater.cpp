/*
 * Fills user image widgets with a picture and a frame, and creates such widgets from a template.
 * An update request finds or creates the controller kept for the widget, and that controller looks
 * up an image provider by type and a frame provider by frame id. Image updates run on a fiber that
 * holds a raw widget pointer, so removal has to be announced while the widget still exists. Two
 * composers wire the parts together, and the last function registers them for reflection.
 */
#include "services/files/UserImagesUpdater.h"

#include "base/hashing/StableHash.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/RandomHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "services/files/LogCategory.h"

namespace KorvaneModules::UserImages {

void UserImageWidgetController::Update(const UserImageUpdateParameters& parameters) {
    // A type counts only together with an id. Type "x" without an id goes to the default provider,
    // and so does id "7" without a type, in which case "7" still reaches that provider.
    const std::string type = parameters.ImageType && parameters.ImageId
                                 ? *parameters.ImageType
                                 : std::string(DefaultUserImageProvider::ID);
    if (auto provider = imageProviders_->Find(type)) {
        // A missing id reaches the provider as empty text; only the default provider reads it.
        fiber_.Start(provider->UpdateUserImage(parameters.ImageId.value_or(std::string()), widget_));
    } else {
        widget_->ShowDefault();
    }
    // No frame id means no change, so a frame set by an earlier update stays.
    if (!parameters.ImageFrameId) return;
    // A frame no provider knows leaves the frame shown as it is.
    if (auto frameProvider = frameProviders_->Find(*parameters.ImageFrameId))
        frameProvider->UpdateUserImageFrame(*parameters.ImageFrameId, widget_);
}

std::shared_ptr<IUserImageWidgetController>
UserImageWidgetControllerRepository::CreateController(IUserImageWidget* widget) {
    auto controller = factory_->CreateUserImageWidgetController(widget);
    // The raw pointer serves as the key. An entry left behind by a destroyed widget would be found
    // again by a new widget at the same address, which is why removal must be announced.
    controllers_[widget] = controller;
    return controller;
}

std::shared_ptr<IUserImageWidgetController>
UserImageWidgetControllerRepository::GetController(IUserImageWidget* widget) {
    // Searches without inserting, so asking about an unknown widget leaves no empty entry behind.
    const auto it = controllers_.find(widget);
    return it == controllers_.end() ? nullptr : it->second;
}

void UserImagesUpdater::UpdateUserImageWidget(UserImageUpdateParameters parameters,
                                              IUserImageWidget* widget) {
    auto controller = repository_->GetController(widget);
    if (!controller) controller = repository_->CreateController(widget);
    controller->Update(parameters);
}

// Accepts a widget that was never updated or was already removed; without a controller there is
// nothing to undo.
void UserImagesUpdater::NotifyUserImageWidgetRemoved(IUserImageWidget* widget) {
    auto controller = repository_->GetController(widget);
    if (!controller) return;
    // Cancelling comes first because dropping the map entry frees the controller only if nobody
    // else holds it, and its fiber could go on writing to the widget.
    controller->CancelUpdate();
    repository_->RemoveController(widget);
}

std::int32_t DefaultUserImageProvider::Seed(const std::optional<std::string>& id) {
    if (!id) return -1;
    // Stable within (and across) runs; the picture chosen is never stored.
    return ::KorvaneModules::Hashing::StableSeedOf(*id);
}

Fibers::Routine DefaultUserImageProvider::UpdateUserImage(std::string id, IUserImageWidget* widget) {
    // The controller sends a missing id as empty text. It is turned back into no value here, so it
    // gets the seed -1 and not the hash of an empty string.
    const auto portrait = RandomHelper::RandomPortrait(Seed(id.empty() ? std::nullopt : std::optional(id)));
    if (portrait)
        widget->ShowTexture(portrait);
    else
        widget->ShowDefault();
    // Nothing above waits, but without this line the body would be an ordinary function that
    // returns no routine.
    co_return;
}

UserImagesSystemComposer::UserImagesSystemComposer() {
    auto imageProviders = std::make_shared<UserImageProviderRegistry>();
    auto frameProviders = std::make_shared<UserImageFrameProviderRegistry>();
    // Controllers look up providers at each update in these same registry objects, so a provider
    // registered later through the public fields still takes effect.
    auto factory = std::make_shared<UserImageWidgetControllerFactory>(imageProviders, frameProviders);
    auto repository = std::make_shared<UserImageWidgetControllerRepository>(std::move(factory));
    userImagesUpdater = std::make_shared<UserImagesUpdater>(std::move(repository));
    // Requests that lack a type or an id look for this provider; without it they would only get
    // the widget's own default.
    imageProviders->Register(std::make_shared<DefaultUserImageProvider>());
    userImageProviderRegistry = std::move(imageProviders);
    userImageFrameProviderRegistry = std::move(frameProviders);
}

namespace {

// Null passes through silently, while an instance without the component is logged. Both give null,
// so callers have one value to test.
IUserImageWidget* WidgetOf(Engine::GameObject* instance) {
    if (instance == nullptr) return nullptr;
    auto* widget = instance->GetComponent<IUserImageWidget>();
    if (widget == nullptr) {
        KorvaneLogging::Log::Error(UserImagesLogCategory::Instance(), [] {
            return std::string(UserImageAssetModel::WidgetTemplate) + " carries no user image widget";
        });
    }
    return widget;
}

} // namespace

IUserImageWidget* UserImageAssetModel::CreateUserImageWidget() {
    // Checked before instantiating, so a missing template ends in a log line with its name and a
    // null result.
    if (!Engine::ObjectTemplates::Contains(WidgetTemplate)) {
        KorvaneLogging::Log::Error(UserImagesLogCategory::Instance(),
                                   [] { return std::string("No template ") + WidgetTemplate; });
        return nullptr;
    }
    return WidgetOf(Engine::Object::Instantiate(WidgetTemplate));
}

Fibers::Routine UserImageAssetModel::CreateUserImageWidgetAsync(
    std::shared_ptr<Fibers::EnumeratorResult<IUserImageWidget*>> result) {
    // Templates are built in memory: the load is done by the next frame.
    co_yield nullptr;
    // Null if creation failed, so the caller has to test the value after the routine ends.
    result->value = CreateUserImageWidget();
}

// The lifecycle handler is kept as a member so that it lives as long as this composer.
UserImagesForCanvasSystemComposer::UserImagesForCanvasSystemComposer(
    std::shared_ptr<IUserImagesUpdater> updater)
    : userImageWidgetInstantiator(
          std::make_shared<UserImageWidgetInstantiator>(std::make_shared<UserImageAssetModel>())),
      lifecycleHandler_(std::make_shared<UserImageUpdaterLifecycleHandler>(std::move(updater))) {}

// The registered names are plain text and don't follow a rename of the C++ types, so lookups by
// name depend on them staying as they are.
void RegisterUserImagesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.userimages");
    assembly.Interface<IUserImagesUpdater>("KorvaneModules.UserImages.IUserImagesUpdater");
    assembly.Interface<IUserImageProviderRegistry>("KorvaneModules.UserImages.IUserImageProviderRegistry");
    assembly.Interface<IUserImageFrameProviderRegistry>(
        "KorvaneModules.UserImages.IUserImageFrameProviderRegistry");
    assembly.Interface<IUserImageWidgetInstantiator>(
        "KorvaneModules.UserImages.IUserImageWidgetInstantiator");
    assembly.Class<UserImagesSystemComposer>("KorvaneModules.UserImages.UserImagesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("userImagesUpdater", &UserImagesSystemComposer::userImagesUpdater)
        .Field("userImageProviderRegistry", &UserImagesSystemComposer::userImageProviderRegistry)
        .Field("userImageFrameProviderRegistry", &UserImagesSystemComposer::userImageFrameProviderRegistry);
    // Needs an updater at construction, such as the one the composer above exposes, so that one
    // has to be built first.
    assembly
        .Class<UserImagesForCanvasSystemComposer>(
            "KorvaneModules.UserImages.UserImagesForCanvasSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IUserImagesUpdater>>({.Parameters = {"updater"}})
        .Field("userImageWidgetInstantiator",
               &UserImagesForCanvasSystemComposer::userImageWidgetInstantiator);
}

} // namespace KorvaneModules::UserImages
