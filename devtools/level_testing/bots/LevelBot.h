#pragma once

// Bots that play a level on the board the game assembles, headless and on a fixed step of their
// own, to measure how hard a level is. A play is decided by the level, the bot, its seed and the
// power pieces it brings in: the same give the same play, on any thread.

#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/LevelData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine {
class BoardCaches;
}

namespace BoardEngineLevelTesting {

// Four kinds of players, for a level to be as hard as its label says for each of them, and a
// bot no level should let win. Each player aims at the goals: a goal piece (a pendant's gems once
// it is hit, not the pendant; every link of a vine or a hose), and a piece that makes goal pieces
// the goals still need (a launcher of crates, a nest of owls), count alike. Each taps a power
// piece that reaches a goal first, the one that reaches most goal cells.
enum class LevelBotKind {
    // Chases the goal colours: the group with most goal-coloured pieces, blockers it hits only
    // between equals, the largest of equals; hardly ever taps without looking.
    GoalGreedy,
    // Clears the way: a blocker the group hits counts twice a goal colour (a goal's blocker) or
    // once (any other), and a few of its taps are careless.
    BlockerAware,
    // Counts goal colours and goal blockers alike, and many of its taps go to any group or power
    // piece at all (a hurried or careless tap).
    Careless,
    // Always taps the smallest group; a power piece only when no group is left.
    SmallestGroup,
    // Goes for power pieces and combos: fires a power piece standing beside another (a combo)
    // whenever there is one, else taps the biggest group when it makes a power piece (of groups
    // within one piece of the biggest, the one beside most goal blockers); a power piece alone
    // goes when it reaches a goal and no group would make another, the one that reaches most, and
    // only then a group for the goals, as the blocker-aware player weighs them.
    PowerSeeker,
};

struct LevelBotOptions {
    LevelBotKind kind = LevelBotKind::Careless;
    // The bot's own choices; a level of a negative seed (a board that draws its own each attempt)
    // is played on a board seeded from it too, so that a play is still decided by its options.
    std::uint64_t seed = 1;
    // The share of taps that ignore the goals; unset, the kind's own.
    std::optional<double> carelessShare;
    // Board boosters ("BoosterRocket", "BoosterBomb", "BoosterMagic") whose power pieces stand on
    // the board before the first tap, placed as the game places what a player brings into a
    // level (the pre-level boosters and the win streak's pieces).
    std::vector<std::string> startBoosters;
    // What the play's board shares with the caller's other plays on the same thread (the piece
    // definitions, tables made from settings); none: the board reads and makes its own.
    std::shared_ptr<BoardEngine::BoardCaches> caches;
};

// The kind's own share of careless taps.
double DefaultCarelessShare(LevelBotKind kind);

struct LevelBotPlay {
    // False when the board did not load or never settled: the play says nothing of the level.
    bool played = false;
    bool won = false;
    std::int32_t moves = 0;     // the level's moves
    std::int32_t movesLeft = 0; // at the end of the play
    std::int32_t taps = 0;      // taps the board took as moves
    std::int32_t broughtIn = 0; // power pieces placed on the board before the first tap
    std::int32_t boardSeed = 0; // the seed the board played with
    // The cells of the taps the board took, in order: what the player aimed at.
    std::vector<BoardEngine::Coord> tapped;
};

// The seed of the board a play of the bot seed plays on, for a level of a negative seed: drawn as
// the board draws one (from 0 to 2147483646), but from the bot seed.
std::int32_t DrawnBoardSeed(std::uint64_t botSeed);

// A board as a first try starts, what the player brings in placed and nothing tapped yet.
struct LevelBotStart {
    bool placed = false; // false when the board did not load or never settled
    std::vector<BoardEngine::Coord> broughtInAt;
    // The ids of the pieces on each cell, bottom layer first.
    std::vector<std::pair<BoardEngine::Coord, std::vector<std::string>>> pieces;
};
LevelBotStart StartLevel(const BoardEngine::LevelData& level, const LevelBotOptions& options);

// One first try of the level, from loading to won or out of moves (or a board no tap can change).
LevelBotPlay PlayLevel(const BoardEngine::LevelData& level, const LevelBotOptions& options);

} // namespace BoardEngineLevelTesting
