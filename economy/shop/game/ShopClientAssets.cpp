/*
 * Finds the shop's screen, tab button and databases by template path and looks up entries within
 * those databases. Views and buttons are instantiated from their templates, while databases are
 * components found on a loaded template object and shared with it. The routine variants call their
 * direct counterparts and store the outcome in a result holder. A missing view or button template
 * gives null, whereas a missing database template throws.
 */
#include "economy/shop/game/ShopClientAssets.h"

#include "economy/shop/game/ShopViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <stdexcept>
#include <typeinfo>

namespace Client::ShopClient {

namespace {

// Null covers four cases: an empty path, an unknown template, a failed load and a template without
// the component.
template <class Component> Component* TemplateComponent(const std::string& path) {
    if (path.empty() || !Engine::ObjectTemplates::Contains(path)) return nullptr;
    Engine::GameObject* object = Engine::ObjectTemplates::Load(path);
    return object != nullptr ? object->GetComponent<Component>() : nullptr;
}

// The interface-typed component of a data asset's template, sharing the object's ownership; null
// when the template has none. A path that is no template throws.
template <class Interface>
std::shared_ptr<Interface> LoadAssetAs(const std::string& path, const std::string& interfaceName) {
    // Checked before loading, so an unknown path ends in the same exception as a load that yields
    // no object.
    if (!Engine::ObjectTemplates::Contains(path))
        throw std::invalid_argument("Asset does not implement interface " + interfaceName);
    Engine::GameObject* object = Engine::ObjectTemplates::Load(path);
    if (object == nullptr) throw std::invalid_argument("Asset does not implement interface " + interfaceName);
    for (const auto& component : object->components()) {
        // The interface is not itself a component type, so the cast goes across from the component
        // to the interface that the same object also implements. The first component that fits
        // wins. The returned pointer shares the component's ownership.
        if (auto* found = dynamic_cast<Interface*>(component.get()))
            return std::shared_ptr<Interface>(component, found);
    }
    return nullptr;
}

} // namespace

// The first entry with the id decides. If its template cannot be resolved the search ends with
// false, even when a later entry has the same id and a valid template. The card is null whenever
// false is returned.
bool VisualShopItemDatabase::TryGetPackCardTemplate(const std::string& id, ShopPackCard*& card) const {
    card = nullptr;
    for (const PackCardEntry& entry : packCardEntries) {
        if (entry.ID != id) continue;
        card = TemplateComponent<ShopPackCard>(entry.cardTemplate);
        return card != nullptr;
    }
    return false;
}

// Follows the same rules as TryGetPackCardTemplate, over the ribbon entries.
bool VisualShopItemDatabase::TryGetRibbonTemplate(const std::string& id, ShopCardRibbon*& ribbon) const {
    ribbon = nullptr;
    for (const RibbonEntry& entry : ribbonEntries) {
        if (entry.ID != id) continue;
        ribbon = TemplateComponent<ShopCardRibbon>(entry.ribbonTemplate);
        return ribbon != nullptr;
    }
    return false;
}

// Lists every configured id, including duplicates and entries whose template is not set, so an id
// from this list can still fail in TryGetPackCardTemplate.
std::vector<std::string> VisualShopItemDatabase::IteratePackCardIds() const {
    std::vector<std::string> ids;
    for (const PackCardEntry& entry : packCardEntries)
        ids.push_back(entry.ID);
    return ids;
}

std::vector<std::string> VisualShopItemDatabase::IterateRibbonIds() const {
    std::vector<std::string> ids;
    for (const RibbonEntry& entry : ribbonEntries)
        ids.push_back(entry.ID);
    return ids;
}

// Picks the entry with the highest minimum that the amount reaches; the entries need not be
// sorted. With minimums 0, 100 and 500, an amount of 250 gets the sprite for 100 and an amount of
// 500 the one for 500. If the amount is below all minimums the result is false and the sprite is
// null.
bool VisualShopItemDatabase::TryGetCoinPileSprite(std::int32_t amount,
                                                  std::shared_ptr<Engine::Sprite>& sprite) const {
    sprite = nullptr;
    const CoinPileEntry* best = nullptr;
    for (const CoinPileEntry& entry : coinPileEntries) {
        // An entry without a sprite is passed over, so the next lower minimum takes its place.
        if (!entry.sprite || entry.minimumAmount > amount) continue;
        // `>=`: of equal minimums the later entry wins.
        if (best == nullptr || entry.minimumAmount >= best->minimumAmount) best = &entry;
    }
    if (best == nullptr) return false;
    sprite = best->sprite;
    return true;
}

// The first entry with the id wins. An entry with an empty name still counts as found.
bool ShopBundleNameDatabase::TryGetName(const std::string& id, std::string& name) const {
    name.clear();
    for (const Entry& entry : entries) {
        if (entry.id != id) continue;
        name = entry.name;
        return true;
    }
    return false;
}

std::vector<std::string> ShopBundleNameDatabase::IterateIds() const {
    std::vector<std::string> ids;
    for (const Entry& entry : entries)
        ids.push_back(entry.id);
    return ids;
}

// Replaces all six values at once and stores them as given, without any range check.
void ShopContainerShimmerAdjustables::Configure(float sweepDuration, float pauseBetweenSweeps, float opacity,
                                                Engine::Color color, float size, float angle) {
    sweepDuration_ = sweepDuration;
    pauseBetweenSweeps_ = pauseBetweenSweeps;
    opacity_ = opacity;
    color_ = color;
    size_ = size;
    angle_ = angle;
}

// Makes a new object on every call. Null means that the template is not registered, that no object
// was made, or that the object has no ShopView component.
ShopView* ShopClientAssets::CreateShopView() {
    if (!Engine::ObjectTemplates::Contains(ShopViewPath)) return nullptr;
    Engine::GameObject* object = Engine::Object::Instantiate(ShopViewPath);
    return object != nullptr ? object->GetComponent<ShopView>() : nullptr;
}

Fibers::Routine
ShopClientAssets::CreateShopViewAsync(std::shared_ptr<Fibers::EnumeratorResult<ShopView*>> result) {
    // Templates are built in place: the load is done at its first poll.
    result->value = CreateShopView();
    // The co_return makes this function a coroutine, although it waits for nothing. The result
    // holder is passed by value, so the coroutine keeps it alive until it has been written.
    co_return;
}

Engine::GameObject* ShopClientAssets::CreateShopTabButton() {
    if (!Engine::ObjectTemplates::Contains(ShopTabButtonPath)) return nullptr;
    return Engine::Object::Instantiate(ShopTabButtonPath);
}

Fibers::Routine ShopClientAssets::CreateShopTabButtonAsync(
    std::shared_ptr<Fibers::EnumeratorResult<Engine::GameObject*>> result) {
    // The holder is filled only once the routine runs, so callers must let it finish before they
    // read the value.
    result->value = CreateShopTabButton();
    co_return;
}

// Null when the template exists but has no component with this interface.
std::shared_ptr<IVisualShopItemDatabase> ShopClientAssets::GetVisualShopItemDatabase() {
    return LoadAssetAs<IVisualShopItemDatabase>(VisualShopItemDatabasePath,
                                                "Client.ShopClient.IVisualShopItemDatabase");
}

Fibers::Routine ShopClientAssets::GetVisualShopItemDatabaseAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IVisualShopItemDatabase>>> result) {
    // If the template is missing, the exception is thrown while the routine runs, not when it is
    // created, and the holder is left unwritten.
    result->value = GetVisualShopItemDatabase();
    co_return;
}

