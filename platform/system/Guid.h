#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace System {

// A 128-bit identifier. Text forms: "D" (default, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"), "N"
// (32 digits), "B" ({D}) and "P" ((D)), lower-case hex. Bytes are kept in text order, so
// comparison orders as the "D" text does.
class Guid {
public:
    constexpr Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    static const Guid Empty;

    // A random version-4 identifier from the operating system's secure random source.
    static Guid NewGuid();

    // Accepts the D, N, B and P forms in either case, with surrounding white space. Nothing for
    // any other text.
    static std::optional<Guid> TryParse(std::string_view text);
    // Throws FormatException where TryParse has nothing.
    static Guid Parse(std::string_view text);

    std::string ToString() const { return ToString("D"); }
    // Throws FormatException for a format other than "", D, N, B or P.
    std::string ToString(std::string_view format) const;

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
    int Version() const { return bytes_[6] >> 4; }

    constexpr auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

inline constexpr Guid Guid::Empty{};

} // namespace System
