#pragma once

namespace Codecs {
class CodecRegistry;

// The season pass: its feature records, the game's stage and purchase setups behind their two
// polymorphic bases, the game's configuration module and the records these hold.
void AddSeasonPassCodecs(CodecRegistry& registry);

} // namespace Codecs
