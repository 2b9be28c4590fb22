#pragma once

namespace Codecs {
class CodecRegistry;

// The player's saved ad state: the first-ad wait's start, and the ad-targeting parameters with
// their daily entries and ad values.
void AddAdStateCodecs(CodecRegistry& registry);

} // namespace Codecs
