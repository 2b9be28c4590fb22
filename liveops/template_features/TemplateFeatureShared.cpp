/*
 * Holds the non-template half of the shared feature code: the reward id upgrade, the meta data
 * check, timer registration, milestone data, bundle prerequisites, template instantiation and the
 * end reward grant. The templates in the header call into it, for example UpgradeMetaData into
 * QualifyRewardIds and AvailableMetaDataDecodes into MetaDataDecodes.
 */
#include "liveops/template_features/TemplateFeatureShared.h"

#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "services/view_assets/FeatureAssets.h"

#include <exception>

namespace FM = KorvaneModules::FeatureManager;
namespace GI = KorvaneModules::GameItems;

namespace Client::TemplateFeatures {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// A bare "Coins" becomes "Inventory|Coins". An id that already holds a '|' is left as it is, so a
// second pass changes nothing.
void QualifyRewardIds(Hashtable& metaData) {
    Value* rewards = metaData.Find("EndRewards");
    // Meta data without a reward array is valid and stays unchanged.
    if (rewards == nullptr || rewards->AsArray() == nullptr) return;
    for (Value& reward : *rewards->AsArray()) {
        Hashtable* item = reward.AsObject();
        if (item == nullptr) continue;
        const Value* id = item->Find("Id");
        const std::string* text = id != nullptr ? id->AsString() : nullptr;
        // Missing, non-text and empty ids are skipped rather than turned into a bare "Inventory|".
        if (text == nullptr || text->empty() || text->find('|') != std::string::npos) continue;
        // The joined string is complete before Set runs, which matters because text points into
        // the entry being replaced.
        item->Set("Id", Value("Inventory|" + *text));
    }
}

void RegisterTimer(const std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry>& timers,
                   FM::FeatureHandler handler) {
    if (timers) timers->Register(std::move(handler));
}

void WarnDroppedWrite(const std::string& feature, const char* write) {
    Engine::Debug::LogWarning(feature + ": no active instance, " + write + " is dropped");
}

bool MetaDataDecodes(FM::IFeatureManager& featureManager, const FM::FeatureData& feature,
                     const KorvaneModules::JSON::TypeDescriptor& type, const std::string& featureName) {
    try {
        // The decoded object is only tested here and then dropped; ActiveEndRewards decodes again
        // when it needs the list.
        if (featureManager.GetFeatureInstanceMetaData(feature, type)) return true;
    } catch (const std::exception&) {
        // Logged below like a null answer.
    }
    Engine::Debug::LogWarning(featureName + ": the meta data of " + feature.Id.value_or("") +
                              " does not decode; it is not activated");
    return false;
}

FM::Analytics::FeatureMilestoneReachedData MilestoneData(std::string featureInstanceId,
                                                         std::string milestoneType, std::int32_t milestone,
                                                         bool completed, std::int32_t iteration) {
    FM::Analytics::FeatureMilestoneReachedData data;
    data.FeatureInstanceId = std::move(featureInstanceId);
    data.MilestoneType = std::move(milestoneType);
    data.Milestone = milestone;
    data.Completed = completed;
    data.Iteration = iteration;
    return data;
}

// Builds a new list each call, so it follows whatever the facade lists at that moment.
KorvaneModules::Prerequisites::PrerequisiteList BundlePrerequisitesProvider::GetAllPrerequisites() {
    KorvaneModules::Prerequisites::PrerequisiteList list;
    for (const auto& identifier : facade_->GetAssetIdentifiersForFeature(featureId_))
        list.push_back(
            std::make_shared<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite>(identifier));
    return list;
}

// The Instantiate template passes false for a null asset, so the dereference below is reached only
// with a real one.
Engine::GameObject* InstantiateChecked(Engine::GameObject* asset, bool hasComponent) {
    if (!hasComponent)
        throw System::InvalidOperationException("Null object loaded from asset bundle : " +
                                                std::string(asset ? asset->name() : "template"));
    return Engine::Object::Instantiate(*asset);
}

// Parameters are taken by value because the coroutine outlives the call that starts it.
Fibers::Routine GiveEndRewards(std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
                               std::vector<GI::GameItemAmount> rewards, std::string title,
                               std::string sourceCategory, std::function<void()> claim) {
    // The flow data and context are built before the claim, so an exception while building them
    // leaves the rewards unclaimed.
    auto data = std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(
        std::move(rewards), ::L::Get(title), true, true);
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = std::move(sourceCategory);
    claim();
    co_yield rewardGiver->Give(std::move(data), std::move(context));
}

} // namespace Client::TemplateFeatures
