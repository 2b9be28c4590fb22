#pragma once

namespace Codecs {
class CodecRegistry;

// The feature manager's saved state and the feature records inside it: feature data, activations,
// activated instances, feature-type data and the custom-data base, and notification settings.
void AddFeatureManagerCodecs(CodecRegistry& registry);

} // namespace Codecs
