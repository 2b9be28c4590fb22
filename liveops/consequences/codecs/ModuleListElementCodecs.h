#pragma once

namespace Codecs {
class CodecRegistry;

// List elements of the module configurations: store products, consequence priorities, external
// account types and the crash-log filter.
void AddModuleListElementCodecs(CodecRegistry& registry);

} // namespace Codecs
