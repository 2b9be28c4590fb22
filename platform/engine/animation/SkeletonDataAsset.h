#pragma once

#include "platform/engine/animation/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
struct ResourceFile;
class SpriteAtlas;
} // namespace Engine

namespace Engine::Skeletal {

// Skeleton data as an asset loaded by path from the resources (a ".json" skeleton file). A file
// that cannot be read gives the placeholder skeleton, after a logged error, so the object that
// shows it still appears.
class SkeletonDataAsset {
public:
    SkeletonDataAsset(std::string name, std::shared_ptr<const SkeletonData> data)
        : name_(std::move(name)), data_(data ? std::move(data) : SkeletonData::Placeholder(name_)) {}

    static std::shared_ptr<SkeletonDataAsset> CreateFromJson(std::string name, const std::string& json);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return data_; }
    bool IsPlaceholder() const { return data_->IsPlaceholder; }
    // The sprites the slots' attachments are drawn with, by attachment name; may be none.
    const std::shared_ptr<const SpriteAtlas>& Atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<const SpriteAtlas> atlas) { atlas_ = std::move(atlas); }

    static constexpr std::string_view Extensions[] = {".json"};
    static std::shared_ptr<SkeletonDataAsset> FromResource(ResourceFile file);

private:
    std::string name_;
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const SpriteAtlas> atlas_;
};

} // namespace Engine::Skeletal
