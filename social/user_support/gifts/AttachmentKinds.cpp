/*
 * Describes the attachment kinds that can be sent and collects them from all their providers. Two
 * providers build fixed lists, one for inventory items and one for the main level, through a
 * shared helper that fills in group, maximum and display type. SupportedAttachments finds provider
 * classes through the type registry and joins their lists, so a new provider registered in the
 * game assembly is picked up without being named here. The ids must match what the claimers look
 * for, or an attachment stays unclaimed.
 */
#include "social/user_support/gifts/AttachmentKinds.h"

#include "base/reflection/TypeRegistry.h"

#include <limits>

namespace Client::UserSupport {

using KorvaneModules::UserSupport::AttachmentDisplayType;

namespace {

// Limit for boosters that are counted in pieces; the unlimited variants are measured in time and
// use OneDayInSeconds.
constexpr std::int32_t BoosterMaxAmount = 20;
// 24 * 60 * 60, since the amount of a timed kind is given in seconds.
constexpr std::int32_t OneDayInSeconds = 86400;

// One flag picks both the group's number and its name, so the two can't disagree.
AttachmentData Kind(std::string id, std::string name, std::string description, bool boosters,
                    std::int32_t maxAmount, AttachmentDisplayType type) {
    AttachmentData data;
    data.GameEnum = std::move(id);
    data.Name = std::move(name);
    data.Description = std::move(description);
    data.DisplayGroup =
        boosters ? UserSupportAttachmentGroups::BoostersNumber : UserSupportAttachmentGroups::CommonNumber;
    data.DisplayGroupName =
        boosters ? UserSupportAttachmentGroups::Boosters : UserSupportAttachmentGroups::Common;
    data.MaxAmount = maxAmount;
    data.Type = type;
    return data;
}

struct Booster {
    const char* id;
    const char* name;
    const char* description;
    // When true, the booster yields a second, timed kind next to the counted one.
    bool hasUnlimitedVariant;
};

// The order of the rows is the order in which the kinds are listed.
constexpr Booster Boosters[] = {
    {"BoosterPreLevel1", "Rocket", "Pre-level booster: starts the level with a Rocket on the board.", true},
    {"BoosterPreLevel2", "Bomb", "Pre-level booster: starts the level with a Bomb on the board.", true},
    {"BoosterPreLevel3", "Magic Flask",
     "Pre-level booster: starts the level with a Magic Flask on the board.", true},
    {"BoosterClearSingle", "Trovel", "In-game booster: clears the selected piece.", false},
    {"BoosterClearRow", "Lawn Mower", "In-game booster: clears the selected row.", false},
    {"BoosterClearColumn", "Rake", "In-game booster: clears the selected column.", false},
    {"BoosterLightning", "Lightning",
     "In-game booster: summons storm clouds that strike the board with lightning bolts.", false},
    {"BoosterShuffle", "Shuffle", "In-game booster: shuffles the pieces on the board.", false},
};

} // namespace

// Builds the list anew on each call: 4 general kinds, 8 boosters and 3 unlimited variants, 15 in
// all.
std::vector<AttachmentData> InventoryItemAttachments::GetAttachmentData() {
    std::vector<AttachmentData> kinds = {
        Kind("Coin", "Coins", "Soft currency spent on boosters, extra moves and refills.", false, 10000,
             AttachmentDisplayType::Number),
        Kind("Star", "Stars", "Story currency earned from levels and spent on story tasks.", false, 20,
             AttachmentDisplayType::Number),
        Kind("Life", "Life", "Lives added to the player's current lives.", false, 5,
             AttachmentDisplayType::Number),
        Kind("Life_Unlimited", "Unlimited lives",
             "Unlimited lives for the given time, in seconds (60 = 1 minute, 3600 = 1 hour). Max 24 hours.",
             false, OneDayInSeconds, AttachmentDisplayType::Time),
    };
    for (const Booster& booster : Boosters) {
        kinds.push_back(Kind(booster.id, booster.name, booster.description, true, BoosterMaxAmount,
                             AttachmentDisplayType::Number));
        if (!booster.hasUnlimitedVariant) continue;
        // The first row, for example, gives BoosterPreLevel1 with a maximum of 20, then
        // BoosterPreLevel1_Unlimited, named "Rocket Unlimited", with a maximum of 86400 seconds.
        kinds.push_back(
            Kind(std::string(booster.id) + "_Unlimited", std::string(booster.name) + " Unlimited",
                 "Unlimited " + std::string(booster.name) +
                     " for the given time, in seconds (60 = 1 minute, 3600 = 1 hour). Max 24 hours.",
                 true, OneDayInSeconds, AttachmentDisplayType::Time));
    }
    return kinds;
}

// The amount here is a target, not a quantity: 120 means level 120. The maximum is the largest
// 32-bit value, so in effect there is no cap.
std::vector<AttachmentData> MainLevelsProgressionAttachments::GetAttachmentData() {
    return {Kind(LevelProgressionId, "Level Progression",
                 "Set the user's main-level progression. Amount = level number to land on.", false,
                 std::numeric_limits<std::int32_t>::max(), AttachmentDisplayType::Number)};
}

std::vector<AttachmentData> SupportedAttachments::GetAttachmentData() {
    using KorvaneModules::ReflectionUtilities::TypeInfo;
    std::vector<AttachmentData> kinds;
    const TypeInfo* providerInterface = registry_->Find(typeid(IAttachmentDataProvider));
    // If the registry doesn't know the interface, no type can be matched against it and the result
    // is an empty list.
    if (providerInterface == nullptr) return kinds;
    for (const auto* assembly : registry_->Assemblies()) {
        if (assembly->SimpleName() != GameAssembly) continue;
        for (const TypeInfo* type : assembly->Types()) {
            // Abstract types can't be instantiated, and the interface itself is left out
            // explicitly.
            if (type->IsAbstract() || type == providerInterface ||
                !type->ImplementsInterface(providerInterface))
                continue;
            // Providers are created for this call only and nothing is cached, so each call repeats
            // the whole search.
            auto provider = type->CreateInstance().As<IAttachmentDataProvider>();
            if (provider == nullptr) continue;
            for (AttachmentData& kind : provider->GetAttachmentData())
                kinds.push_back(std::move(kind));
        }
    }
    return kinds;
}

// Keeps the order of GetAttachmentData and doesn't remove duplicates. The ids can be moved out
// because the list was made for this call alone.
std::vector<std::string> SupportedAttachments::GetSupportedAttachments() {
    std::vector<std::string> ids;
    for (AttachmentData& kind : GetAttachmentData())
        ids.push_back(std::move(kind.GameEnum));
    return ids;
}

} // namespace Client::UserSupport
