/*
 * Lets the player choose a picture with the device's picker and delivers it as a texture of
 * limited size. Select creates the picker on first use and subscribes to it once; each completed
 * pick goes through LoadPicked, which writes a scaled copy, loads it and calls the callback that
 * was set. A step that fails ends the pick without a callback, so callers must not wait for an
 * answer.
 */
#include "social/user_support/views/ImageSelectors.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/sdk/image_picker/ImagePicker.h"

#include <algorithm>
#include <filesystem>

namespace KorvaneModules::UserSupport::ImageUploading {

namespace {
constexpr const char* PickerOutputFileName = "UserSupportPickedImage.png";
}

// For a max of 1024, a picture of 4096 by 2048 gives 0.25 and becomes 1024 by 512, while 800 by
// 600 gives 1 and is not enlarged.
float ImageSelectorBase::GetScaleFactor(int max, ImageDimensions dimensions) {
    const int larger = std::max(dimensions.Width, dimensions.Height);
    if (larger <= max) return 1.0f;
    return static_cast<float>(max) / static_cast<float>(larger);
}

std::string ImageSelectorBase::GetFileNameWithoutExtension(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

Sdk::ImagePicker::ImagePicker* ImageSelectorAndroid::Picker() const {
    return picker_.get();
}

ImageSelectorAndroid::~ImageSelectorAndroid() {
    // The handler captures `this`, so the subscription ends before anything is torn down. The host
    // survives scene changes and has to be destroyed explicitly.
    completed_.Reset();
    if (auto* picker = picker_.get()) Engine::Object::Destroy(picker->gameObject());
}

void ImageSelectorAndroid::Select() {
    if (picker_.get() == nullptr) {
        Engine::GameObject* host = Engine::GameObject::Create("UserSupportImagePicker");
        Engine::Object::DontDestroyOnLoad(host);
        auto* picker = host->AddComponent<Sdk::ImagePicker::ImagePicker>();
        picker_ = Engine::Ref<Sdk::ImagePicker::ImagePicker>(picker);
        // A failed or cancelled pick reports nothing.
        completed_ = picker->Completed().Subscribe([this](const std::string& path) { LoadPicked(path); });
    }
    picker_.get()->Show("Select Image", PickerOutputFileName);
}

void ImageSelectorAndroid::LoadPicked(const std::string& path) {
    const Sdk::ImagePicker::ImageSize size = Sdk::ImagePicker::GetImageSize(path);
    if (size.Width <= 0 || size.Height <= 0) return;
    const float factor = GetScaleFactor(MAX_IMAGE_DIMENSION_SIZE, {size.Width, size.Height});
    // The counter keeps copies apart when one selector picks the same picture twice: cat_1.png,
    // then cat_2.png.
    const std::filesystem::path copy =
        std::filesystem::path(Engine::Application::temporaryCachePath()) / "UserSupportPicked" /
        (GetFileNameWithoutExtension(path) + "_" + std::to_string(++picks_) + ".png");
    if (!Sdk::ImagePicker::ScaleImage(path, factor, copy.string())) return;
    auto texture = Sdk::ImagePicker::LoadImageAsTexture(copy.string());
    if (texture == nullptr) return;
    // Named after the picked file, without the counter.
    texture->SetName(GetFileNameWithoutExtension(path));
    if (const ImageLoaded& callback = OnImageLoadedCallback()) callback(texture);
}

} // namespace KorvaneModules::UserSupport::ImageUploading
