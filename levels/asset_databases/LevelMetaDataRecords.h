#pragma once

#include "board/engine/pieces/MatchColors.h"

#include <cstdint>
#include <string>
#include <utility>

namespace KorvaneModules::LevelAssetDatabases {

// The level index at which a piece id, cell trait id or special system id first appears; the
// databases bring these filled, the game makes none.
class IdIntroductionIndex {
public:
    IdIntroductionIndex(std::string id, std::int32_t index) : id_(std::move(id)), index_(index) {}

    const std::string& Id() const { return id_; }
    std::int32_t Index() const { return index_; }

    bool operator==(const IdIntroductionIndex&) const = default;

private:
    std::string id_;
    std::int32_t index_;
};

// What one goal of a level asks for.
class GoalMetaData {
public:
    GoalMetaData(std::string pieceId, std::int32_t amount, BoardEngine::MatchColors color)
        : pieceId_(std::move(pieceId)), amount_(amount), color_(color) {}

    const std::string& PieceId() const { return pieceId_; }
    std::int32_t Amount() const { return amount_; }
    // None for pieces without colour.
    BoardEngine::MatchColors Colors() const { return color_; }

    bool operator==(const GoalMetaData&) const = default;

private:
    std::string pieceId_;
    std::int32_t amount_;
    BoardEngine::MatchColors color_;
};

} // namespace KorvaneModules::LevelAssetDatabases
