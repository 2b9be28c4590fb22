/*
 * Collects the definition paths of all registered setups by walking the types of the interface's
 * assembly and creating each one that fits.
 */
#include "ui/audio/SoundEffectsSetup.h"

#include "base/reflection/TypeRegistry.h"

namespace Client::Audio {

std::vector<std::string> SoundEffectsSetup::SoundEffectDefinitionPaths(
    const KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using KorvaneModules::ReflectionUtilities::TypeInfo;
    std::vector<std::string> paths;
    const TypeInfo* setupInterface = registry.Find(typeid(ISoundEffectsSetup));
    // An unregistered interface gives an empty list, not an error.
    if (setupInterface == nullptr || setupInterface->Assembly() == nullptr) return paths;
    for (const TypeInfo* type : setupInterface->Assembly()->Types()) {
        // Abstract types, the interface included, cannot be created and are skipped.
        if (type->IsAbstract() || !type->ImplementsInterface(setupInterface)) continue;
        auto setup = type->CreateInstance().As<ISoundEffectsSetup>();
        if (setup == nullptr) continue;
        // The inner call returns a temporary vector, so its strings can be moved out.
        for (std::string& path : setup->SoundEffectDefinitionPaths())
            paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace Client::Audio
