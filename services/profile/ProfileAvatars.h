/*
 * Supplies the pictures and frames a profile can show, looked up by id, and defines the locks that
 * features put on frames. Containers hold the entries, an assets factory hands out the containers,
 * the sprite and frame providers work from that factory, and one facade joins both providers for
 * listing. Frame requirements are gathered in a repository; the accessibility object holds that
 * repository together with the facade and reports changes through its own signal. The second
 * namespace supplies concrete containers, entries and a factory, and links them to the user-image
 * layer.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"
#include "services/user_images/UserImages.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
// Declared but not defined: a shared_ptr to an incomplete type can be held, moved and returned, so
// this header does not need the sprite's definition.
class Sprite;
}

namespace KorvaneModules::ProfileAvatars {

// Adds no member of its own, so a picture can be passed wherever the user-image layer takes its
// sprite type. The asset behind it is reachable only through IAvatarSpriteOf.
class IAvatarSprite : public UserImages::IUserImagesAvatarSprite {};

// Adds the typed asset. Code that holds a plain IAvatarSprite has to cast to get here, and must
// allow for the cast to fail: NullAvatarSprite, for one, does not derive from this template.
template <class T> class IAvatarSpriteOf : public IAvatarSprite {
public:
    virtual std::shared_ptr<T> Sprite() const = 0;
};
using IAvatarSpriteForCanvas = IAvatarSpriteOf<Engine::Sprite>;

// The absence of a picture.
class NullAvatarSprite final : public IAvatarSprite {
public:
    std::string Id() const override { return {}; }
    // One object stands for every missing picture; the const element type keeps callers from
    // changing it through this pointer.
    static const std::shared_ptr<const IAvatarSprite>& Instance();
};

using AvatarSpriteList = std::vector<std::shared_ptr<const IAvatarSprite>>;

class IAvatarSpriteContainer {
public:
    virtual ~IAvatarSpriteContainer() = default;
    virtual std::shared_ptr<const IAvatarSprite> GetAvatarSprite(const std::string& id) const = 0;
    // A reference to a list, not a copy: keep the container alive while reading it, or copy the
    // shared pointers out.
    virtual const AvatarSpriteList& GetAllAvatarSprites() const = 0;
};

class IAvatarFrame {
public:
    virtual ~IAvatarFrame() = default;
    virtual std::string Id() const = 0;
    // The object template shown around the picture (its resource path).
    virtual std::string FrameObject() const = 0;
};

using AvatarFrameList = std::vector<std::shared_ptr<const IAvatarFrame>>;

class IAvatarFrameContainer {
public:
    virtual ~IAvatarFrameContainer() = default;
    virtual std::shared_ptr<const IAvatarFrame> DefaultAvatarFrame() const = 0;
    // The result need not carry the requested id. If "gold" is unknown and the default is "basic",
    // the container below answers with "basic", so compare Id() where an exact match matters.
    virtual std::shared_ptr<const IAvatarFrame> GetAvatarFrame(const std::string& id) const = 0;
    // Without the default frame.
    virtual const AvatarFrameList& GetAllAvatarFrames() const = 0;
};

class IProfileAvatarAssetsFactory {
public:
    virtual ~IProfileAvatarAssetsFactory() = default;
    // Leaves room for factories whose assets arrive later; the canvas factory below has them from
    // the start.
    virtual bool AreAssetsReady() = 0;
    // Callers must expect null here: the providers define what they answer when there is no
    // container.
    virtual std::shared_ptr<const IAvatarSpriteContainer> GetAvatarSpriteContainer() = 0;
    virtual std::shared_ptr<const IAvatarFrameContainer> GetAvatarFrameContainer() = 0;
};

// Offers the same two lookups as the container, but as non-const methods, so an implementation may
// fetch the container at the time of the call.
class IAvatarSpriteProvider {
public:
    virtual ~IAvatarSpriteProvider() = default;
    virtual std::shared_ptr<const IAvatarSprite> GetAvatarSprite(const std::string& id) = 0;
    virtual const AvatarSpriteList& GetAllAvatarSprites() = 0;
};

// Holds the factory and no container or list of its own, so what it can return depends on what the
// factory hands out.
class AvatarSpriteProvider final : public IAvatarSpriteProvider {
public:
    explicit AvatarSpriteProvider(std::shared_ptr<IProfileAvatarAssetsFactory> assetsFactory)
        : assetsFactory_(std::move(assetsFactory)) {}
    // The null picture without a container.
    std::shared_ptr<const IAvatarSprite> GetAvatarSprite(const std::string& id) override;
    const AvatarSpriteList& GetAllAvatarSprites() override;
    // GetAllAvatarSprites returns a reference, so even an empty answer needs a list that outlives
    // the call; a local one would dangle.
    static const AvatarSpriteList& EmptySprites();

private:
    std::shared_ptr<IProfileAvatarAssetsFactory> assetsFactory_;
};

class IAvatarFrameProvider {
public:
    virtual ~IAvatarFrameProvider() = default;
    virtual std::shared_ptr<const IAvatarFrame> GetAvatarFrame(const std::string& id) = 0;
    virtual std::shared_ptr<const IAvatarFrame> GetDefaultAvatarFrame() = 0;
    virtual const AvatarFrameList& GetAllAvatarFrames() = 0;
};

// Asks the assets for the frame container on every call; without one there are no frames.
class AvatarFrameProvider final : public IAvatarFrameProvider {
public:
    explicit AvatarFrameProvider(std::shared_ptr<IProfileAvatarAssetsFactory> assetsFactory)
        : assetsFactory_(std::move(assetsFactory)) {}
    std::shared_ptr<const IAvatarFrame> GetAvatarFrame(const std::string& id) override;
    std::shared_ptr<const IAvatarFrame> GetDefaultAvatarFrame() override;
    // The reference must stay valid after the call, also when there is no container, so a
    // temporary empty list cannot be returned.
    const AvatarFrameList& GetAllAvatarFrames() override;

private:
    std::shared_ptr<IProfileAvatarAssetsFactory> assetsFactory_;
};

class IProfileAvatars {
public:
    virtual ~IProfileAvatars() = default;
    virtual const AvatarSpriteList& GetAllAvatarSprites() = 0;
    virtual const AvatarFrameList& GetAllAvatarFrames() = 0;
};

// Forwards to the two providers and caches nothing. Both pointers are used without a check, so
// neither may be null.
class ProfileAvatars final : public IProfileAvatars {
public:
    ProfileAvatars(std::shared_ptr<IAvatarSpriteProvider> spriteProvider,
                   std::shared_ptr<IAvatarFrameProvider> frameProvider)
        : spriteProvider_(std::move(spriteProvider)), frameProvider_(std::move(frameProvider)) {}
    const AvatarSpriteList& GetAllAvatarSprites() override { return spriteProvider_->GetAllAvatarSprites(); }
    const AvatarFrameList& GetAllAvatarFrames() override { return frameProvider_->GetAllAvatarFrames(); }

private:
    std::shared_ptr<IAvatarSpriteProvider> spriteProvider_;
    std::shared_ptr<IAvatarFrameProvider> frameProvider_;
};

// A feature's lock on a frame.
class IAvatarFrameRequirement {
public:
    virtual ~IAvatarFrameRequirement() = default;
    virtual std::string FrameID() const = 0;
    virtual bool IsRequirementMet() = 0;
    // (frameId, requirementMet)
    virtual Engine::Signal<const std::string&, bool>& AvatarFrameRequirementChanged() = 0;
};

class IAvatarFrameRequirementRepository {
public:
    virtual ~IAvatarFrameRequirementRepository() = default;
    virtual void AddFrameRequirement(std::shared_ptr<IAvatarFrameRequirement> requirement) = 0;
    // Tells a frame without a lock from one whose locks are all open, since IsRequirementMet
    // answers true for both.
    virtual bool HasRequirement(const std::string& id) = 0;
    // True when every requirement of the frame is met (also when there is none).
    virtual bool IsRequirementMet(const std::string& id) = 0;
    virtual Engine::Signal<const std::string&, bool>& AvatarFrameRequirementChanged() = 0;
};

// Combines the locks of a frame into one state. With two unmet requirements on a frame, the first
// to be met is not passed on as met; the second is.
class AvatarFrameRequirementRepository final : public IAvatarFrameRequirementRepository {
public:
    void AddFrameRequirement(std::shared_ptr<IAvatarFrameRequirement> requirement) override;
    bool HasRequirement(const std::string& id) override;
    bool IsRequirementMet(const std::string& id) override;
    Engine::Signal<const std::string&, bool>& AvatarFrameRequirementChanged() override { return changed_; }

private:
    // A frame is reported met only when its last unmet requirement becomes met.
    void OnAvatarFrameRequirementChanged(const std::string& frameId, bool requirementMet);

    // A flat list that may hold several requirements for one frame, so finding those of a frame
    // means comparing FrameID() and not stopping at the first match.
    std::vector<std::shared_ptr<IAvatarFrameRequirement>> requirements_;
    // Members are destroyed in reverse order, so these handles go while requirements_ still keeps
    // the requirements and their signals alive.
    std::vector<Engine::Subscription> subscriptions_;
    Engine::Signal<const std::string&, bool> changed_;
};

class IAvatarFrameAccessibility {
public:
    virtual ~IAvatarFrameAccessibility() = default;
    // (avatarFrameId, available)
    virtual Engine::Signal<const std::string&, bool>& AvatarFrameAccessibilityChanged() = 0;
    virtual bool IsAvatarFrameAccessible(const std::string& avatarFrameId) = 0;
};

// Reports on availability to the player's side of the program, while the repository reports on
// locks; the two signals carry the same pair of values but answer different questions.
class AvatarFrameAccessibility final : public IAvatarFrameAccessibility {
public:
    AvatarFrameAccessibility(std::shared_ptr<IAvatarFrameRequirementRepository> repository,
                             std::shared_ptr<IProfileAvatars> profileAvatars);
    Engine::Signal<const std::string&, bool>& AvatarFrameAccessibilityChanged() override { return changed_; }
    bool IsAvatarFrameAccessible(const std::string& avatarFrameId) override;

private:
    // Takes the same id and flag as the repository's signal, so it can be used as that signal's
    // handler.
    void InvokeAccessibilityChangedForFrame(const std::string& frameId, bool met);

    std::shared_ptr<IAvatarFrameRequirementRepository> repository_;
    std::shared_ptr<IProfileAvatars> profileAvatars_;
    Engine::Signal<const std::string&, bool> changed_;
    // Declared last and therefore destroyed first, while changed_ and both shared pointers still
    // exist. Keep it last when adding members.
    Engine::Subscription subscription_;
};

// Takes finished providers and exposes the assembled parts as public members. The canvas composer
// below offers providers of exactly these types, so it has to be built first when its providers
// are used.
class ProfileAvatarsSystemComposer : public SystemComposition::ISystemComposer {
public:
    ProfileAvatarsSystemComposer(std::shared_ptr<IAvatarSpriteProvider> avatarSpriteProvider,
                                 std::shared_ptr<IAvatarFrameProvider> avatarFrameProvider);

    std::shared_ptr<IProfileAvatars> profileAvatars;
    std::shared_ptr<IAvatarFrameRequirementRepository> avatarFrameRequirementRepository;
    std::shared_ptr<IAvatarFrameAccessibility> avatarFrameAccessibility;
};

} // namespace KorvaneModules::ProfileAvatars

namespace KorvaneModules::ProfileAvatarsForCanvas {

using namespace KorvaneModules::ProfileAvatars;

class AvatarSprite final : public IAvatarSpriteForCanvas {
public:
    AvatarSprite(std::string id, std::shared_ptr<Engine::Sprite> sprite)
        : id_(std::move(id)), sprite_(std::move(sprite)) {}
    std::string Id() const override { return id_; }
    // Shares ownership, so the sprite stays alive for a caller that holds it even after this entry
    // is gone.
    std::shared_ptr<Engine::Sprite> Sprite() const override { return sprite_; }

private:
    std::string id_;
    std::shared_ptr<Engine::Sprite> sprite_;
};

// A container answers an unknown id with its default entry; one without a default entry
// answers with nothing.
class AvatarSpriteContainer final : public IAvatarSpriteContainer {
public:
    // For an unknown id the result is defaultAvatarSprite, which is null if it was not set, so
    // callers have to check it.
    std::shared_ptr<const IAvatarSprite> GetAvatarSprite(const std::string& id) const override;
    const AvatarSpriteList& GetAllAvatarSprites() const override { return avatarSprites; }

    // Fill the public fields before handing the container on: the factory takes it as a pointer to
    // const, and its readers expect a finished container.
    std::shared_ptr<const IAvatarSprite> defaultAvatarSprite;
    // GetAllAvatarSprites returns exactly this list, so the default picture is listed only if it
    // is added here too.
    AvatarSpriteList avatarSprites;
};

class AvatarFrame final : public IAvatarFrame {
public:
    AvatarFrame(std::string id, std::string frameObject)
        : id_(std::move(id)), frameObject_(std::move(frameObject)) {}
    std::string Id() const override { return id_; }
    std::string FrameObject() const override { return frameObject_; }

private:
    std::string id_;
    std::string frameObject_;
};

class AvatarFrameContainer final : public IAvatarFrameContainer {
public:
    std::shared_ptr<const IAvatarFrame> DefaultAvatarFrame() const override { return defaultAvatarFrame; }
    std::shared_ptr<const IAvatarFrame> GetAvatarFrame(const std::string& id) const override;
    const AvatarFrameList& GetAllAvatarFrames() const override { return avatarFrames; }

    // Kept apart from avatarFrames, because the interface promises a list without the default;
    // adding it there as well would break that promise.
    std::shared_ptr<const IAvatarFrame> defaultAvatarFrame;
    AvatarFrameList avatarFrames;
};

// Wraps two containers built beforehand and returns the same pointers on each call, so a null
// passed to the constructor comes back as null.
class CanvasProfileAvatarAssetsFactory final : public IProfileAvatarAssetsFactory {
public:
    CanvasProfileAvatarAssetsFactory(std::shared_ptr<const IAvatarSpriteContainer> sprites,
                                     std::shared_ptr<const IAvatarFrameContainer> frames)
        : sprites_(std::move(sprites)), frames_(std::move(frames)) {}
    // Nothing is loaded here, so there is nothing to wait for.
    bool AreAssetsReady() override { return true; }
    std::shared_ptr<const IAvatarSpriteContainer> GetAvatarSpriteContainer() override { return sprites_; }
    std::shared_ptr<const IAvatarFrameContainer> GetAvatarFrameContainer() override { return frames_; }

private:
    std::shared_ptr<const IAvatarSpriteContainer> sprites_;
    std::shared_ptr<const IAvatarFrameContainer> frames_;
};

// The user-image layer's provider of the game's own pictures ("game") and of every frame.
class CanvasProfileAvatarProvider final : public UserImages::IUserImageProvider,
                                          public UserImages::IUserImageFrameProvider {
public:
    static constexpr const char* ImageType = "game";

    CanvasProfileAvatarProvider(std::shared_ptr<IAvatarSpriteProvider> spriteProvider,
                                std::shared_ptr<IAvatarFrameProvider> frameProvider)
        : spriteProvider_(std::move(spriteProvider)), frameProvider_(std::move(frameProvider)) {}
    std::string Type() const override { return ImageType; }
    // The id is taken by value because a coroutine can outlive the caller's string. The widget is
    // a plain pointer and has to stay alive until the routine ends.
    Fibers::Routine UpdateUserImage(std::string id, UserImages::IUserImageWidget* widget) override;
    bool SupportsFrame(const std::string& frameId) override;
    // Without any frame (a container without a default) the widget is left as it is.
    void UpdateUserImageFrame(const std::string& frameId, UserImages::IUserImageWidget* widget) override;

private:
    std::shared_ptr<IAvatarSpriteProvider> spriteProvider_;
    std::shared_ptr<IAvatarFrameProvider> frameProvider_;
};

// Starts from finished containers: the factory wraps them, and both providers are built on the
// factory. Two registries are needed because pictures and frames use separate user-image
// interfaces, though CanvasProfileAvatarProvider implements both.
class ProfileAvatarsForCanvasSystemComposer : public SystemComposition::ISystemComposer {
public:
    ProfileAvatarsForCanvasSystemComposer(
        std::shared_ptr<const IAvatarSpriteContainer> avatarSpriteContainer,
        std::shared_ptr<const IAvatarFrameContainer> avatarFrameContainer,
        std::shared_ptr<UserImages::IUserImageProviderRegistry> userImageProviderRegistry,
        std::shared_ptr<UserImages::IUserImageFrameProviderRegistry> userImageFrameProviderRegistry);

    std::shared_ptr<IProfileAvatarAssetsFactory> profileAvatarAssetsFactory;
    std::shared_ptr<IAvatarSpriteProvider> avatarSpriteProvider;
    std::shared_ptr<IAvatarFrameProvider> avatarFrameProvider;
};

void RegisterProfileAvatarsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::ProfileAvatarsForCanvas
