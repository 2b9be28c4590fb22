#pragma once

namespace Codecs {
class CodecRegistry;

// The battle royale's meta data, instance and type state with the records they embed, and the
// list of int.
void AddBattleRoyaleCodecs(CodecRegistry& registry);

} // namespace Codecs
