#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace KorvaneModules::KorvaneUI {

// A sprite from the resources with its distance field: "<path>_SDF" travels with it as its
// "_SDFTex" secondary texture (none when there is no such file).
class SdfSprites {
public:
    static std::shared_ptr<Engine::Sprite> Load(const std::string& path);
};

} // namespace KorvaneModules::KorvaneUI
