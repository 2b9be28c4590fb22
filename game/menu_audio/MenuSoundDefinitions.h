#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace BoardEngine::AudioCore {
class SoundEffectAsset;
}
namespace Engine {
struct ResourceFile;
}

namespace Client::MenuAudio {

// The value is the index into the button-sound list.
enum class ButtonSound : std::int32_t {
    Normal = 0,
    Selection = 1,
    Confirmation = 2,
    Back = 3,
    Create = 4,
    Deselection = 5,
    Purchase = 6
};

// The value is the index into the view-sound list; None is never played.
enum class ViewSound : std::int32_t { None = 0, ViewOpen = 1, ViewClose = 2 };

// Which sound belongs to which category. Stored as JSON: {"buttonSounds": [...], "viewSounds":
// [...]}, each entry a sound effect (see SoundEffectAsset::FromJson) or null for none.
class MenuSoundDefinitions {
public:
    using Sound = std::shared_ptr<const BoardEngine::AudioCore::SoundEffectAsset>;

    static constexpr const char* ResourcePath = "MenuAudio/MenuSoundDefinitions";
    static constexpr std::string_view Extensions[] = {".json"};
    static std::shared_ptr<MenuSoundDefinitions> FromResource(Engine::ResourceFile file);

    std::vector<Sound> buttonSounds;
    std::vector<Sound> viewSounds;

    // Null past the end of the list or for an empty entry.
    Sound GetButtonSoundEffect(ButtonSound sound) const;
    Sound GetViewSoundEffect(ViewSound sound) const;
    // Grow the list with empty entries up to the index.
    void SetButtonSoundEffect(ButtonSound sound, Sound asset);
    void SetViewSoundEffect(ViewSound sound, Sound asset);
};

} // namespace Client::MenuAudio
