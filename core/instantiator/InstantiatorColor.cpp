/*
 * Ties the JSON keys R, G, B and A to the four channels through member pointers.
 */
#include "core/instantiator/InstantiatorColor.h"

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InstantiatorColor>& r) {
    r.Name("InstantiatorColor")
        .Field("R", &InstantiatorColor::R)
        .Field("G", &InstantiatorColor::G)
        .Field("B", &InstantiatorColor::B)
        .Field("A", &InstantiatorColor::A);
}
