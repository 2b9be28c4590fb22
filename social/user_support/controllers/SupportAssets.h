#pragma once

#include "social/user_support/controllers/SupportViewContracts.h"
#include "social/user_support/model/UrlCollection.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <regex>
#include <string>

namespace Engine {
class Texture2D;
}

namespace KorvaneModules::UserSupport::ImageUploading {

// Picks a picture on the device for the player to send.
class IImageSelector {
public:
    using ImageLoaded = std::function<void(std::shared_ptr<Engine::Texture2D>)>;

    virtual ~IImageSelector() = default;
    virtual void Select() = 0;
    virtual bool ShouldAskForPermission() = 0;
    virtual void OpenNativePermissions() = 0;
    virtual bool HasLoadImagePermission() = 0;
    virtual void AskForPermission() = 0;
    virtual const ImageLoaded& OnImageLoadedCallback() const = 0;
    virtual void SetOnImageLoadedCallback(ImageLoaded callback) = 0;
};

} // namespace KorvaneModules::UserSupport::ImageUploading

namespace KorvaneModules::UserSupport {

class IUrlsTextParser {
public:
    virtual ~IUrlsTextParser() = default;
    // Throws InvalidUrlException when a found address is not a secure link.
    virtual UrlCollection ParseFrom(const std::string& text) = 0;
};

// Finds web addresses in a message and makes each one secure.
class RegexUrlsTextParser final : public IUrlsTextParser {
public:
    static constexpr const char* HTTP_PROTOCOL = "http://";
    static constexpr const char* HTTPS_PROTOCOL = "https://";
    // Only the start of a longer text is searched: the pattern backtracks, and a staff message is
    // outside data.
    static constexpr std::size_t MaxParsedLength = 4000;

    RegexUrlsTextParser();
    UrlCollection ParseFrom(const std::string& text) override;

    // "http://" becomes "https://" wherever it occurs in a plain link; a link without a scheme
    // gets the secure one in front.
    static std::string EnsureProtocol(const std::string& url);

private:
    std::regex urlRegex;
};

class IUrlService {
public:
    virtual ~IUrlService() = default;
    virtual void Open(const std::string& url) = 0;
};

// The device's browser or handler opens the address; nothing is checked here.
class EngineUrlService final : public IUrlService {
public:
    void Open(const std::string& url) override;
};

} // namespace KorvaneModules::UserSupport

namespace KorvaneModules::UserSupport::Assets {

// Makes each support view from its template; a missing template, or one without the view, fails.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<View::IAlertView> CreateAlertView() = 0;
    virtual std::shared_ptr<View::IAvailableMessagesPopupView> CreateAvailableMessagesView() = 0;
    virtual std::shared_ptr<View::IBackupDialogueView> CreateBackupDialogueView() = 0;
    virtual std::shared_ptr<View::IBackupDismissConfirmationView> CreateBackupDismissConfirmationView() = 0;
    virtual std::shared_ptr<View::IBackupRestoreResultView> CreateBackupRestoreResultView() = 0;
    virtual std::shared_ptr<View::IConversationView> CreateConversationView() = 0;
    virtual std::shared_ptr<View::IImageUploadPreviewView> CreateImageUploadPreviewView() = 0;
    virtual std::shared_ptr<View::IRejectedPermissionRequestView> CreateRejectedPermissionRequestView() = 0;
    virtual std::shared_ptr<View::IUserInformationInputView> CreateUserInformationInputView() = 0;
    virtual std::shared_ptr<View::IUrlsView> CreateUrlsView() = 0;
    virtual std::shared_ptr<View::INotificationAuthorizationView> CreateNotificationAuthorizationView() = 0;
};

class IAssetModelFactory {
public:
    virtual ~IAssetModelFactory() = default;
    virtual std::shared_ptr<IAssetModel> BuildAssetModel() = 0;
};

} // namespace KorvaneModules::UserSupport::Assets
