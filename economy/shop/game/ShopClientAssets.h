/*
 * Declares how the shop gets its prefabricated objects and the lookup tables behind the ids in its
 * configuration. Each database is split into an interface, which callers use, and a component
 * class with public entry lists, which lives on a template object. IShopClientAssets offers every
 * asset both as a direct call and as a routine that writes to a result holder.
 * ShopBundleNameDatabaseRetriever connects these assets to the catalogue validator, which looks
 * bundle names up through it.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/shop/game/ShopCatalogue.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
// Needed only as a pointer target here, so the full type is left to the code that draws it.
class Sprite;
} // namespace Engine

// The shop's built-in material: the screen template, its tab button and the three databases the
// configuration refers to by id.
namespace Client::ShopClient {

// The view types appear only as pointers in this header, which keeps the view headers out of its
// includers.
class ShopView;
class ShopPackCard;
class ShopCardRibbon;

// Resolves the ids of pack cards and ribbons to view templates. The Iterate methods list the known
// ids, so that ids can be checked without loading a template.
class IVisualShopItemDatabase {
public:
    virtual ~IVisualShopItemDatabase() = default;
    // On false the card is set to null, so an earlier value in the caller's variable does not
    // survive.
    virtual bool TryGetPackCardTemplate(const std::string& id, ShopPackCard*& card) const = 0;
    virtual bool TryGetRibbonTemplate(const std::string& id, ShopCardRibbon*& ribbon) const = 0;
    virtual std::vector<std::string> IteratePackCardIds() const = 0;
    virtual std::vector<std::string> IterateRibbonIds() const = 0;
};

// Card and ribbon templates are object template paths; an empty path is an entry whose template
// is not set.
class VisualShopItemDatabase final : public Engine::ScriptBehaviour, public IVisualShopItemDatabase {
public:
    // Ids are compared exactly, including case. When two entries have the same ID only the first
    // is used.
    struct PackCardEntry {
        std::string ID;
        std::string cardTemplate;
    };
    struct RibbonEntry {
        std::string ID;
        std::string ribbonTemplate;
    };
    // Gives the smallest coin amount the sprite stands for. There is no upper bound: an entry
    // applies until another entry with a higher minimum takes over.
    struct CoinPileEntry {
        std::int32_t minimumAmount = 0;
        // May be null; the lookup then ignores the entry.
        std::shared_ptr<Engine::Sprite> sprite;
    };

    bool TryGetPackCardTemplate(const std::string& id, ShopPackCard*& card) const override;
    bool TryGetRibbonTemplate(const std::string& id, ShopCardRibbon*& ribbon) const override;
    std::vector<std::string> IteratePackCardIds() const override;
    std::vector<std::string> IterateRibbonIds() const override;
    // Not part of the interface, so it can be called only through the concrete class.
    bool TryGetCoinPileSprite(std::int32_t amount, std::shared_ptr<Engine::Sprite>& sprite) const;

    // The order of the card and ribbon entries matters only for duplicate ids, where the first
    // wins. Among coin piles with equal minimums the last wins.
    std::vector<PackCardEntry> packCardEntries;
    std::vector<RibbonEntry> ribbonEntries;
    std::vector<CoinPileEntry> coinPileEntries;
};

// Exposes the known purchase limit condition ids, the kind of id that
// IShopEntry::GetListOfConditionIds returns for an entry.
class IPurchaseLimitConditionDatabase {
public:
    virtual ~IPurchaseLimitConditionDatabase() = default;
    virtual std::vector<std::string> ConditionIds() const = 0;
};

class PurchaseLimitConditionDatabase final : public Engine::ScriptBehaviour,
                                             public IPurchaseLimitConditionDatabase {
public:
    // Returns a copy, so changing the result does not affect the database.
    std::vector<std::string> ConditionIds() const override { return conditionIds; }
    std::vector<std::string> conditionIds;
};

// The name table as a component. It derives from both the behaviour class and the interface, which
// is what lets the loader find the interface among a template's components.
class ShopBundleNameDatabase final : public Engine::ScriptBehaviour, public IShopBundleNameDatabase {
public:
    // Pairs a name identifier from the configuration with the name to use for it.
    struct Entry {
        std::string id;
        std::string name;
    };
    bool TryGetName(const std::string& id, std::string& name) const override;
    std::vector<std::string> IterateIds() const override;
    // Searched from the front on each lookup, so an earlier entry hides a later one with the same
    // id.
    std::vector<Entry> entries;
};

// Tuning of the shimmer sweep over the shop's containers; nothing reads it at run time yet.
class ShopContainerShimmerAdjustables final {
public:
    // Read-only access; the values change only through Configure, which sets them together.
    float SweepDuration() const { return sweepDuration_; }
    float PauseBetweenSweeps() const { return pauseBetweenSweeps_; }
    float Opacity() const { return opacity_; }
    Engine::Color Color() const { return color_; }
    float Size() const { return size_; }
    float Angle() const { return angle_; }
    void Configure(float sweepDuration, float pauseBetweenSweeps, float opacity, Engine::Color color,
                   float size, float angle);

private:
    // These defaults apply until Configure is called.
    float sweepDuration_ = 1.2f;
    float pauseBetweenSweeps_ = 3.0f;
    float opacity_ = 0.28f;
    // Opaque white, so the default colour adds no tint of its own.
    Engine::Color color_{1, 1, 1, 1};
    float size_ = 0.09f;
    float angle_ = 315.0f;
};

// Lets the shop's code ask for assets without knowing their template paths. In each pair the
// routine delivers what the direct call returns.
class IShopClientAssets {
public:
    virtual ~IShopClientAssets() = default;
    // May return null, so callers must check before using the view.
    virtual ShopView* CreateShopView() = 0;
    // The view arrives in the holder rather than as a return value, because the routine itself is
    // what the caller has to run. The value is meaningful only after the routine has finished.
    virtual Fibers::Routine
    CreateShopViewAsync(std::shared_ptr<Fibers::EnumeratorResult<ShopView*>> result) = 0;
    // The tab button's object; its button component belongs to the main flow, which ranks above.
    virtual Engine::GameObject* CreateShopTabButton() = 0;
    virtual Fibers::Routine
    CreateShopTabButtonAsync(std::shared_ptr<Fibers::EnumeratorResult<Engine::GameObject*>> result) = 0;
    // The database getters return shared pointers, so a database stays alive for as long as a
    // caller holds it.
    virtual std::shared_ptr<IVisualShopItemDatabase> GetVisualShopItemDatabase() = 0;
    virtual Fibers::Routine GetVisualShopItemDatabaseAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IVisualShopItemDatabase>>> result) = 0;
    virtual std::shared_ptr<IPurchaseLimitConditionDatabase> GetPurchaseLimitConditionDatabase() = 0;
    virtual Fibers::Routine GetPurchaseLimitConditionDatabaseAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IPurchaseLimitConditionDatabase>>>
            result) = 0;
    virtual std::shared_ptr<IShopBundleNameDatabase> GetShopBundleNameDatabase() = 0;
    virtual Fibers::Routine GetShopBundleNameDatabaseAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IShopBundleNameDatabase>>> result) = 0;
};

// Loads on every call; the template store keeps what it built.
class ShopClientAssets final : public IShopClientAssets {
public:
    // The paths are the keys under which the templates must be registered. Registration and lookup
    // have to agree on them exactly, or the getters find nothing.
    static constexpr const char* ShopViewPath = "ShopClient/ShopView";
    static constexpr const char* ShopTabButtonPath = "ShopClient/ShopTabButton";
    static constexpr const char* VisualShopItemDatabasePath = "ShopClient/VisualShopItemDatabase";
    static constexpr const char* PurchaseLimitConditionDatabasePath =
        "ShopClient/PurchaseLimitConditionDatabase";
    static constexpr const char* ShopBundleNameDatabasePath = "ShopClient/ShopBundleNameDatabase";

    // The direct methods do the work; each routine below only wraps the one before it, so a change
    // to how an asset is loaded belongs in the direct method.
    ShopView* CreateShopView() override;
    Fibers::Routine CreateShopViewAsync(std::shared_ptr<Fibers::EnumeratorResult<ShopView*>> result) override;
    Engine::GameObject* CreateShopTabButton() override;
    Fibers::Routine
    CreateShopTabButtonAsync(std::shared_ptr<Fibers::EnumeratorResult<Engine::GameObject*>> result) override;
    std::shared_ptr<IVisualShopItemDatabase> GetVisualShopItemDatabase() override;
    Fibers::Routine GetVisualShopItemDatabaseAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IVisualShopItemDatabase>>> result) override;
    std::shared_ptr<IPurchaseLimitConditionDatabase> GetPurchaseLimitConditionDatabase() override;
    Fibers::Routine GetPurchaseLimitConditionDatabaseAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IPurchaseLimitConditionDatabase>>> result)
        override;
    std::shared_ptr<IShopBundleNameDatabase> GetShopBundleNameDatabase() override;
    Fibers::Routine GetShopBundleNameDatabaseAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IShopBundleNameDatabase>>> result) override;
};

// Asks the assets for the database anew on each Get and caches nothing itself.
class ShopBundleNameDatabaseRetriever final : public IShopBundleNameDatabaseRetriever {
public:
    // The assets must not be null, as Get uses them without a check.
    explicit ShopBundleNameDatabaseRetriever(std::shared_ptr<IShopClientAssets> assets)
        : assets_(std::move(assets)) {}
    std::shared_ptr<const IShopBundleNameDatabase> Get() override;

private:
    std::shared_ptr<IShopClientAssets> assets_;
};

// Registers the placeholder shop templates and data assets and their component types, unless
// registered.
void RegisterShopClientTemplates();

} // namespace Client::ShopClient
