/*
 * Binds the IItems contract to a shop and the user settings, both held by shared pointers so that
 * they live at least as long as the service. The composer builds one service and offers it through
 * the interface.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/items/items_service/IItems.h"
#include "services/user_settings/IUserSettings.h"

#include <memory>

namespace KorvaneModules::Items {

// Owns no balances: every change goes through the shop, then the save data is written locally.
class Items final : public IItems {
public:
    Items(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Korvane::IUserSettings> userSettings)
        : shop_(std::move(shop)), userSettings_(std::move(userSettings)) {}

    void Give(const std::vector<GameItems::GameItemAmount>& items, const ItemContext& context) override;
    void Spend(const GameItems::GameItemAmount& item, const ItemContext& context) override;
    // Asks the shop on each call and keeps no copy, so there is no cached figure here to go stale.
    std::int32_t GetAmount(const GameItems::GameItemId& id) override { return shop_->GetAmount(id); }
    Fibers::Routine Purchase(std::shared_ptr<const ItemPurchase> itemPurchase,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> successResult) override;

private:
    std::shared_ptr<Purchasing::IShop> shop_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

class ItemsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The service is built in the initialiser list, so items is set as soon as the composer
    // exists.
    ItemsSystemComposer(std::shared_ptr<Purchasing::IShop> shop,
                        std::shared_ptr<Korvane::IUserSettings> userSettings)
        : items(std::make_shared<Items>(std::move(shop), std::move(userSettings))) {}

    // Public because RegisterItemsTypes exposes it through a member pointer.
    std::shared_ptr<IItems> items;
};

void RegisterItemsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Items
