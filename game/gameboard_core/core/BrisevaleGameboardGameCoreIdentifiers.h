#pragma once

namespace BrisevaleGameboardGameCore {

// The board game core's fixed names in the multi-game layer.
struct BrisevaleGameboardGameCoreIdentifiers {
    static constexpr const char* GameId = "brisevalegameboard";
    static constexpr const char* LevelDatabaseId = "BrisevaleGameboardGameCoreLevelDatabase";
    // The flow context its pre-attempt and attempt runner factories are registered under.
    static constexpr const char* RaviZezuIdentifier = "BrisevaleGameboard";
};

} // namespace BrisevaleGameboardGameCore