std::shared_ptr<IPurchaseLimitConditionDatabase> ShopClientAssets::GetPurchaseLimitConditionDatabase() {
    return LoadAssetAs<IPurchaseLimitConditionDatabase>(PurchaseLimitConditionDatabasePath,
                                                        "Client.ShopClient.IPurchaseLimitConditionDatabase");
}

Fibers::Routine ShopClientAssets::GetPurchaseLimitConditionDatabaseAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IPurchaseLimitConditionDatabase>>> result) {
    result->value = GetPurchaseLimitConditionDatabase();
    co_return;
}

std::shared_ptr<IShopBundleNameDatabase> ShopClientAssets::GetShopBundleNameDatabase() {
    return LoadAssetAs<IShopBundleNameDatabase>(ShopBundleNameDatabasePath,
                                                "Client.ShopClient.IShopBundleNameDatabase");
}

Fibers::Routine ShopClientAssets::GetShopBundleNameDatabaseAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IShopBundleNameDatabase>>> result) {
    result->value = GetShopBundleNameDatabase();
    co_return;
}

// Turns a null database into an exception, which keeps the interface's promise not to return null.
// The lookup is repeated on each call and may itself throw when the template is not registered.
std::shared_ptr<const IShopBundleNameDatabase> ShopBundleNameDatabaseRetriever::Get() {
    auto database = assets_->GetShopBundleNameDatabase();
    if (!database) throw std::invalid_argument("The shop has no bundle-name database");
    return database;
}

} // namespace Client::ShopClient
