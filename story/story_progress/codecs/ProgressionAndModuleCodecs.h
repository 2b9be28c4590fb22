#pragma once

namespace Codecs {
class CodecRegistry;

// The progression features' configuration and flags, and the module records kept as the values of
// string-keyed dictionaries (daily-reward days, story positions, analytics event definitions,
// tournament bots), with those dictionaries and the dictionaries of bool and of string.
void AddProgressionAndModuleCodecs(CodecRegistry& registry);

} // namespace Codecs
