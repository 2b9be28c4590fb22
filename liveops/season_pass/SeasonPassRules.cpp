/*
 * Checks a season's stage table, converts the stored tables into the records the rules use, and
 * upgrades old meta data. The upgrade works on raw JSON, before there are typed records; the other
 * functions take the typed client setups. The conversions do not repeat the checks, so
 * CheckStagesSetups has to pass first for the converted stages to be in order and start at 0
 * points.
 */
#include "liveops/season_pass/SeasonPassRules.h"

#include "liveops/season_pass/SeasonPassSourceHelpers.h"

namespace KorvaneModules::SeasonPass2 {

using Client::SeasonPass2::SeasonPassClientPurchaseSetups;
using Client::SeasonPass2::SeasonPassClientStagesSetups;
using Detail::Int32Max;
using Detail::Int32Min;
using Detail::PackageOf;

// Stops at the first problem and returns its text, counting stages from 0. A missing table passes,
// and ConvertStageSetups turns it into an empty list.
std::optional<std::string> CheckStagesSetups(const SeasonPassClientStagesSetups& setups) {
    if (!setups.StageSetup) return std::nullopt;
    const auto& stages = *setups.StageSetup;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& stage = stages[i];
        const std::string at = "stage " + std::to_string(i);
        if (stage.StageNumber != static_cast<std::int32_t>(i))
            return at + " is numbered " + std::to_string(stage.StageNumber) +
                   ": stages are 0, 1, 2, ... in order";
        if (stage.RequiredPoints < 0) return at + " needs a negative number of points";
        // Negative values are already refused above, so a valid first stage needs exactly 0 points
        // and a new player is on it at once.
        if (i == 0 && stage.RequiredPoints > 0)
            return "the first stage needs points: it must be reached at 0";
        const bool hasFree = stage.FreeReward && !stage.FreeReward->empty();
        const bool hasPremium = stage.PremiumReward && !stage.PremiumReward->empty();
        if (hasPremium && !hasFree) return at + " has only a premium reward";
    }
    return std::nullopt;
}

std::vector<SeasonPassStageSetup> ConvertStageSetups(const SeasonPassClientStagesSetups& setups) {
    std::vector<SeasonPassStageSetup> result;
    if (!setups.StageSetup) return result;
    std::int64_t sum = 0;
    for (const auto& entry : *setups.StageSetup) {
        // Turns points per stage into totals: 0, 100, 150 become 0, 100, 250. The sum is 64-bit
        // and clamped at each step, so large tables stop at the 32-bit limit and do not wrap round
        // to negative totals.
        sum = std::clamp<std::int64_t>(sum + entry.RequiredPoints, Int32Min, Int32Max);
        SeasonPassStageSetup stage;
        stage.StageNumber = entry.StageNumber;
        stage.RequiredPoints = static_cast<std::int32_t>(sum);
        // The order matters: the free reward is tier 0 at index 0, the premium one tier 1 at index
        // 1. Both are added even when their package is empty.
        stage.Rewards.push_back({0, PackageOf(entry.FreeReward)});
        stage.Rewards.push_back({1, PackageOf(entry.PremiumReward)});
        result.push_back(std::move(stage));
    }
    return result;
}

std::vector<SeasonPassPurchaseSetup> ConvertPurchaseSetups(const SeasonPassClientPurchaseSetups& setups) {
    std::vector<SeasonPassPurchaseSetup> result;
    if (!setups.PurchaseSetup) return result;
    for (const auto& entry : *setups.PurchaseSetup) {
        SeasonPassPurchaseSetup setup;
        setup.PurchaseIdentifier = entry.PurchaseIdentifier.value_or(std::string());
        setup.StagesProgressed = entry.StagesProgressed;
        // Each purchase unlocks tier 1, the number given to premium rewards above.
        setup.TiersUnlocked = {1};
        if (entry.Availability)
            setup.Availability = SeasonPassPurchaseAvailability{entry.Availability->FromStage,
                                                                entry.Availability->ToStage, 0.0F};
        result.push_back(std::move(setup));
    }
    return result;
}

std::shared_ptr<JSON::Hashtable> UpgradeSeasonPassMetaData(const JSON::Hashtable& metaData,
                                                           std::int32_t fromVersion) {
    // Callers get a new table even when no step applies.
    auto next = std::make_shared<JSON::Hashtable>(metaData);
    if (fromVersion != 2) return next;
    // The first "ss" is the stages record and the second, inside it, is the list of stages. If
    // either is missing or of another kind, the data is returned as it is.
    JSON::Value* outer = next->Find("ss");
    JSON::Hashtable* stagesRecord = outer ? outer->AsObject() : nullptr;
    if (!stagesRecord) return next;
    JSON::Value* list = stagesRecord->Find("ss");
    JSON::ArrayList* stages = list ? list->AsArray() : nullptr;
    if (!stages) return next;
    for (JSON::Value& stage : *stages) {
        JSON::Hashtable* entry = stage.AsObject();
        if (!entry) continue;
        for (const char* key : {"fr", "pr"}) {
            JSON::Value* rewards = entry->Find(key);
            JSON::ArrayList* list2 = rewards ? rewards->AsArray() : nullptr;
            if (!list2) continue;
            for (JSON::Value& reward : *list2) {
                JSON::Hashtable* fields = reward.AsObject();
                if (!fields) continue;
                JSON::Value* id = fields->Find("Id");
                const std::string* text = id ? id->AsString() : nullptr;
                // "coin" becomes "Inventory|coin". An id that already has a '|' stays, so running
                // the step twice adds no second prefix; empty and non-text ids are skipped.
                if (text && !text->empty() && text->find('|') == std::string::npos)
                    *id = JSON::Value("Inventory|" + *text);
            }
        }
    }
    return next;
}

} // namespace KorvaneModules::SeasonPass2
