/*
 * Reads the build id from a JSON asset and offers it to the rest of the game through a system. The
 * builder asks for the shared BuildProperties asset, falls back to a default object when there is
 * none, and wraps the result in BuildSupportSystem. FromResource turns file content into
 * properties; bad content is logged and still yields an object, whose id stays -1. The
 * registration function publishes the types by name for reflection.
 */
#include "boot/build_support/BuildSupport.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/build_support/LogCategory.h"
#include "core/editor_tools/SingletonAsset.h"
#include "core/json/JsonText.h"

#include <cmath>
#include <limits>

// This specialisation has to stand before Instance() below uses SingletonAsset for the type,
// because a template must be specialised ahead of its first implicit instantiation.
template <>
struct KorvaneModules::EditorTools::SingletonAssetPath<KorvaneModules::BuildSupport::BuildProperties> {
    static constexpr std::string_view path = "Assets/Resources/BuildProperties.asset";
};

namespace KorvaneModules::BuildSupport {

std::shared_ptr<BuildProperties> BuildProperties::FromResource(Engine::ResourceFile file) {
    auto properties = std::make_shared<BuildProperties>();
    auto root = JSON::JsonText::Read(file.data);
    const JSON::Hashtable* object = root ? root->AsObject() : nullptr;
    const JSON::Value* id = object != nullptr ? object->Find("buildId") : nullptr;
    const auto number = id != nullptr ? id->AsFiniteNumber() : std::nullopt;
    // Accepts whole numbers that fit 32 bits: 42 passes, 12.5 fails the trunc test and 2147483648
    // fails the upper bound. The range test must come before the cast, since converting an
    // out-of-range floating value is undefined.
    if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
        KorvaneLogging::Log::Error(BuildSupportLogCategory::Instance(),
                                   [&] { return file.path + ": no integer buildId, the build id stays -1"; });
        return properties;
    }
    properties->buildId = static_cast<std::int32_t>(*number);
    return properties;
}

std::shared_ptr<BuildProperties> BuildProperties::Instance() {
    return EditorTools::SingletonAsset<BuildProperties>::Instance();
}

std::shared_ptr<Foundation::ISystem> BuildSupportSystemBuilder::Build() {
    std::shared_ptr<IBuildProperties> properties = BuildProperties::Instance();
    if (!properties) {
        KorvaneLogging::Log::Error(BuildSupportLogCategory::Instance(), [] {
            return std::string("BuildProperties asset is missing, the build id is -1");
        });
        // The fallback keeps the system's pointer non-null, with the id at its default.
        properties = std::make_shared<BuildProperties>();
    }
    return std::make_shared<BuildSupportSystem>(std::move(properties));
}

void RegisterBuildSupportTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.buildsupport");
    package.Interface<IBuildProperties>("KorvaneModules.BuildSupport.IBuildProperties");
    package.Class<BuildSupportSystem>("KorvaneModules.BuildSupport.BuildSupportSystem")
        .Implements<Foundation::ISystem>()
        .Field("buildProperties", &BuildSupportSystem::buildProperties);
    package.Class<BuildSupportSystemBuilder>("KorvaneModules.BuildSupport.BuildSupportSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<>();
}

} // namespace KorvaneModules::BuildSupport
