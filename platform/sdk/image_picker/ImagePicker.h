#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Texture2D;
}

// The device's picture chooser and its image-file helpers as the game calls them. The desktop has
// no gallery: the chooser takes the newest picture (PNG or JPEG) of one folder, or the file a test
// or a developer scripted, and reports it on the next frame as the device's chooser would.
namespace Sdk::ImagePicker {

struct ImageSize {
    int Width = 0;
    int Height = 0;
};

// The chooser; lives on a scene object of its own.
class ImagePicker final : public Engine::ScriptBehaviour {
public:
    ImagePicker() = default;
    ImagePicker(const ImagePicker& other) : ScriptBehaviour(other) {}

    // The file the next Show picks (a test's or a developer's choice); none: the folder decides.
    static void ScriptNextPick(std::optional<std::string> path);
    // Where the desktop chooser looks; by default the "Pictures" folder of the app's data folder.
    static void SetPictureFolder(std::optional<std::string> folder);
    static std::string PictureFolder();
    // How many times a chooser was opened since the last reset.
    static int ShowCount();
    static void Reset();

    void Show(const std::string& title, const std::string& outputFileName);
    const std::string& LastTitle() const { return title_; }

    // With the picked file's path.
    Engine::Signal<std::string>& Completed() { return completed_; }
    // A cancelled or failed pick.
    Engine::Signal<std::string>& Failed() { return failed_; }

protected:
    void Update() override;

private:
    Engine::Signal<std::string> completed_;
    Engine::Signal<std::string> failed_;
    std::string title_;
    std::optional<std::string> pending_;
    bool pendingFailure_ = false;
};

// The image-file helpers. A file that does not decode gives a size of 0 by 0, scales to nothing
// and loads no texture.
ImageSize GetImageSize(const std::string& path);
// Writes the picture at `path` scaled by `factor` (at most 1) to `target` as PNG; false on failure.
bool ScaleImage(const std::string& path, float factor, const std::string& target);
std::shared_ptr<Engine::Texture2D> LoadImageAsTexture(const std::string& path);

} // namespace Sdk::ImagePicker
