#pragma once

namespace Codecs {
class CodecRegistry;

// The placements configuration, the device-tier databases and tiers, and the user-consent
// configuration with its country entries.
void AddConfigurationModuleCodecs(CodecRegistry& registry);

} // namespace Codecs
