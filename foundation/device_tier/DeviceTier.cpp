/*
 * Decides which performance tier a device runs at, remembers the player's own choice and wires the
 * parts together. A decision is made once and cached, then reported and signalled. Changing the
 * tier only stores the new choice and quits, so it takes effect when a later run decides again.
 */
#include "foundation/device_tier/DeviceTier.h"

#include "base/logging/Log.h"

#include <exception>

namespace KorvaneModules::TieredPerformance {

void DescribeJson(JSON::RecordBuilder<PersistableTier>& r) {
    // "Tier" is the key in the stored text; renaming it would orphan choices already saved.
    r.Name("KorvaneModules.TieredPerformance.PersistableTier").Field("Tier", &PersistableTier::Tier);
}

PersistableTierCache::PersistableTierCache(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableTier>> storage)
    : storage_(std::move(storage)) {
    try {
        // A throwing load must not escape, since this runs while the system is being composed.
        tier_ = storage_->Load().Tier;
    } catch (const std::exception&) {
        tier_ = Tier::TierType::None;
    }
}

void PersistableTierCache::SetTier(Tier::TierType tier) {
    // tier_ mirrors the storage, so an equal value needs no write.
    if (tier == tier_) return;
    tier_ = tier;
    storage_->Save(PersistableTier{tier});
}

std::optional<Tier> ConfiguredDefaultTier::GetConfiguredDefaultTier() {
    // Stays None on other platforms, which then never read the configuration.
    Tier::TierType tier = Tier::TierType::None;
    if (platform_ == Engine::RuntimePlatform::Android)
        tier = getConfig_().DefaultTierAndroid;
    else if (platform_ == Engine::RuntimePlatform::IPhonePlayer)
        tier = getConfig_().DefaultTierIOS;
    if (tier == Tier::TierType::None) return std::nullopt;
    return Tier::GetUnmappedTier(tier);
}

DeviceTierSelectedEvent DeviceTierSelectedEvent::From(const KorvaneModules::TieredPerformance::Tier& tier,
                                                      const std::string& rawModel) {
    // Values follow the declaration order of the struct. Thresholds 300 and 700 become the single
    // text "300, 700".
    return {TierTypeName(tier.CurrentTier),
            rawModel,
            tier.Passmark,
            MappingInfoName(tier.MappingInfo),
            tier.DatabaseName,
            std::to_string(tier.LowerThreshold) + ", " + std::to_string(tier.UpperThreshold)};
}

DeviceTier::DeviceTier(Dependencies dependencies) : d_(std::move(dependencies)) {
    // Calling an empty std::function throws, so a default is filled in. The test reads d_, because
    // the parameter has been moved from.
    if (!d_.quit) d_.quit = [] { Engine::Application::Quit(); };
}

Tier DeviceTier::DecideDefaultTier(const std::string& rawModel) {
    Tier scored = d_.passmarkSelector->SelectTier(rawModel);
    // None means no usable score, so the search goes on to the next source.
    if (scored.CurrentTier != Tier::TierType::None) return scored;
    const Tier::TierType modelTier = d_.fallbackSelector->SelectTier(rawModel);
    if (modelTier != Tier::TierType::None)
        return Tier(modelTier, DeviceToTierMappingInfo::FallbackMapping, 0, "Fallback");
    if (auto configured = d_.configuredDefault->GetConfiguredDefaultTier()) return *configured;
    return Tier::GetDefaultTier(d_.isEditor);
}

Tier DeviceTier::GetTier() {
    // Later calls return here, with no second report or signal.
    if (tier_) return *tier_;
    const std::string rawModel = d_.getRawModel();
    // Worked out even when the player's choice wins below, so the score lookup and its log line
    // happen either way.
    const Tier defaultTier = DecideDefaultTier(rawModel);
    const Tier::TierType chosen = d_.persistedTier->GetTier();
    tier_ = chosen != Tier::TierType::None
                ? Tier(chosen, DeviceToTierMappingInfo::UserMapping, 0, "UserSelected")
                : defaultTier;
    // tier_ is already set at this point, so a handler that calls GetTier gets the cached answer
    // instead of starting the decision again.
    d_.analytics->ReportDeviceTierSelected(*tier_, rawModel);
    TierChanged.Raise(*tier_);
    return *tier_;
}

void DeviceTier::SetTierAndQuit(Tier::TierType tier) {
    // Before the first decision there is nothing to compare with: decide now.
    if (tier == GetTier().CurrentTier) return;
    // Running at High, a request for Low is stored, reported and followed by quit, while tier_
    // stays High for the rest of this run. None clears the choice.
    d_.persistedTier->SetTier(tier);
    const Tier stored(d_.persistedTier->GetTier(), DeviceToTierMappingInfo::UserMapping, 0, "UserSelected");
    d_.analytics->ReportDeviceTierSelected(stored, d_.getRawModel());
    d_.quit();
}

std::shared_ptr<TieredPerformanceSystem> TieredPerformanceSystem::Compose(Sources sources) {
    // The tables use the reader and the reporter only while being constructed, so plain references
    // suffice, but neither pointer may be null when a table is configured.
    std::vector<std::shared_ptr<IPassmarksDatabase>> databases;
    for (const auto& entry : sources.getConfig().GetAll())
        databases.push_back(
            std::make_shared<PassmarksDatabase>(entry, *sources.fileReader, *sources.analytics));
    // Order is priority: the selector stops at the first table that knows the model.
    auto passmarkSelector = std::make_shared<PassmarkTierSelector>(std::move(databases));
    auto fallbackSelector =
        std::make_shared<FallbackTierSelector>(std::make_shared<FallbackDatabase>(*sources.fileReader));
    auto persisted = std::make_shared<PersistableTierCache>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<PersistableTier>>(sources.persistedTier));
    auto configured = std::make_shared<ConfiguredDefaultTier>(sources.getConfig, sources.platform);

    auto system = std::make_shared<TieredPerformanceSystem>();
    // The qualified name is needed because plain DeviceTier means the data member inside this
    // class.
    system->DeviceTier = std::make_shared<KorvaneModules::TieredPerformance::DeviceTier>(
        KorvaneModules::TieredPerformance::DeviceTier::Dependencies{
            sources.getRawModel, passmarkSelector, fallbackSelector, sources.analytics, persisted, configured,
            sources.isEditor, sources.quit});
    return system;
}

} // namespace KorvaneModules::TieredPerformance
