/*
 * Registers how the rate-us configuration, the rewards and the player's prompt state are read and
 * written.
 */
#include "social/rate_us/codecs/RateUsCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "social/rate_us/RateUsRecords.h"

#include <vector>

namespace Codecs {

void AddRateUsCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::RateUs;

    registry.Register<RateUsConfig>();
    // The accessor name has to match the one in the property list below, which ties it to the
    // "hbs" entry. The record arrives as an untyped pointer, so both lambdas cast it back to the
    // type named here.
    registry.AddPropertyAccessor(typeid(RateUsPersistableState), "LegacyHasBeenSeen",
                                 {[](const void* record) {
                                      return Value(RateUsPersistableStateProperties::GetLegacyHasBeenSeen(
                                          *static_cast<const RateUsPersistableState*>(record)));
                                  },
                                  [](void* record, const Value& data) {
                                      RateUsPersistableStateProperties::SetLegacyHasBeenSeen(
                                          *static_cast<RateUsPersistableState*>(record),
                                          Rules::DecodeBool(data));
                                  }});
    registry.RegisterWithProperties<RateUsPersistableState>({{"hbs", "LegacyHasBeenSeen", 2}});
    // Registered alone and as a list, as two separate types.
    registry.Register<Reward>();
    registry.Register<std::vector<Reward>>();
}

} // namespace Codecs
