#pragma once

#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::AssetDelivery {

// Names an automatic asset bundle by id and tags.
class IAssetIdentifier {
public:
    virtual ~IAssetIdentifier() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::vector<std::string>& Tags() const = 0;
};

class AssetIdentifier final : public IAssetIdentifier {
public:
    explicit AssetIdentifier(std::string id, std::vector<std::string> tags = {})
        : id_(std::move(id)), tags_(std::move(tags)) {}

    const std::string& Id() const override { return id_; }
    const std::vector<std::string>& Tags() const override { return tags_; }
    // A non-empty id and no empty tag.
    bool IsValid() const {
        if (id_.empty()) return false;
        for (const auto& tag : tags_)
            if (tag.empty()) return false;
        return true;
    }

private:
    std::string id_;
    std::vector<std::string> tags_;
};

} // namespace KorvaneModules::AssetDelivery
