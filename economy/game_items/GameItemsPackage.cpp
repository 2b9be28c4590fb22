/*
 * Gives each newly constructed package a fresh GUID text as its id and describes a JSON form
 * holding the items alone.
 */
#include "economy/game_items/GameItemsPackage.h"

#include "platform/system/Guid.h"

namespace KorvaneModules::GameItems {

GameItemsPackage::GameItemsPackage() : Id(System::Guid::NewGuid().ToString()) {}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItemsPackage>& r) {
    r.Name("KorvaneModules.GameItems.GameItemsPackage").Field("items", &GameItemsPackage::Items);
}

} // namespace KorvaneModules::GameItems
