#pragma once

namespace Codecs {
class CodecRegistry;

// The three feature templates: meta data, reward items, instance and type states of each.
void AddTemplateFeatureCodecs(CodecRegistry& registry);

} // namespace Codecs
