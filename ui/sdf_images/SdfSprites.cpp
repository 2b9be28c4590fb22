/*
 * Loads a sprite and attaches the distance field found under the same path plus the suffix. A
 * missing sprite returns null before the field is looked up; a missing field leaves the sprite's
 * secondary textures as they were.
 */
#include "ui/sdf_images/SdfSprites.h"

#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "ui/sdf_images/SdfImageConstants.h"

namespace KorvaneModules::KorvaneUI {

std::shared_ptr<Engine::Sprite> SdfSprites::Load(const std::string& path) {
    auto sprite = Engine::Resources::Load<Engine::Sprite>(path);
    if (!sprite) return nullptr;
    if (auto field = Engine::Resources::Load<Engine::Texture2D>(path + SdfImageConstants::SdfFileSuffix)) {
        sprite->SetSecondaryTextures({{SdfImageConstants::SecondaryTextureName, std::move(field)}});
    }
    return sprite;
}

} // namespace KorvaneModules::KorvaneUI
