#pragma once

namespace Codecs {
class CodecRegistry;

// The feature-notification and story list elements, and the saved progression, map, story and
// tutorial records with the story and view-tutorial configuration modules.
void AddStoryAndProgressCodecs(CodecRegistry& registry);

} // namespace Codecs
