#pragma once

namespace Codecs {
class CodecRegistry;

// The feature notifications' configuration module with its general settings, the notifications
// scheduled so far, and when to ask for notifications at all.
void AddFeatureNotificationCodecs(CodecRegistry& registry);

} // namespace Codecs
