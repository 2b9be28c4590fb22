#pragma once

namespace Codecs {
class CodecRegistry;

// The team-collection event's game side: its client configuration, feature meta data, instance and
// type states, with the lists they hold.
void AddTeamCollectionCodecs(CodecRegistry& registry);

} // namespace Codecs
