#pragma once

namespace Codecs {
class CodecRegistry;

// The level streak and end-of-content level states; the battle royale, consequences and season pass
// configuration modules.
void AddStreaksAndEventConfigCodecs(CodecRegistry& registry);

} // namespace Codecs
