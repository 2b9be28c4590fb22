#pragma once

namespace Codecs {
class CodecRegistry;

// Feature-notification levels, awarded avatars, the game's reward-injection settings, presents
// packages, item packages and item amounts, and the lists of texts and of item amounts.
void AddItemsAndNotificationsCodecs(CodecRegistry& registry);

} // namespace Codecs
