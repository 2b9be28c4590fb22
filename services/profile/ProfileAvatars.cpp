/*
 * Finds avatar sprites and frames by id, tells whether a frame is accessible, and shows both on
 * user image widgets. A lookup goes from a provider through the assets factory to a container,
 * which searches its list and falls back to its default entry. Changes run the other way: a
 * requirement raises its signal, AvatarFrameRequirementRepository weighs it against the frame's
 * other requirements, and AvatarFrameAccessibility passes it on if the frame is a listed one. The
 * two composers build these objects in dependency order.
 */
#include "services/profile/ProfileAvatars.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::ProfileAvatars {

const std::shared_ptr<const IAvatarSprite>& NullAvatarSprite::Instance() {
    static const std::shared_ptr<const IAvatarSprite> instance = std::make_shared<NullAvatarSprite>();
    return instance;
}

const AvatarSpriteList& AvatarSpriteProvider::EmptySprites() {
    static const AvatarSpriteList empty;
    return empty;
}

std::shared_ptr<const IAvatarSprite> AvatarSpriteProvider::GetAvatarSprite(const std::string& id) {
    auto container = assetsFactory_->GetAvatarSpriteContainer();
    if (!container) return NullAvatarSprite::Instance();
    auto sprite = container->GetAvatarSprite(id);
    // AvatarSpriteContainer has already tried its default sprite, so null here means that neither
    // a match nor a default exists. Callers get the null sprite instead and need no null check.
    return sprite ? sprite : NullAvatarSprite::Instance();
}

const AvatarSpriteList& AvatarSpriteProvider::GetAllAvatarSprites() {
    auto container = assetsFactory_->GetAvatarSpriteContainer();
    return container ? container->GetAllAvatarSprites() : EmptySprites();
}

std::shared_ptr<const IAvatarFrame> AvatarFrameProvider::GetAvatarFrame(const std::string& id) {
    auto container = assetsFactory_->GetAvatarFrameContainer();
    // Null is a normal result for frames, which have no placeholder object as sprites do, so
    // callers must check for it.
    return container ? container->GetAvatarFrame(id) : nullptr;
}

std::shared_ptr<const IAvatarFrame> AvatarFrameProvider::GetDefaultAvatarFrame() {
    auto container = assetsFactory_->GetAvatarFrameContainer();
    return container ? container->DefaultAvatarFrame() : nullptr;
}

const AvatarFrameList& AvatarFrameProvider::GetAllAvatarFrames() {
    static const AvatarFrameList empty;
    auto container = assetsFactory_->GetAvatarFrameContainer();
    return container ? container->GetAllAvatarFrames() : empty;
}

void AvatarFrameRequirementRepository::AddFrameRequirement(
    std::shared_ptr<IAvatarFrameRequirement> requirement) {
    if (!requirement) return;
    // Subscribes before the pointer is moved into the list, since the move leaves requirement
    // empty. The handler captures this, so the subscription must not outlive the repository, which
    // holds it itself.
    subscriptions_.push_back(requirement->AvatarFrameRequirementChanged().Subscribe(
        [this](const std::string& frameId, bool met) { OnAvatarFrameRequirementChanged(frameId, met); }));
    requirements_.push_back(std::move(requirement));
}

bool AvatarFrameRequirementRepository::HasRequirement(const std::string& id) {
    for (const auto& requirement : requirements_)
        if (requirement->FrameID() == id) return true;
    return false;
}

// A frame may have several requirements and all must be met: with one met and one open the result
// is false. An id without requirements gives true.
bool AvatarFrameRequirementRepository::IsRequirementMet(const std::string& id) {
    for (const auto& requirement : requirements_)
        if (requirement->FrameID() == id && !requirement->IsRequirementMet()) return false;
    return true;
}

// Raises a change only when it agrees with the combined state. Take a frame with requirements A
// and B, both open: A met raises nothing, as B is still open; B met then raises true; A lost
// raises false, and B lost raises false again, so listeners can get the same value twice in a row.
void AvatarFrameRequirementRepository::OnAvatarFrameRequirementChanged(const std::string& frameId,
                                                                       bool requirementMet) {
    // Asks the requirements for their current state, so a requirement must update itself before it
    // raises its signal. If it announced true while still answering false, neither branch would
    // match and the change would go unreported.
    const bool overall = IsRequirementMet(frameId);
    if (requirementMet && overall)
        changed_.Raise(frameId, true);
    else if (!requirementMet && !overall)
        changed_.Raise(frameId, false);
}

