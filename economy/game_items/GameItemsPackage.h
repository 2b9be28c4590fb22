#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemAmount.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::GameItems {

// Item amounts handed out together. Its id is drawn anew for every package and never stored.
struct GameItemsPackage {
    GameItemsPackage();

    std::string Id;
    std::vector<GameItemAmount> Items;
};

// A package on its way to the consumers, with the analytics tag of the change.
class GameItemsDistributionPackage {
public:
    GameItemsDistributionPackage(GameItemsPackage package, std::optional<std::string> descriptionOfOrigin)
        : package_(std::move(package)), descriptionOfOrigin_(std::move(descriptionOfOrigin)) {}

    const GameItemsPackage& Package() const { return package_; }
    const std::optional<std::string>& DescriptionOfOrigin() const { return descriptionOfOrigin_; }
    const std::vector<GameItemAmount>& IterateEntries() const { return package_.Items; }

private:
    GameItemsPackage package_;
    std::optional<std::string> descriptionOfOrigin_;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItemsPackage>& r);

} // namespace KorvaneModules::GameItems
