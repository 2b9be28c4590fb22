/*
 * Reads the tuning of propeller combos from a JSON asset and answers the questions the combos ask
 * of it: which ones are switched on, how many seekers fly and how late each starts. Load fetches
 * the asset and hands its text to FromJson, which begins with a default object and overwrites its
 * fields from the text. A missing asset or text that does not parse gives a complete set of
 * defaults, so callers need no null check.
 */
#include "board/rules/combos/PropellerComboSettings.h"

#include "board/engine/settings/SettingsReader.h"
#include "board/rules/combos/LogCategory.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>
#include <string>

namespace BoardEngine {

namespace {

constexpr const char* kOwner = "PropellerComboSettings";
constexpr const char* kDefaults = "the defaults are used";

// Pairs each JSON key with the field it fills, so that a single loop in FromJson reads them all. A
// new switch needs a row here, or its JSON value is never read.
constexpr SettingsKey<PropellerComboSettings, bool> kBools[] = {
    {"isEnabledForPropellers", &PropellerComboSettings::isEnabledForPropellers},
    {"isEnabledForPropellerBomb", &PropellerComboSettings::isEnabledForPropellerBomb},
    {"isEnabledForPropellerRocket", &PropellerComboSettings::isEnabledForPropellerRocket},
    {"isEnabledForPropellerMagic", &PropellerComboSettings::isEnabledForPropellerMagic},
    {"isEnabledForPropellerSuperMagic", &PropellerComboSettings::isEnabledForPropellerSuperMagic},
    {"isCarryEnabledForBomb", &PropellerComboSettings::isCarryEnabledForBomb},
    {"isCarryEnabledForRocket", &PropellerComboSettings::isCarryEnabledForRocket},
    {"isCarryEnabledForBombs", &PropellerComboSettings::isCarryEnabledForBombs},
    {"isCarryEnabledForRockets", &PropellerComboSettings::isCarryEnabledForRockets},
    {"isCarryEnabledForBombRocket", &PropellerComboSettings::isCarryEnabledForBombRocket},
    {"isCarryEnabledForBombRockets", &PropellerComboSettings::isCarryEnabledForBombRockets},
    {"isCarryExtraSeekersEnabled", &PropellerComboSettings::isCarryExtraSeekersEnabled},
};

} // namespace

// The super magic flag matters only for the magic combo, which has a separate switch for each
// case. Combos not listed, the carry among them, get false.
bool PropellerComboSettings::ShouldDealNeighborDamage(ComboType comboType, bool isSuperMagic) const {
    switch (comboType) {
    case ComboType::Propellers:
        return isEnabledForPropellers;
    case ComboType::PropellerBomb:
        return isEnabledForPropellerBomb;
    case ComboType::PropellerRocket:
        return isEnabledForPropellerRocket;
    case ComboType::PropellerMagic:
        return isSuperMagic ? isEnabledForPropellerSuperMagic : isEnabledForPropellerMagic;
    default:
        return false;
    }
}

std::int32_t PropellerComboSettings::GetSeekerCount(std::int32_t propellerCount,
                                                    std::int32_t baseSeekerCount) const {
    // The sum is done in 64 bits because the product of two 32-bit numbers may not fit in 32. The
    // first propeller adds nothing: with 2 extra per propeller and a base of 4, three propellers
    // give 4 + 2 * 2 = 8.
    const std::int64_t extra = std::int64_t{extraSeekerPerExtraPropeller} *
                               std::max<std::int64_t>(std::int64_t{propellerCount} - 1, 0);
    // The limit caps the total, not just the extras, so a base above it is cut even for a single
    // propeller.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(baseSeekerCount + extra, comboPropellerSeekerLimit));
}

float PropellerComboSettings::GetExtraLaunchDelay(std::int32_t seekerIndex) const {
    // Keeps zero out of the division below; a batch size under 1 means no batching, and the
    // seekers get no extra delay.
    if (seekersPerDelayBatch < 1) return 0.0f;
    // The integer division is intended: it turns the index into a batch number. With batches of 3
    // and a delay of 0.2, indexes 0 to 2 wait 0, 3 to 5 wait 0.2 and 6 waits 0.4.
    return delayBetweenSeekerBatches * static_cast<float>(seekerIndex / seekersPerDelayBatch);
}

bool PropellerComboSettings::IsCarryEnabled(PropellerCarryPayloadKind payloadKind) const {
    switch (payloadKind) {
    case PropellerCarryPayloadKind::Bomb:
        return isCarryEnabledForBomb;
    case PropellerCarryPayloadKind::Rocket:
        return isCarryEnabledForRocket;
    case PropellerCarryPayloadKind::Bombs:
        return isCarryEnabledForBombs;
    case PropellerCarryPayloadKind::Rockets:
        return isCarryEnabledForRockets;
    case PropellerCarryPayloadKind::BombRocket:
        return isCarryEnabledForBombRocket;
    case PropellerCarryPayloadKind::BombRockets:
        return isCarryEnabledForBombRockets;
    }
    // Reached only by a kind without a case above, which is then not carried. A new kind therefore
    // stays off until it gets its own switch here.
    return false;
}

std::int32_t
PropellerComboSettings::GetCarrySeekerCount(std::int32_t seekersAlreadySpawnedFromPayload) const {
    return CalculateCarrySeekerCount(carrySeekersPerPropeller, carrySeekersFromPayloadLimit,
                                     seekersAlreadySpawnedFromPayload);
}

// Gives one propeller its full share until the payload's limit runs short, then what is left. With
// a share of 3 and a limit of 5, the result is 3 when none have spawned, 2 after three and 0 after
// five.
std::int32_t
PropellerComboSettings::CalculateCarrySeekerCount(std::int32_t seekersPerPropeller, std::int32_t payloadLimit,
                                                  std::int32_t seekersAlreadySpawnedFromPayload) {
    const std::int64_t remaining = std::int64_t{payloadLimit} - seekersAlreadySpawnedFromPayload;
    // More seekers may have spawned than the limit allows, for instance 6 against 5; the answer is
    // then 0, not a negative count.
    if (remaining < 0) return 0;
    if (remaining < seekersPerPropeller) return static_cast<std::int32_t>(remaining);
    return seekersPerPropeller;
}

std::shared_ptr<PropellerComboSettings> PropellerComboSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<PropellerComboSettings>();
    const auto read = SettingsReader::Parse(json, kOwner, Logging::CombosLogCategory::Instance(), kDefaults);
    if (!read) return settings;
    // Counts of seekers a swarm creates at once: kept to what a board can fly.
    read->WholeNumber("extraSeekerPerExtraPropeller", settings->extraSeekerPerExtraPropeller, 0, 100);
    read->WholeNumber("comboPropellerSeekerLimit", settings->comboPropellerSeekerLimit, 0, 100);
    // Zero and negative sizes are within the accepted range, since GetExtraLaunchDelay takes
    // anything below 1 as no batching.
    read->WholeNumber("seekersPerDelayBatch", settings->seekersPerDelayBatch, -1000, 1000);
    read->Seconds("delayBetweenSeekerBatches", settings->delayBetweenSeekerBatches);
    // The member pointer selects the field of this object that belongs to the key. A value of the
    // wrong type leaves that one field at its default and does not stop the others from being
    // read.
    for (const auto& b : kBools)
        read->Bool(b.key, (*settings).*(b.member), "is not a boolean; the default stays");
    read->WholeNumber("carrySeekersPerPropeller", settings->carrySeekersPerPropeller, 0, 100);
    read->WholeNumber("carrySeekersFromPayloadLimit", settings->carrySeekersFromPayloadLimit, 0, 100);
    return settings;
}

std::shared_ptr<PropellerComboSettings> PropellerComboSettings::Load() {
    auto asset = SettingsReader::LoadAsset("PropellerComboSettings", kOwner,
                                           Logging::CombosLogCategory::Instance(), kDefaults);
    // The same result as FromJson gives for text it cannot parse, so both failures look alike to
    // the caller.
    if (asset == nullptr) return std::make_shared<PropellerComboSettings>();
    return FromJson(asset->text());
}

} // namespace BoardEngine
