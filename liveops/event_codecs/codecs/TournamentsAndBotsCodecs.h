#pragma once

namespace Codecs {
class CodecRegistry;

// The tournament bots' scoring models, configuration and saved state; the ranking tiers, request
// caching and the tiered, end-of-content and leaderboard configuration modules.
void AddTournamentsAndBotsCodecs(CodecRegistry& registry);

} // namespace Codecs
