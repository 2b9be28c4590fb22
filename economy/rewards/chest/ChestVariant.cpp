/*
 * Ties each chest variant to its name in JSON, so a new variant needs a Member line here too.
 */
#include "economy/rewards/chest/ChestVariant.h"

namespace Client::Chest {

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<ChestVariant>& e) {
    e.Name("Client.Chest.ChestVariant")
        .Member("Regular", ChestVariant::Regular)
        .Member("Bronze", ChestVariant::Bronze)
        .Member("Silver", ChestVariant::Silver)
        .Member("Gold", ChestVariant::Gold);
}

} // namespace Client::Chest
