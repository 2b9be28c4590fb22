#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/storage/Resources.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>

namespace KorvaneModules::BuildSupport {

class IBuildProperties {
public:
    virtual ~IBuildProperties() = default;
    virtual std::int32_t GetBuildId() const = 0;
};

// The build's id, written into the resources at build time; -1 until a build writes it.
class BuildProperties final : public IBuildProperties {
public:
    static constexpr std::string_view Extensions[] = {".json"};
    static constexpr std::string_view TypeName = "BuildProperties";

    // A file that is missing or unreadable gives an asset with the unwritten id, and a logged error.
    static std::shared_ptr<BuildProperties> FromResource(Engine::ResourceFile file);
    static std::shared_ptr<BuildProperties> Instance();

    std::int32_t GetBuildId() const override { return buildId; }

    std::int32_t buildId = -1;
};

class BuildSupportSystem final : public Foundation::ISystem {
public:
    explicit BuildSupportSystem(std::shared_ptr<IBuildProperties> properties)
        : buildProperties(std::move(properties)) {}

    const std::shared_ptr<IBuildProperties> buildProperties;
};

class BuildSupportSystemBuilder final : public Foundation::ISystemBuilder {
public:
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(BuildSupportSystem); }
};

void RegisterBuildSupportTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::BuildSupport
