#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemAmount.h"

#include <string>
#include <vector>

namespace KorvaneModules::GameItems {

// Item amounts handed out together. Its id is drawn anew for every package and never stored.
struct GameItemsPackage {
    GameItemsPackage();

    std::string Id;
    std::vector<GameItemAmount> Items;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItemsPackage>& r);

} // namespace KorvaneModules::GameItems
