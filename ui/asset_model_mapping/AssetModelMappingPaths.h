#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Client::AssetModelMapping {

// Written by the authoring tools: which source folder each asset-model manifest belongs to. The
// running game never reads it.
class AssetModelMappingPaths {
public:
    struct Entry {
        std::string manifestGuid;
        std::string manifestPath;
        std::string manifestName;
        std::string sourceFolderGuid;
        std::string sourceFolderPath;
    };

    const std::vector<Entry>& Entries() const { return entries_; }
    // None leaves an empty list, never a missing one.
    void SetEntries(std::optional<std::vector<Entry>> newEntries) {
        entries_ = newEntries ? std::move(*newEntries) : std::vector<Entry>{};
    }

private:
    std::vector<Entry> entries_;
};

} // namespace Client::AssetModelMapping
