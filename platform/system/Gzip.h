#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// gzip streams (RFC 1952) over zlib.
namespace System::Gzip {

// The default cap on decompressed output: downloaded data is never trusted to stay small.
inline constexpr std::size_t DefaultMaxOutput = 64u * 1024u * 1024u;

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);

// Decompresses one or more concatenated gzip members. Nothing, with the reason in `error` when
// given, for a corrupt or truncated stream, trailing bytes that are not gzip, or output that
// would pass `maxOutput` bytes.
std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> data,
                                                    std::size_t maxOutput = DefaultMaxOutput,
                                                    std::string* error = nullptr);

} // namespace System::Gzip
