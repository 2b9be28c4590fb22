#pragma once

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "social/user_support/controllers/SupportAssets.h"

#include <string>

namespace Sdk::ImagePicker {
class ImagePicker;
}

namespace KorvaneModules::UserSupport::ImageUploading {

struct ImageDimensions {
    int Width = 0;
    int Height = 0;
};

// Holds the callback; picks nothing and may ask for nothing.
class ImageSelectorBase : public IImageSelector {
public:
    static constexpr int MAX_IMAGE_DIMENSION_SIZE = 1024;

    void Select() override {}
    bool ShouldAskForPermission() override { return true; }
    void OpenNativePermissions() override {}
    bool HasLoadImagePermission() override { return true; }
    void AskForPermission() override {}
    const ImageLoaded& OnImageLoadedCallback() const override { return callback_; }
    void SetOnImageLoadedCallback(ImageLoaded callback) override { callback_ = std::move(callback); }

    // 1 when the larger side fits in `max`, else `max` over the larger side.
    static float GetScaleFactor(int max, ImageDimensions dimensions);
    static std::string GetFileNameWithoutExtension(const std::string& path);

private:
    ImageLoaded callback_;
};

// The device's picture chooser. The picked picture is scaled down as a copy in the app's temporary
// folder, never in place: the player's own file stays as it was.
class ImageSelectorAndroid final : public ImageSelectorBase {
public:
    ~ImageSelectorAndroid() override;
    void Select() override;
    bool ShouldAskForPermission() override { return false; }

    Sdk::ImagePicker::ImagePicker* Picker() const;

private:
    void LoadPicked(const std::string& path);

    Engine::Ref<Sdk::ImagePicker::ImagePicker> picker_;
    Engine::Subscription completed_;
    int picks_ = 0;
};

class NullImageSelector final : public IImageSelector {
public:
    void Select() override {}
    bool ShouldAskForPermission() override { return false; }
    void OpenNativePermissions() override {}
    bool HasLoadImagePermission() override { return true; }
    void AskForPermission() override {}
    const ImageLoaded& OnImageLoadedCallback() const override { return callback_; }
    void SetOnImageLoadedCallback(ImageLoaded callback) override { callback_ = std::move(callback); }

private:
    ImageLoaded callback_;
};

class ImageSelectorFactory {
public:
    std::shared_ptr<IImageSelector> Create() { return std::make_shared<ImageSelectorAndroid>(); }
};

} // namespace KorvaneModules::UserSupport::ImageUploading
