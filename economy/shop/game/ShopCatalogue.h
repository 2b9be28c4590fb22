/*
 * Declares the shop catalogue and the parts it is put together from. Configuration records are
 * wrapped as read-only entries; the validator turns lists of entries into usable ones, and the
 * catalogue pairs each of those with a purchase in a ShopPackData or ShopBundleData. Validator,
 * purchase factory, problem reporter and name lookup sit behind interfaces and are passed in
 * through constructors, so each can be replaced separately. Entries, pack data and purchases are
 * handed around as shared pointers, and callers may keep them beyond the next catalogue rebuild.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "economy/shop/ShopConfigRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace KorvaneModules::Purchasing {
// Used here only behind shared pointers, so a declaration is enough and includers do not pull in
// the purchasing headers.
struct Purchase;
}
namespace KorvaneModules::Configuration {
class IConfigurationRepository;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::Analytics {
class IAnalytics;
}

// The validated shop catalogue over the "Shop" configuration module: the bundles and coin packs
// the shop may show, each with the purchase it is bought with.
namespace Client::ShopClient {

// The part of a configured entry that does not depend on how it is paid for.
class IShopEntry {
public:
    virtual ~IShopEntry() = default;
    virtual std::string Id() const = 0;
    virtual std::string StyleId() const = 0;
    virtual std::int32_t PurchaseLimit() const = 0;
    virtual std::vector<std::string> GetListOfConditionIds() const = 0;
};

// Lets the validator check bundles and coin packs with the same code, whatever record type lies
// behind them.
class IShopPackEntry : public IShopEntry {
public:
    // May be null when the configuration gives no purchase. The validator rejects such entries, so
    // those in the catalogue have one.
    virtual const Shop::ShopPurchase* Purchase() const = 0;
    virtual bool ShowInExtendedView() const = 0;
};

// A configured bundle or coin pack, shared with the configuration and never changed.
template <class Record> class ShopPackEntry final : public IShopPackEntry {
public:
    // The record must not be null, since the accessors dereference it without a check.
    explicit ShopPackEntry(std::shared_ptr<const Record> record) : record_(std::move(record)) {}
    // A missing id reads as an empty string, which the validator treats as no id and rejects.
    std::string Id() const override { return record_->Id.value_or(std::string()); }
    std::string StyleId() const override { return record_->StyleId.value_or(std::string()); }
    std::int32_t PurchaseLimit() const override { return record_->PurchaseLimit; }
    // Conditions without an id are left out, so the list can be shorter than the configured one.
    // The order is kept and duplicates stay.
    std::vector<std::string> GetListOfConditionIds() const override {
        std::vector<std::string> ids;
        if (record_->PurchaseLimitConditions)
            for (const auto& condition : *record_->PurchaseLimitConditions)
                if (condition.ConditionId) ids.push_back(*condition.ConditionId);
        return ids;
    }
    // The pointer belongs to the record and is valid only while the record is alive, so keep the
    // entry for as long as it is used.
    const Shop::ShopPurchase* Purchase() const override { return record_->Purchase.get(); }
    bool ShowInExtendedView() const override { return record_->ShowInExtendedView; }
    // Gives access to the fields the interfaces leave out, such as a bundle's tag, name identifier
    // and ribbon id.
    const Record& Get() const { return *record_; }

private:
    // When made by ShopCatalogue::Build, this also keeps the whole configuration alive, not just
    // the one record.
    std::shared_ptr<const Record> record_;
};

using ShopBundleEntry = ShopPackEntry<Shop::ShopBundleEntry>;
using ShopCoinPackEntry = ShopPackEntry<Shop::ShopCoinPackEntry>;

enum class ShopEntryTag : std::int32_t { None = 0, Popular = 1, BestValue = 2 };

// Maps the configured tag text to a ShopEntryTag. TryParse separates "no tag", which succeeds,
// from "unknown tag", which fails, so that the validator reports only the second.
struct ShopEntryTagParser {
    static constexpr const char* NONE = "none";
    static constexpr const char* POPULAR = "popular";
    static constexpr const char* BEST_VALUE = "bestValue";
    // Null or empty is None; false for a text that is no tag (then None).
    static bool TryParse(const std::optional<std::string>& text, ShopEntryTag& tag);
    // Ordinal, ignoring case.
    static bool IsMatch(const std::string& text, const char* tagText);
};

// One sellable pack: the configured entry together with the purchase made for it. Coin packs use
// this class directly and bundles derive from it, which lets ShopCatalogue::FindPack return
// either.
class ShopPackData {
public:
    ShopPackData(std::shared_ptr<const IShopPackEntry> entry,
                 std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase)
        : Entry(std::move(entry)), Purchase(std::move(purchase)) {}
    // Bundles are held and destroyed through pointers to this base.
    virtual ~ShopPackData() = default;
    // The accessors forward to the entry without a check, so the entry must not be null.
    std::string Id() const { return Entry->Id(); }
    std::string StyleId() const { return Entry->StyleId(); }
    bool ShowInExtendedView() const { return Entry->ShowInExtendedView(); }
    // Tells the holder of a base pointer whether it may be cast to ShopBundleData, for instance
    // after FindPack.
    virtual bool IsBundle() const { return false; }

    // The members are const, so a pack does not change once made; a configuration update leads to
    // new objects instead.
    const std::shared_ptr<const IShopPackEntry> Entry;
    const std::shared_ptr<const KorvaneModules::Purchasing::Purchase> Purchase;
};

// Adds what only a bundle has. The tag and the name are the validator's results, not the raw
// configuration text.
class ShopBundleData final : public ShopPackData {
public:
    ShopBundleData(std::shared_ptr<const IShopPackEntry> entry,
                   std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase, ShopEntryTag tag,
                   std::string name, std::string ribbonId)
        : ShopPackData(std::move(entry), std::move(purchase)), Tag(tag), Name(std::move(name)),
          RibbonId(std::move(ribbonId)) {}
    bool IsBundle() const override { return true; }

    const ShopEntryTag Tag;
    // Empty when the bundle has no name identifier or when the name database does not know it.
    const std::string Name;
    // Taken from the configuration as it is, empty when absent. The validator does not check that
    // a ribbon with this id exists.
    const std::string RibbonId;
};

// What the validator hands to the catalogue for one bundle. The tag and name stand apart from the
// entry because the entry is read-only and may ask for a tag that was not granted.
struct ValidatedShopBundle {
    std::shared_ptr<const ShopBundleEntry> Entry;
    ShopEntryTag Tag = ShopEntryTag::None;
    std::string Name;
};

// Receives each configuration problem as a complete sentence that already names the fallback. If
// the call returns, the validator applies that fallback; an implementation may throw to stop it
// instead.
class IShopConfigProblemReporter {
public:
    virtual ~IShopConfigProblemReporter() = default;
    virtual void ReportProblem(const std::string& message) = 0;
};

// The shop's: a "ShopConfigInvalid" client error; the shop carries on.
class ShopConfigProblemReporterWithClientError final : public IShopConfigProblemReporter {
public:
    // The analytics pointer may be null, in which case reports are discarded.
    explicit ShopConfigProblemReporterWithClientError(
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ReportProblem(const std::string& message) override;

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// Writes the problem to the error log and lets the validator continue.
class ShopConfigProblemReporterWithErrorLog final : public IShopConfigProblemReporter {
public:
    void ReportProblem(const std::string& message) override;
};

// Makes any configuration problem fatal to the read that triggered the build.
class ShopConfigProblemReporterWithException final : public IShopConfigProblemReporter {
public:
    void ReportProblem(const std::string& message) override;
};

// Maps the name identifiers used in the configuration to bundle names.
class IShopBundleNameDatabase {
public:
    virtual ~IShopBundleNameDatabase() = default;
    virtual bool TryGetName(const std::string& id, std::string& name) const = 0;
    virtual std::vector<std::string> IterateIds() const = 0;
};

// Defers finding the name database until a name is needed, so the validator can be constructed
// before the database can be loaded.
class IShopBundleNameDatabaseRetriever {
public:
    virtual ~IShopBundleNameDatabaseRetriever() = default;
    // Never null.
    virtual std::shared_ptr<const IShopBundleNameDatabase> Get() = 0;
};

// Filters configured entries down to those that may be sold. Both methods take a pointer so that
// an absent list can be passed as null.
class IShopCatalogueValidator {
public:
    virtual ~IShopCatalogueValidator() = default;
    virtual std::vector<ValidatedShopBundle>
    GetValidBundles(const std::vector<std::shared_ptr<const ShopBundleEntry>>* bundles) = 0;
    virtual std::vector<std::shared_ptr<const ShopCoinPackEntry>>
    GetValidCoinPacks(const std::vector<std::shared_ptr<const ShopCoinPackEntry>>* coinPacks) = 0;
};

class ShopCatalogueValidator final : public IShopCatalogueValidator {
public:
    // These two words serve only to fill in the problem messages.
    static constexpr const char* BUNDLE = "bundle";
    static constexpr const char* COIN_PACK = "coin pack";

    // Whether the game can give an item; without it every reward id is taken as known.
    using RewardItemCheck = std::function<bool(const std::string& itemId)>;

    // The reporter must be set, and the name retriever too once a bundle has a name identifier.
    // Leaving out the item check turns off the reward test.
    ShopCatalogueValidator(std::shared_ptr<IShopConfigProblemReporter> reporter,
                           std::shared_ptr<IShopBundleNameDatabaseRetriever> names,
                           RewardItemCheck knowsItem = nullptr)
        : reporter_(std::move(reporter)), names_(std::move(names)), knowsItem_(std::move(knowsItem)) {}
    std::vector<ValidatedShopBundle>
    GetValidBundles(const std::vector<std::shared_ptr<const ShopBundleEntry>>* bundles) override;
    std::vector<std::shared_ptr<const ShopCoinPackEntry>>
    GetValidCoinPacks(const std::vector<std::shared_ptr<const ShopCoinPackEntry>>* coinPacks) override;

private:
    // Adds the entry's id to usedIds only when it returns true. Pass the same set for all entries
    // of one list.
    bool IsEntryUsable(const IShopPackEntry* entry, std::unordered_set<std::string>& usedIds,
                       const char* kind);

    std::shared_ptr<IShopConfigProblemReporter> reporter_;
    std::shared_ptr<IShopBundleNameDatabaseRetriever> names_;
    RewardItemCheck knowsItem_;
};

// Separates how a pack is paid for from the catalogue, which treats the purchase as an opaque
// object.
class IShopPurchaseFactory {
public:
    virtual ~IShopPurchaseFactory() = default;
    virtual std::shared_ptr<const KorvaneModules::Purchasing::Purchase>
    Create(const Shop::ShopPurchase* purchase) = 0;
};

// Every entry is sold through the store: an in-app purchase of its rewards.
class ShopPurchaseFactory final : public IShopPurchaseFactory {
public:
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase>
    Create(const Shop::ShopPurchase* purchase) override;
};

// What the rest of the shop reads packs through. The methods are not const because a read may
// trigger a build.
class IShopCatalogue {
public:
    virtual ~IShopCatalogue() = default;
    virtual std::vector<std::shared_ptr<ShopBundleData>> GetBundles() = 0;
    virtual std::vector<std::shared_ptr<ShopPackData>> GetCoinPacks() = 0;
    // Null when neither a bundle nor a coin pack has the id.
    virtual std::shared_ptr<ShopPackData> FindPack(const std::string& packId) = 0;
};

// Built on first read, again after every configuration update.
class ShopCatalogue final : public IShopCatalogue {
public:
    ShopCatalogue(std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Shop::ShopConfig>> config,
                  std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository,
                  std::shared_ptr<IShopCatalogueValidator> validator,
                  std::shared_ptr<IShopPurchaseFactory> purchases);
    std::vector<std::shared_ptr<ShopBundleData>> GetBundles() override;
    std::vector<std::shared_ptr<ShopPackData>> GetCoinPacks() override;
    std::shared_ptr<ShopPackData> FindPack(const std::string& packId) override;

private:
    // Does nothing while built_ is set, so each read method can call it at little cost.
    void Build();

    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Shop::ShopConfig>> config_;
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository_;
    std::shared_ptr<IShopCatalogueValidator> validator_;
    std::shared_ptr<IShopPurchaseFactory> purchases_;
    // Holds the subscription whose callback clears the lists and built_.
    Engine::Subscription updated_;
    // Tells "built but empty" from "not built yet", which the lists alone cannot show.
    bool built_ = false;
    std::vector<std::shared_ptr<ShopBundleData>> bundles_;
    std::vector<std::shared_ptr<ShopPackData>> coinPacks_;
};

} // namespace Client::ShopClient

namespace Client::ShopClient {

// The "Shop" configuration module.
void RegisterShopClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::ShopClient
