#pragma once

namespace Codecs {
class CodecRegistry;

// The list elements of the competitive events' configurations (battle royale, end-of-content
// tournament, level climb, level rush) and the booster rules, with the packages, ranges and tier
// visual settings they hold.
void AddCompetitiveEventsCodecs(CodecRegistry& registry);

} // namespace Codecs
