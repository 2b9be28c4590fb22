#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>

namespace KorvaneModules::ProfileSynchronization {

// A player's profile picture: its id, its type and free-form features (a frame, for one).
struct Avatar {
    std::optional<std::string> Id;
    std::optional<std::string> Type;
    std::optional<KorvaneModules::JSON::Hashtable> Features;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Avatar>& r);

} // namespace KorvaneModules::ProfileSynchronization
