#pragma once

#include "core/fibers/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace KorvaneModules::UserImages {

// A picture of the user-image layer, known by its id.
class IUserImagesAvatarSprite {
public:
    virtual ~IUserImagesAvatarSprite() = default;
    virtual std::string Id() const = 0;
};

// The widget that shows a player's picture and frame. A frame is the object template shown around
// the picture, named by its resource path.
class IUserImageWidget {
public:
    virtual ~IUserImageWidget() = default;
    virtual void ShowSprite(std::shared_ptr<const IUserImagesAvatarSprite> avatarSprite) = 0;
    virtual void ShowTexture(std::shared_ptr<Engine::Texture2D> texture) = 0;
    virtual void ShowFrame(const std::string& frameObject) = 0;
    virtual void ShowLoading() = 0;
    virtual void ShowDefault() = 0;
};

// Fills a widget with the picture of one image type ("game": the game's own avatars).
class IUserImageProvider {
public:
    virtual ~IUserImageProvider() = default;
    virtual std::string Type() const = 0;
    virtual Fibers::Routine UpdateUserImage(std::string id, IUserImageWidget* widget) = 0;
};

class IUserImageFrameProvider {
public:
    virtual ~IUserImageFrameProvider() = default;
    virtual bool SupportsFrame(const std::string& frameId) = 0;
    virtual void UpdateUserImageFrame(const std::string& frameId, IUserImageWidget* widget) = 0;
};

class IUserImageProviderRegistry {
public:
    virtual ~IUserImageProviderRegistry() = default;
    virtual void Register(std::shared_ptr<IUserImageProvider> provider) = 0;
    // The first registered provider of that type, none otherwise.
    virtual std::shared_ptr<IUserImageProvider> Find(const std::string& type) = 0;
};

class IUserImageFrameProviderRegistry {
public:
    virtual ~IUserImageFrameProviderRegistry() = default;
    virtual void Register(std::shared_ptr<IUserImageFrameProvider> provider) = 0;
    // The first registered provider that supports the frame, none otherwise.
    virtual std::shared_ptr<IUserImageFrameProvider> Find(const std::string& frameId) = 0;
};

class UserImageProviderRegistry final : public IUserImageProviderRegistry {
public:
    void Register(std::shared_ptr<IUserImageProvider> provider) override {
        providers_.push_back(std::move(provider));
    }
    std::shared_ptr<IUserImageProvider> Find(const std::string& type) override {
        for (const auto& provider : providers_)
            if (provider->Type() == type) return provider;
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<IUserImageProvider>> providers_;
};

class UserImageFrameProviderRegistry final : public IUserImageFrameProviderRegistry {
public:
    void Register(std::shared_ptr<IUserImageFrameProvider> provider) override {
        providers_.push_back(std::move(provider));
    }
    std::shared_ptr<IUserImageFrameProvider> Find(const std::string& frameId) override {
        for (const auto& provider : providers_)
            if (provider->SupportsFrame(frameId)) return provider;
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<IUserImageFrameProvider>> providers_;
};

// What a widget is to show: the picture's provider type and id within it, and the frame id. An
// absent field is none (a caller's null), not an empty text.
struct UserImageUpdateParameters {
    std::optional<std::string> ImageType;
    std::optional<std::string> ImageId;
    std::optional<std::string> ImageFrameId;
};

// Shows players' pictures and frames on widgets. Callers report a widget that is destroyed or
// recycled for another player.
class IUserImagesUpdater {
public:
    virtual ~IUserImagesUpdater() = default;
    virtual void UpdateUserImageWidget(UserImageUpdateParameters parameters, IUserImageWidget* widget) = 0;
    virtual void NotifyUserImageWidgetRemoved(IUserImageWidget* widget) = 0;
};

// Components built from templates that cannot receive the updater by injection.
class IUserImagesUpdaterDependent {
public:
    virtual ~IUserImagesUpdaterDependent() = default;
    virtual std::shared_ptr<IUserImagesUpdater> ImagesUpdater() const = 0;
    virtual void SetImagesUpdater(std::shared_ptr<IUserImagesUpdater> updater) = 0;
};

class IUserImageWidgetInstantiator {
public:
    virtual ~IUserImageWidgetInstantiator() = default;
    // A new widget from its template; null when the template carries none.
    virtual IUserImageWidget* InstantiateUserImageWidget() = 0;
};

} // namespace KorvaneModules::UserImages
