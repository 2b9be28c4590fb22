/*
 * Turns JSON text, given directly or taken from a resource file, into a skeleton asset. A failed
 * parse passes null to the asset's constructor, which substitutes the placeholder, so callers
 * still get an asset.
 */
#include "platform/engine/animation/SkeletonDataAsset.h"

#include "platform/engine/storage/Resources.h"

namespace Engine::Skeletal {

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::CreateFromJson(std::string name,
                                                                     const std::string& json) {
    auto data = SkeletonJson::ReadSkeletonData(json, name);
    return std::make_shared<SkeletonDataAsset>(std::move(name), std::move(data));
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::FromResource(ResourceFile file) {
    return CreateFromJson(std::move(file.name), file.data);
}

} // namespace Engine::Skeletal
