#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/profile_avatars/AvatarAwardsState.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"
#include "services/profile/ProfileAvatars.h"
#include "services/user_settings/IUserSettings.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Sprite;
class Texture2D;
struct ResourceFile;
} // namespace Engine

namespace Client::ProfileAvatars {

class IAwardableAvatarSprite {
public:
    virtual ~IAwardableAvatarSprite() = default;
    virtual bool IsAwardable() const = 0;
};

class AvatarSprite : public KorvaneModules::ProfileAvatars::IAvatarSpriteForCanvas,
                     public IAwardableAvatarSprite {
public:
    AvatarSprite(std::string id, std::shared_ptr<Engine::Sprite> sprite)
        : id_(std::move(id)), sprite_(std::move(sprite)) {}
    std::string Id() const override { return id_; }
    std::shared_ptr<Engine::Sprite> Sprite() const override { return sprite_; }
    bool IsAwardable() const override { return false; }

private:
    std::string id_;
    std::shared_ptr<Engine::Sprite> sprite_;
};

// Selectable only once awarded.
class AwardableAvatarSprite final : public AvatarSprite {
public:
    using AvatarSprite::AvatarSprite;
    bool IsAwardable() const override { return true; }
};

// A placeholder without an id.
class DummyAvatarSprite final : public AvatarSprite {
public:
    explicit DummyAvatarSprite(std::shared_ptr<Engine::Sprite> sprite)
        : AvatarSprite("", std::move(sprite)) {}
};

// The game's avatar catalogue. Stored as JSON:
// {"defaultAvatarSprite": entry, "avatarSprites": [entry, ...]} with
// entry = {"id": text, "initials": text, "color": "#RRGGBB", "awardable": bool}; each picture is a
// generated disc of the colour with a darker ring (the initials name the sprite).
// Shown once when a shipped avatar catalogue is refused.
inline constexpr const char* DamagedAvatarsNotice =
    "Some pictures could not be loaded: a game file is damaged";

class AvatarSpriteContainer final : public KorvaneModules::ProfileAvatars::IAvatarSpriteContainer {
public:
    static constexpr const char* ResourcePath = "ProfileAvatars/AvatarSpriteContainer";
    static constexpr std::string_view Extensions[] = {".json"};
    // None, with a logged error, for a file that is not a catalogue.
    static std::shared_ptr<AvatarSpriteContainer> FromResource(Engine::ResourceFile file);

    // The first avatar with that id, else the default avatar.
    std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSprite>
    GetAvatarSprite(const std::string& id) const override;
    const KorvaneModules::ProfileAvatars::AvatarSpriteList& GetAllAvatarSprites() const override {
        return avatarSprites;
    }

    std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSprite> defaultAvatarSprite;
    KorvaneModules::ProfileAvatars::AvatarSpriteList avatarSprites;
};

// The avatar frames. Stored as JSON:
// {"defaultAvatarFrame": {"id", "frameObject"}, "avatarFrames": [{"id", "frameObject"}, ...]}.
struct AvatarFrameContainerAsset {
    static constexpr const char* ResourcePath = "ProfileAvatars/AvatarFrameContainer";
    static constexpr std::string_view Extensions[] = {".json"};
    static std::shared_ptr<AvatarFrameContainerAsset> FromResource(Engine::ResourceFile file);