AvatarFrameAccessibility::AvatarFrameAccessibility(
    std::shared_ptr<IAvatarFrameRequirementRepository> repository,
    std::shared_ptr<IProfileAvatars> profileAvatars)
    : repository_(std::move(repository)), profileAvatars_(std::move(profileAvatars)) {
    // Uses the member, as the move in the initializer list emptied the parameter. The repository
    // must not be null, because it is dereferenced here.
    subscription_ = repository_->AvatarFrameRequirementChanged().Subscribe(
        [this](const std::string& frameId, bool met) { InvokeAccessibilityChangedForFrame(frameId, met); });
}

bool AvatarFrameAccessibility::IsAvatarFrameAccessible(const std::string& avatarFrameId) {
    // The id is not compared with the known frames, so an unknown id without requirements counts
    // as accessible too.
    return !repository_->HasRequirement(avatarFrameId) || repository_->IsRequirementMet(avatarFrameId);
}

void AvatarFrameAccessibility::InvokeAccessibilityChangedForFrame(const std::string& frameId, bool met) {
    for (const auto& frame : profileAvatars_->GetAllAvatarFrames()) {
        // Null entries are skipped, and an id missing from the list raises nothing. The return
        // makes duplicate ids raise a single change.
        if (frame && frame->Id() == frameId) {
            changed_.Raise(frame->Id(), met);
            return;
        }
    }
}

ProfileAvatarsSystemComposer::ProfileAvatarsSystemComposer(
    std::shared_ptr<IAvatarSpriteProvider> avatarSpriteProvider,
    std::shared_ptr<IAvatarFrameProvider> avatarFrameProvider) {
    profileAvatars =
        std::make_shared<ProfileAvatars>(std::move(avatarSpriteProvider), std::move(avatarFrameProvider));
    avatarFrameRequirementRepository = std::make_shared<AvatarFrameRequirementRepository>();
    // Comes last because the constructor takes both objects above and subscribes to the repository
    // at once.
    avatarFrameAccessibility =
        std::make_shared<AvatarFrameAccessibility>(avatarFrameRequirementRepository, profileAvatars);
}

} // namespace KorvaneModules::ProfileAvatars

