#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace KorvaneModules::GamesHub {

// The identity of a game core. Ids compare ordinally and case-sensitively; the null id (`None`)
// equals only itself and differs from the id of the empty text, though neither is valid.
class GameId {
public:
    GameId() = default;
    explicit GameId(std::optional<std::string> value) : value_(std::move(value)) {}
    explicit GameId(const char* value) : value_(value ? std::optional<std::string>(value) : std::nullopt) {}

    static const GameId None;

    const std::optional<std::string>& Value() const { return value_; }
    bool IsValid() const { return value_.has_value() && !value_->empty(); }

    bool Equals(const GameId& other) const { return value_ == other.value_; }
    friend bool operator==(const GameId& a, const GameId& b) { return a.Equals(b); }
    // Ordinal order of the values; the null id sorts first.
    friend bool operator<(const GameId& a, const GameId& b) { return a.value_ < b.value_; }

    std::size_t GetHashCode() const { return value_ ? std::hash<std::string>{}(*value_) : 0; }
    std::string ToString() const { return value_.value_or(std::string()); }

private:
    std::optional<std::string> value_;
};

inline const GameId GameId::None{};

struct GameIdHash {
    std::size_t operator()(const GameId& id) const { return id.GetHashCode(); }
};

} // namespace KorvaneModules::GamesHub

template <> struct std::hash<KorvaneModules::GamesHub::GameId> {
    std::size_t operator()(const KorvaneModules::GamesHub::GameId& id) const { return id.GetHashCode(); }
};