    std::shared_ptr<KorvaneModules::ProfileAvatarsForCanvas::AvatarFrameContainer> container;
};

// A disc of `color` with a darker ring, `size` texels across.
std::shared_ptr<Engine::Sprite> MakeAvatarDisc(const std::string& name, std::uint32_t rgb, int size = 64);

class IProfileAvatarsAssetModel {
public:
    virtual ~IProfileAvatarsAssetModel() = default;
    virtual std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarFrameContainer>
    GetAvatarFrameContainer() = 0;
    virtual Fibers::Routine GetAvatarFrameContainerAsync(
        std::shared_ptr<Fibers::EnumeratorResult<
            std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarFrameContainer>>>
            result) = 0;
    virtual std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer>
    GetAvatarSpriteContainer() = 0;
    virtual Fibers::Routine GetAvatarSpriteContainerAsync(
        std::shared_ptr<Fibers::EnumeratorResult<
            std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer>>>
            result) = 0;
};

// Loads the catalogue from the app's resources.
class ProfileAvatarsAssetModel final : public IProfileAvatarsAssetModel {
public:
    std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarFrameContainer>
    GetAvatarFrameContainer() override;
    Fibers::Routine GetAvatarFrameContainerAsync(
        std::shared_ptr<Fibers::EnumeratorResult<
            std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarFrameContainer>>>
            result) override;
    std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer>
    GetAvatarSpriteContainer() override;
    Fibers::Routine GetAvatarSpriteContainerAsync(
        std::shared_ptr<Fibers::EnumeratorResult<
            std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer>>>
            result) override;
};

class IAvatarAwardStateProvider {
public:
    virtual ~IAvatarAwardStateProvider() = default;
    virtual std::shared_ptr<AvatarAwardsState> GetState() = 0;
    virtual bool HasAvatarBeenAwarded(const std::string& avatarId) = 0;
    // Appends and saves, unless already awarded.
    virtual void AwardAvatar(const std::string& avatarId) = 0;
};

class AvatarAwardStateProvider final : public IAvatarAwardStateProvider {
public:
    explicit AvatarAwardStateProvider(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    std::shared_ptr<AvatarAwardsState> GetState() override;
    bool HasAvatarBeenAwarded(const std::string& avatarId) override;
    void AwardAvatar(const std::string& avatarId) override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

// The avatars the selection offers: all but those awardable and not yet awarded.
KorvaneModules::ProfileAvatars::AvatarSpriteList
SelectableAvatars(const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer& container,
                  IAvatarAwardStateProvider& awards);

// Components that receive the avatar catalogue when created.
class InjectAvatarSpriteContainer : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    virtual void
    Inject(std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer> container) = 0;
};

// The small picture-with-frame of a player.
class UserImageWidget final : public InjectAvatarSpriteContainer,
                              public KorvaneModules::UserImages::IUserImageWidget {
public:
    void
    Inject(std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer> container) override {
        container_ = std::move(container);
    }
    // Shows the catalogue's picture for the avatar's id (its default for an unknown id).
    void ShowSprite(
        std::shared_ptr<const KorvaneModules::UserImages::IUserImagesAvatarSprite> avatarSprite) override;
    // The sprite made by the previous call is released.
    void ShowTexture(std::shared_ptr<Engine::Texture2D> texture) override;
    void ShowFrame(const std::string&) override {}
    void ShowLoading() override {}
    void ShowDefault() override { ShowDefaultFrame(); }
    void ShowSelectedFrame();
    void HideSelectedFrame();
    void ShowDefaultFrame();
    void HideDefaultFrame();

    Engine::Ref<Engine::UI::Image> avatarIcon;
    Engine::Ref<Engine::GameObject> defaultFrame;
    Engine::Ref<Engine::GameObject> selectedFrame;

private:
    std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer> container_;
    std::shared_ptr<Engine::Sprite> textureSprite_;
};

class AvatarSpriteContainerLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<InjectAvatarSpriteContainer> {
public:
    // The container is loaded once: every widget shares it.
    explicit AvatarSpriteContainerLifecycleHandler(
        std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer> container)
        : ComponentLifecycleHandler(InitializationTiming::Creation), container_(std::move(container)) {}
    void InitializeComponent(InjectAvatarSpriteContainer* component) override {
        component->Inject(container_);
    }

private:
    std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer> container_;
};

class ProfileAvatarsClientSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit ProfileAvatarsClientSystemComposer(std::shared_ptr<Korvane::IUserSettings> userSettings);

    std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarSpriteContainer> avatarSpriteContainer;
    std::shared_ptr<const KorvaneModules::ProfileAvatars::IAvatarFrameContainer> avatarFrameContainer;
    std::shared_ptr<IAvatarAwardStateProvider> awardStateProvider;

private:
    std::shared_ptr<AvatarSpriteContainerLifecycleHandler> lifecycleHandler_;
};

void RegisterProfileAvatarsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::ProfileAvatars
