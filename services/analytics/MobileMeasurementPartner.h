/*
 * Declares the partner interface, the data that passes through it, and the cache and registry that
 * tie partners to the stored attribution. A partner reports attributions, deep links and invites
 * through handlers given to it. The registry connects the attribution reports to one shared
 * AttributionCache, whose Changed signal tells the rest of the game. Deep links and invites are
 * not touched by the registry, so whoever needs them subscribes on the partner itself.
 */
#pragma once

#include "core/json/Value.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The attribution partner as the rest of the game sees it: install attribution, deep links and
// player invites, and the cache that keeps the player's attribution between runs.
namespace KorvaneModules::MobileMeasurementPartner {

// One attribution as plain text fields; an empty string is the only sign that a field has no
// value.
struct PersistableAttribution {
    std::string Network;
    std::string Adgroup;
    std::string Campaign;
    std::string Creative;
    std::string ClickLabel;
    std::string AfChannel;
    std::string AfSub1;
    std::string AfContent;
    std::string AfCampaign;
    std::string AfMedium;
    std::string MediaSource;
    std::string DeepLinkValue;
    // Text like the other fields, so that one member-pointer table can serve them all; a JSON
    // boolean under this key is not text and leaves it empty.
    std::string IsFirstLaunch;
    std::string DeepLinkSub1;

    // Compares all fields, so a difference in a single one makes two attributions unequal.
    bool operator==(const PersistableAttribution&) const = default;
    JSON::Hashtable ToJson() const;
    // Missing or non-text entries stay empty.
    static PersistableAttribution FromJson(const JSON::Hashtable& table);
};

// A deep link from the attribution SDK, flattened into one parameter table.
class MmpDeepLinkEvent {
public:
    // Does not pass on standard exceptions raised while reading the data; they are logged and the
    // table keeps what it had by then.
    explicit MmpDeepLinkEvent(const JSON::Hashtable& rawData);
    const JSON::Hashtable& Parameters() const { return parameters_; }
    std::optional<std::string> GetDeepLinkValue() const { return Text("deep_link_value"); }
    std::optional<std::string> GetDeepLinkSub1() const { return Text("deep_link_sub1"); }

private:
    // Shared lookup behind the two getters; gives no value for a missing or null key.
    std::optional<std::string> Text(std::string_view key) const;
    JSON::Hashtable parameters_;
};

// Input for GenerateUserInviteLink; fields the caller does not set stay empty.
struct DeepLinkParams {
    std::string ProfileId;
    std::string UserReferralLink;
    std::string ReferralLinkMessageTitle;
    std::string ReferralLinkMessage;
};

// Input for both the click and the impression tracking URL.
struct AdvertisingInfo {
    std::string CampaignId;
    std::string RequestId;
    std::string CreativeName;
};

// What a partner has to provide. Register compares partners by object, not by Name, so two objects
// with the same name are both kept.
class IMobileMeasurementPartner {
public:
    virtual ~IMobileMeasurementPartner() = default;
    virtual std::string Name() const = 0;
    // Each of the three event methods returns its subscription marked nodiscard, so the compiler
    // warns a caller who drops it.
    [[nodiscard]] virtual Engine::Subscription
    AttributionReceived(std::function<void(const PersistableAttribution&)> handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    OnDeepLinkReceived(std::function<void(const MmpDeepLinkEvent&)> handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    OnUserInviteReceived(std::function<void(const std::string& profileId)> handler) = 0;
    virtual std::string GetClickTrackingUrl(const std::string& gameId,
                                            const std::string& mobileMeasurementPartnerTrackerToken,
                                            const AdvertisingInfo& advertisingInfo) = 0;
    virtual std::string GetImpressionTrackingUrl(const std::string& gameId,
                                                 const std::string& mobileMeasurementPartnerTrackerToken,
                                                 const AdvertisingInfo& advertisingInfo) = 0;
    virtual void GenerateUserInviteLink(const DeepLinkParams& parameters) = 0;
};

// The player's attribution: in memory, and as the signed record "MobileMeasurementPartner" /
// "Attribution". A record that fails to read is no attribution.
class AttributionCache {
public:
    static constexpr const char* Domain = "MobileMeasurementPartner";
    static constexpr const char* Key = "Attribution";

    // Reads the record on the first call only. The reference is to the cache's own member, so a
    // later Store changes what it shows; copy it to keep an earlier value.
    const std::optional<PersistableAttribution>& Current();
    // Replaces the whole attribution without merging fields, and raises Changed even when the new
    // one equals the old.
    void Store(const PersistableAttribution& attribution);
    Engine::Signal<const PersistableAttribution&>& Changed() { return changed_; }

private:
    // Tells "not read yet" from "read, but nothing stored", since current_ is empty in both cases.
    bool loaded_ = false;
    std::optional<PersistableAttribution> current_;
    Engine::Signal<const PersistableAttribution&> changed_;
};

class IMobileMeasurementPartnerRegistry {
public:
    virtual ~IMobileMeasurementPartnerRegistry() = default;
    virtual void Register(std::shared_ptr<IMobileMeasurementPartner> partner) = 0;
    virtual const std::vector<std::shared_ptr<IMobileMeasurementPartner>>& Partners() const = 0;
};

class MobileMeasurementPartnerRegistry final : public IMobileMeasurementPartnerRegistry {
public:
    // The cache must not be null, because the attribution handler calls Store on it without a
    // check.
    explicit MobileMeasurementPartnerRegistry(std::shared_ptr<AttributionCache> cache);
    void Register(std::shared_ptr<IMobileMeasurementPartner> partner) override;
    // Refers to the live list. Do not register a partner while looping over it, as growth can move
    // the elements and invalidate iterators.
    const std::vector<std::shared_ptr<IMobileMeasurementPartner>>& Partners() const override {
        return partners_;
    }
    const std::shared_ptr<AttributionCache>& Cache() const { return cache_; }

private:
    std::shared_ptr<AttributionCache> cache_;
    std::vector<std::shared_ptr<IMobileMeasurementPartner>> partners_;
    // One entry per partner, in the same order. Declared last and so destroyed first, while the
    // registry still holds its partners and cache.
    std::vector<Engine::Subscription> subscriptions_;
};

class ShareUtil {
public:
    // An empty list of packages is no filter.
    static void ShareLinkFiltered(const std::string& link, const std::string& subject,
                                  const std::string& messagePrefix,
                                  const std::vector<std::string>& androidAllowedPackages, bool androidDebug);
};

} // namespace KorvaneModules::MobileMeasurementPartner