namespace KorvaneModules::ProfileAvatarsForCanvas {

std::shared_ptr<const IAvatarSprite> AvatarSpriteContainer::GetAvatarSprite(const std::string& id) const {
    // The first match wins when two sprites share an id. The default may itself be null, which
    // AvatarSpriteProvider turns into the null sprite.
    for (const auto& sprite : avatarSprites)
        if (sprite && sprite->Id() == id) return sprite;
    return defaultAvatarSprite;
}

std::shared_ptr<const IAvatarFrame> AvatarFrameContainer::GetAvatarFrame(const std::string& id) const {
    for (const auto& frame : avatarFrames)
        if (frame && frame->Id() == id) return frame;
    return defaultAvatarFrame;
}

namespace {

// A coroutine with nothing to do, which gives UpdateUserImage a Routine to return. UpdateUserImage
// must stay free of co_await, co_yield and co_return, or it would become a coroutine itself and
// its body would no longer be plain code that runs at the call.
Fibers::Routine Finished() {
    co_return;
}

} // namespace

// Fills the widget now, not on the routine's first step: by then a pooled widget may show another
// player, or be gone.
Fibers::Routine CanvasProfileAvatarProvider::UpdateUserImage(std::string id,
                                                             UserImages::IUserImageWidget* widget) {
    if (widget != nullptr) {
        auto sprite = spriteProvider_->GetAvatarSprite(id);
        // Compares pointers, which works because Instance returns one shared object; a second
        // NullAvatarSprite would be sent to ShowSprite.
        if (sprite == NullAvatarSprite::Instance())
            widget->ShowDefault();
        else
            widget->ShowSprite(sprite);
    }
    return Finished();
}

bool CanvasProfileAvatarProvider::SupportsFrame(const std::string& frameId) {
    return frameProvider_->GetAvatarFrame(frameId) != nullptr;
}

void CanvasProfileAvatarProvider::UpdateUserImageFrame(const std::string& frameId,
                                                       UserImages::IUserImageWidget* widget) {
    auto frame = frameProvider_->GetAvatarFrame(frameId);
    if (!frame) frame = frameProvider_->GetDefaultAvatarFrame();
    if (frame) widget->ShowFrame(frame->FrameObject());
}

ProfileAvatarsForCanvasSystemComposer::ProfileAvatarsForCanvasSystemComposer(
    std::shared_ptr<const IAvatarSpriteContainer> avatarSpriteContainer,
    std::shared_ptr<const IAvatarFrameContainer> avatarFrameContainer,
    std::shared_ptr<UserImages::IUserImageProviderRegistry> userImageProviderRegistry,
    std::shared_ptr<UserImages::IUserImageFrameProviderRegistry> userImageFrameProviderRegistry) {
    profileAvatarAssetsFactory = std::make_shared<CanvasProfileAvatarAssetsFactory>(
        std::move(avatarSpriteContainer), std::move(avatarFrameContainer));
    avatarSpriteProvider = std::make_shared<AvatarSpriteProvider>(profileAvatarAssetsFactory);
    avatarFrameProvider = std::make_shared<AvatarFrameProvider>(profileAvatarAssetsFactory);
    // One object serves as both image and frame provider. Either registry may be null, and then
    // that half is not registered.
    auto provider = std::make_shared<CanvasProfileAvatarProvider>(avatarSpriteProvider, avatarFrameProvider);
    if (userImageProviderRegistry) userImageProviderRegistry->Register(provider);
    if (userImageFrameProviderRegistry) userImageFrameProviderRegistry->Register(provider);
}

void RegisterProfileAvatarsTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The names are plain strings that the compiler cannot compare with the members, so a renamed
    // field leaves its text unchanged. The Parameters lists follow the order of the constructor
    // arguments.
    auto package = registry.Assembly("com.zarozudidado.profileavatars");
    package.Interface<IAvatarSpriteContainer>("KorvaneModules.ProfileAvatars.IAvatarSpriteContainer");
    package.Interface<IAvatarFrameContainer>("KorvaneModules.ProfileAvatars.IAvatarFrameContainer");
    package.Interface<IProfileAvatarAssetsFactory>(
        "KorvaneModules.ProfileAvatars.IProfileAvatarAssetsFactory");
    package.Interface<IAvatarSpriteProvider>("KorvaneModules.ProfileAvatars.IAvatarSpriteProvider");
    package.Interface<IAvatarFrameProvider>("KorvaneModules.ProfileAvatars.IAvatarFrameProvider");
    package.Interface<IProfileAvatars>("KorvaneModules.ProfileAvatars.IProfileAvatars");
    package.Interface<IAvatarFrameRequirementRepository>(
        "KorvaneModules.ProfileAvatars.IAvatarFrameRequirementRepository");
    package.Interface<IAvatarFrameAccessibility>("KorvaneModules.ProfileAvatars.IAvatarFrameAccessibility");
    package.Class<ProfileAvatarsSystemComposer>("KorvaneModules.ProfileAvatars.ProfileAvatarsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAvatarSpriteProvider>, std::shared_ptr<IAvatarFrameProvider>>(
            {.Parameters = {"avatarSpriteProvider", "avatarFrameProvider"}})
        .Field("profileAvatars", &ProfileAvatarsSystemComposer::profileAvatars)
        .Field("avatarFrameRequirementRepository",
               &ProfileAvatarsSystemComposer::avatarFrameRequirementRepository)
        .Field("avatarFrameAccessibility", &ProfileAvatarsSystemComposer::avatarFrameAccessibility);
    package
        .Class<ProfileAvatarsForCanvasSystemComposer>(
            "KorvaneModules.ProfileAvatarsForCanvas.ProfileAvatarsForCanvasSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<const IAvatarSpriteContainer>,
                     std::shared_ptr<const IAvatarFrameContainer>,
                     std::shared_ptr<UserImages::IUserImageProviderRegistry>,
                     std::shared_ptr<UserImages::IUserImageFrameProviderRegistry>>(
            {.Parameters = {"avatarSpriteContainer", "avatarFrameContainer", "userImageProviderRegistry",
                            "userImageFrameProviderRegistry"}})
        .Field("profileAvatarAssetsFactory",
               &ProfileAvatarsForCanvasSystemComposer::profileAvatarAssetsFactory)
        .Field("avatarSpriteProvider", &ProfileAvatarsForCanvasSystemComposer::avatarSpriteProvider)
        .Field("avatarFrameProvider", &ProfileAvatarsForCanvasSystemComposer::avatarFrameProvider);
}

} // namespace KorvaneModules::ProfileAvatarsForCanvas
