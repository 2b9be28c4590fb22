#pragma once

#include "board/rules/proximity/ProximityCalculators.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::BoardProximityToCompletion {

// The calculators' id tables and their owners, kept in the board's caches (BoardCaches.h) so that
// boards made alike share them: each follows only from the settings and the piece types it was made
// from. A board's calculators keep the tables they took, so forgetting a list's entries when it is
// long only costs the next boards new tables.
struct ProximityTables {
    using PieceIdTable = BoardProximityCalculatorComponent::PieceIdTable;

    // The tables by the settings they were made from.
    struct Own {
        struct Entry {
            std::vector<ProximityPieceDefinition> definitions;
            std::shared_ptr<const PieceIdTable> table;
        };
        static constexpr std::size_t kMost = 64;
        std::vector<Entry> entries;
        // Where the last look-up ended: a board's calculators ask in the order their tables were
        // made, so the next one's table is mostly the following entry. No two entries hold the same
        // settings, so where a search starts changes nothing of what it finds.
        std::size_t next = 0;
    };
    // The catch-all tables by what they were made from: the siblings' tables, the own weights and
    // the database's ids in order.
    struct CatchAll {
        struct Entry {
            std::vector<std::shared_ptr<const PieceIdTable>> others;
            std::vector<ProximityPieceDefinition> own;
            std::vector<std::string> databaseIds;
            std::shared_ptr<const PieceIdTable> table;
        };
        static constexpr std::size_t kMost = 16;
        std::vector<Entry> entries;
    };
    // Owners by type id, for each list of id tables (by the components' places) they were found
    // with. A component claims a type by its table alone, so on every board whose components hold
    // those tables in that order, the first holding an id owns it. The entries keep their tables,
    // so no table made later can take the place of one of theirs.
    struct Owners {
        struct Entry {
            std::vector<std::shared_ptr<const PieceIdTable>> tables;
            // Each id's owner's place; the number of tables when none claims it.
            std::vector<std::pair<std::string, std::size_t>> places;
        };
        static constexpr std::size_t kMost = 16;
        std::vector<Entry> entries;
    };

    Own own;
    CatchAll catchAll;
    Owners owners;
};

} // namespace KorvaneModules::BoardProximityToCompletion
