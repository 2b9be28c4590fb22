#pragma once

#include "base/reflection/Forward.h"

#include <string>
#include <vector>

namespace Client::Audio {

// Where the tools that gather sound-effect definitions look.
class ISoundEffectsSetup {
public:
    virtual ~ISoundEffectsSetup() = default;
    virtual std::vector<std::string> SoundEffectDefinitionPaths() const = 0;
};

class ClientSoundEffectsSetup final : public ISoundEffectsSetup {
public:
    std::vector<std::string> SoundEffectDefinitionPaths() const override {
        return {"Assets/ClientAssets/Audio/Definitions/"};
    }
};

// Every concrete setup registered in the interface's own module, in registration order, each
// made with its parameterless constructor and asked once, when the paths are asked for.
class SoundEffectsSetup {
public:
    static std::vector<std::string>
    SoundEffectDefinitionPaths(const KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
};

} // namespace Client::Audio
