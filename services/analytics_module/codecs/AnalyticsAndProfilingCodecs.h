#pragma once

namespace Codecs {
class CodecRegistry;

// The analytics event-definition document, the crash reporter's log transport, the external
// account switches, the external progression events and the live profiler's configuration.
void AddAnalyticsAndProfilingCodecs(CodecRegistry& registry);

} // namespace Codecs
