#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class AudioClip;
struct ResourceFile;
} // namespace Engine

namespace Client::Audio {

// Every audio clip of the game under its GUID: sound assets hold only GUIDs.
//
// Stored as JSON: {"entries": [{"guid": text, "tone": {"frequency": Hz, "seconds": s,
// "amplitude": 0..1}}, {"guid": text, "melody": {"notes": [Hz, 0 for a rest, ...], "noteSeconds": s,
// "amplitude": 0..1}} or {"guid": text, "clip": "path of a WAV resource"}]}. An entry whose clip
// cannot be made is kept without one, with a logged error.
class AudioClipDatabase {
public:
    class Entry {
    public:
        Entry(std::string guid, std::shared_ptr<Engine::AudioClip> audioClip)
            : guid_(std::move(guid)), audioClip_(std::move(audioClip)) {}
        const std::string& Guid() const { return guid_; }
        const std::shared_ptr<Engine::AudioClip>& AudioClip() const { return audioClip_; }

    private:
        std::string guid_;
        std::shared_ptr<Engine::AudioClip> audioClip_;
    };

    static constexpr const char* ResourcePath = "AudioClipDatabase";
    static constexpr std::string_view Extensions[] = {".json"};
    static std::shared_ptr<AudioClipDatabase> FromResource(Engine::ResourceFile file);

    std::vector<Entry> entries;

    // The cache is built on the first call; entries added afterwards are not seen.
    std::shared_ptr<Engine::AudioClip> GetClipByGuid(const std::string& guid);

private:
    std::optional<std::unordered_map<std::string, std::shared_ptr<Engine::AudioClip>>> lookupCache_;
};

} // namespace Client::Audio
