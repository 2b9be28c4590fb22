/*
 * Hands gives, spends and purchases to the shop with a converted context. The settings are saved
 * after the shop call, so that the save includes its effect.
 */
#include "economy/items/items_service/Items.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::Items {

void Items::Give(const std::vector<GameItems::GameItemAmount>& items, const ItemContext& context) {
    shop_->Give(items, ContextConvertor::Convert(context));
    userSettings_->SaveLocalSettings();
}

void Items::Spend(const GameItems::GameItemAmount& item, const ItemContext& context) {
    shop_->Spend(item, ContextConvertor::Convert(context));
    userSettings_->SaveLocalSettings();
}

Fibers::Routine Items::Purchase(std::shared_ptr<const ItemPurchase> itemPurchase,
                                std::shared_ptr<Fibers::EnumeratorResult<bool>> successResult) {
    auto completed = std::make_shared<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>();
    // The code below resumes once the shop's routine has finished, so completed is filled before
    // it is read. A null itemPurchase goes on as a null purchase with an empty context, leaving
    // the answer to the shop.
    co_yield shop_->Purchase(
        itemPurchase ? itemPurchase->Purchase() : nullptr,
        ContextConvertor::Convert(itemPurchase ? itemPurchase->Context() : ItemContext{}), completed);
    // A null successResult means the caller doesn't want the outcome. The save that follows runs
    // after a failed purchase too.
    if (successResult) successResult->value = completed->value.Success;
    userSettings_->SaveLocalSettings();
}

void RegisterItemsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.items");
    assembly.Interface<IItems>("KorvaneModules.Items.IItems");
    assembly.Class<ItemsSystemComposer>("KorvaneModules.Items.ItemsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Purchasing::IShop>, std::shared_ptr<Korvane::IUserSettings>>(
            {.Parameters = {"shop", "userSettings"}})
        .Field("items", &ItemsSystemComposer::items);
}

} // namespace KorvaneModules::Items
