/*
 * Loads two lists of sound effects from a JSON resource, then looks sounds up or replaces them by
 * enum value. The public getters and setters go through the shared helpers At and Put, which use
 * the enum's number as the index into the list. A lookup outside the list gives null, while a
 * write past the end grows the list.
 */
#include "game/menu_audio/MenuSoundDefinitions.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "foundation/audio/SoundAsset.h"
#include "game/menu_audio/LogCategory.h"
#include "platform/engine/storage/Resources.h"

namespace Client::MenuAudio {
namespace {

using KorvaneModules::JSON::Value;

std::vector<MenuSoundDefinitions::Sound> ReadList(const Value* list) {
    std::vector<MenuSoundDefinitions::Sound> sounds;
    // A missing key or a value that is not an array gives an empty list, so lookups in it return
    // null and loading still succeeds.
    if (list == nullptr || list->AsArray() == nullptr) return sounds;
    // Each array item takes one slot in file order, because its position is the enum value it
    // answers to.
    for (const Value& item : *list->AsArray())
        sounds.push_back(BoardEngine::AudioCore::SoundEffectAsset::FromJson(item));
    return sounds;
}

template <class E>
MenuSoundDefinitions::Sound At(const std::vector<MenuSoundDefinitions::Sound>& list, E value) {
    const auto index = static_cast<std::int32_t>(value);
    return index >= 0 && index < static_cast<std::int32_t>(list.size())
               ? list[static_cast<std::size_t>(index)]
               : nullptr;
}

template <class E>
void Put(std::vector<MenuSoundDefinitions::Sound>& list, E value, MenuSoundDefinitions::Sound asset) {
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0) return;
    // Putting Purchase (6) into an empty list resizes it to 7, leaving slots 0 to 5 null.
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1);
    list[static_cast<std::size_t>(index)] = std::move(asset);
}

} // namespace

std::shared_ptr<MenuSoundDefinitions> MenuSoundDefinitions::FromResource(Engine::ResourceFile file) {
    auto root = KorvaneModules::JSON::JsonText::Read(file.data);
    const auto* object = root ? root->AsObject() : nullptr;
    // Text that did not parse and a root of another JSON type both end here.
    if (object == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                                   [&] { return file.path + " is not a JSON object"; });
        return nullptr;
    }
    auto definitions = std::make_shared<MenuSoundDefinitions>();
    definitions->buttonSounds = ReadList(object->Find("buttonSounds"));
    definitions->viewSounds = ReadList(object->Find("viewSounds"));
    return definitions;
}

MenuSoundDefinitions::Sound MenuSoundDefinitions::GetButtonSoundEffect(ButtonSound sound) const {
    return At(buttonSounds, sound);
}

MenuSoundDefinitions::Sound MenuSoundDefinitions::GetViewSoundEffect(ViewSound sound) const {
    return At(viewSounds, sound);
}

void MenuSoundDefinitions::SetButtonSoundEffect(ButtonSound sound, Sound asset) {
    Put(buttonSounds, sound, std::move(asset));
}

void MenuSoundDefinitions::SetViewSoundEffect(ViewSound sound, Sound asset) {
    Put(viewSounds, sound, std::move(asset));
}

} // namespace Client::MenuAudio
