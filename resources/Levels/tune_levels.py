#!/usr/bin/env python3
"""Measures the main levels with the level bots and writes the level set's table, MainLevels.md.

It builds the level tuner (app/level_tuner) in a build folder of the checkout and has it play each
main level many times: the player-like bot (goal colours first, the largest group of them, power
pieces when they reach a goal, a seeded share of careless taps) and the bot that always taps the
smallest group. Boosters are never used. Each play is a first try of the level as it ships.

  ./tune_levels.py                 1000 plays a level, writes MainLevels.md (a few minutes)
  ./tune_levels.py --plays 200     a quicker look, printed only
  ./tune_levels.py --suggest       plays each level with plenty of moves and prints, per level, the
                                   moves that would put it in the middle of its band

--build DIR names the build folder (default: build/rel, a Release build that is configured when
missing; any configured build of the checkout will do, build/play among them).
"""
import argparse
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TABLE = os.path.join(HERE, "MainLevels.md")
LABELS = {0: "Normal", 1: "Hard", 2: "Super Hard"}
# The first try's win rate each difficulty asks of the player-like bot, from level 4 on (the first
# three teach and are won nearly always), and the moves a median win leaves from level 5 on.
BANDS = {0: (0.60, 0.85), 1: (0.35, 0.55), 2: (0.20, 0.35)}
FIRST_LEVELS_WON = 0.95
MOVES_LEFT = (2, 6)
# The board gives every level at least this many moves, whatever the level says.
MINIMUM_MOVES = 12


def level_number(name):
    return int(name.rsplit("_", 1)[1])


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DBRISEVALE_TESTS=ON"], check=True)
    subprocess.run(["cmake", "--build", build_dir, "--target", "brisevale_level_tuner"], check=True)
    return os.path.join(build_dir, "bin", "brisevale_level_tuner")


def run(tuner, args):
    out = subprocess.run([tuner] + args, check=True, capture_output=True, text=True).stdout
    levels, used = [], {}
    for line in out.splitlines():
        cells = line.split("\t")
        if len(cells) == 3:
            used[(cells[0], cells[1])] = [int(v) for v in cells[2].split(",") if v]
            continue
        name, difficulty, moves, plays, won, median, p10, p90, taps, s_plays, s_won, unplayed = cells
        levels.append({"name": name, "difficulty": int(difficulty), "moves": int(moves), "plays": int(plays),
                       "won": int(won), "median": int(median), "p10": int(p10), "p90": int(p90),
                       "taps": int(taps), "smallest_plays": int(s_plays), "smallest_won": int(s_won),
                       "unplayed": int(unplayed)})
    return levels, used


def misses(level):
    """What keeps a level out of its band, in words; empty when it is inside."""
    number, rate = level_number(level["name"]), level["won"] / level["plays"]
    out = []
    if number <= 3:
        if rate < FIRST_LEVELS_WON:
            out.append("won %.0f%% < %.0f%%" % (100 * rate, 100 * FIRST_LEVELS_WON))
    else:
        low, high = BANDS[level["difficulty"]]
        if not low <= rate <= high:
            out.append("won %.0f%% outside %.0f-%.0f%%" % (100 * rate, 100 * low, 100 * high))
    if number >= 5:
        if level["won"] and not MOVES_LEFT[0] <= level["median"] <= MOVES_LEFT[1]:
            out.append("median %d moves left" % level["median"])
        if level["smallest_won"]:
            out.append("smallest-group bot won %d" % level["smallest_won"])
    if level["moves"] < MINIMUM_MOVES:
        out.append("fewer moves than the board's least, %d" % MINIMUM_MOVES)
    if level["unplayed"]:
        out.append("%d plays did not settle" % level["unplayed"])
    return out


def table(levels, plays, smallest_plays):
    lines = [
        "# The main levels, measured",
        "",
        "Written by `tune_levels.py` beside this file: the player-like bot played each level %d times and the" % plays,
        "smallest-group bot %d times, each play a first try with the level's own moves and no boosters." % smallest_plays,
        "Bands: levels 1-3 won at least 95%; from level 4 on, Normal 60-85%, Hard 35-55%, Super Hard 20-35%;",
        "from level 5 on, a median win leaves 2-6 moves and the smallest-group bot never wins.",
        "",
        "| Level | Difficulty | Moves | Won at first try | Moves left at a win: median | p10 | p90 | Taps (median) "
        "| Smallest-group bot won | In band |",
        "| ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- |",
    ]
    for level in levels:
        rate = level["won"] / level["plays"]
        out = misses(level)
        lines.append("| %d | %s | %d | %.1f%% | %d | %d | %d | %d | %.0f%% | %s |" % (
            level_number(level["name"]), LABELS[level["difficulty"]], level["moves"], 100 * rate, level["median"],
            level["p10"], level["p90"], level["taps"], 100 * level["smallest_won"] / level["smallest_plays"],
            "yes" if not out else "no: " + "; ".join(out)))
    return "\n".join(lines) + "\n"


def suggest(levels, used, plays):
    """For each level, the moves that put its first-try win rate in the middle of its band."""
    for level in levels:
        name, number = level["name"], level_number(level["name"])
        needed = sorted(used.get((name, "used"), []))
        smallest = sorted(used.get((name, "smallest_used"), []))
        low, high = BANDS[level["difficulty"]] if number > 3 else (FIRST_LEVELS_WON, 1.0)
        target = (low + high) / 2 if number > 3 else 0.98
        best = None
        for moves in range(1, 200):
            wins = [moves - n for n in needed if n <= moves]
            rate = len(wins) / plays
            if rate >= target:
                best = (moves, rate, statistics.median(wins), sum(1 for n in smallest if n <= moves))
                break
        if best is None:
            print("%s: not won often enough even with plenty of moves (%d of %d)" % (name, len(needed), plays))
            continue
        print("%s %-10s moves %3d: won %.0f%%, median left %.1f, smallest-group wins %d (now %d moves)" % (
            name, LABELS[level["difficulty"]], best[0], 100 * best[1], best[2], best[3], level["moves"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "rel"))
    parser.add_argument("--plays", type=int, default=1000)
    parser.add_argument("--smallest-plays", type=int)
    parser.add_argument("--threads", type=int, default=os.cpu_count())
    parser.add_argument("--level", action="append", default=[])
    parser.add_argument("--suggest", action="store_true")
    parser.add_argument("--no-build", action="store_true", help="use the tuner as it is built")
    options = parser.parse_args()
    tuner = os.path.join(options.build, "bin", "brisevale_level_tuner") if options.no_build else build(options.build)
    smallest_plays = options.smallest_plays or max(20, options.plays // 10)
    args = ["--plays", str(options.plays), "--smallest-plays", str(smallest_plays), "--threads", str(options.threads)]
    for name in options.level:
        args += ["--level", name]
    if options.suggest:
        levels, used = run(tuner, args + ["--moves", "150", "--used"])
        suggest(levels, used, options.plays)
        return 0
    levels, _ = run(tuner, args)
    text = table(levels, options.plays, smallest_plays)
    sys.stdout.write(text)
    if options.plays >= 1000 and not options.level:
        with open(TABLE, "w") as out:
            out.write(text)
    return 0 if all(not misses(level) for level in levels) else 1


if __name__ == "__main__":
    sys.exit(main())
