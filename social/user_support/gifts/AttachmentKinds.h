#pragma once

#include "base/reflection/Forward.h"
#include "social/user_support/Attachments.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::UserSupport {

using KorvaneModules::UserSupport::AttachmentData;

// How the staff's tools group the attachment kinds.
struct UserSupportAttachmentGroups {
    static constexpr const char* Common = "Common";
    static constexpr std::int32_t CommonNumber = 2;
    static constexpr const char* Boosters = "Boosters";
    static constexpr std::int32_t BoostersNumber = 1;
};

// The attachment kinds one package understands. Found by reflection: an implementation needs a
// parameterless constructor and a registration in the game's own assembly.
class IAttachmentDataProvider {
public:
    virtual ~IAttachmentDataProvider() = default;
    virtual std::vector<AttachmentData> GetAttachmentData() = 0;
};

// Currencies, lives and boosters; each pre-level booster is followed by its unlimited variant.
class InventoryItemAttachments final : public IAttachmentDataProvider {
public:
    std::vector<AttachmentData> GetAttachmentData() override;
};

class MainLevelsProgressionAttachments final : public IAttachmentDataProvider {
public:
    static constexpr const char* LevelProgressionId = "LevelProgression";
    std::vector<AttachmentData> GetAttachmentData() override;
};

// Every kind the game's own code understands, scanned and instantiated anew on every call.
class SupportedAttachments final : public KorvaneModules::UserSupport::ISupportedAttachments {
public:
    static constexpr const char* GameAssembly = "com.zarozudidado.client";

    explicit SupportedAttachments(const KorvaneModules::ReflectionUtilities::TypeRegistry& registry)
        : registry_(&registry) {}

    std::vector<std::string> GetSupportedAttachments() override;
    std::vector<AttachmentData> GetAttachmentData() override;

private:
    const KorvaneModules::ReflectionUtilities::TypeRegistry* registry_;
};

} // namespace Client::UserSupport
