#!/usr/bin/env python3
"""Measures the main levels with the level bots and writes the level set's table, MainLevels.md.

It builds the level tuner (app/level_tuner) in a build folder of the checkout and has it play each
main level many times with four kinds of players (models) and the bot that always taps the
smallest group:
  greedy    chases the goal colours, one tap in twenty careless
  blocker   clears the blockers first, a tenth of its taps careless
  careless  goal colours and goal blockers alike, two taps in ten careless
  power     goes for power pieces and combos: the biggest group first (of groups within one
            piece of it, the one beside most goal blockers), two power pieces side by side fired
            together whenever it can, one tap in twenty careless
Every model aims at the goals: a piece that makes goal pieces the goals still need (a launcher of
crates, a nest of owls) counts as a goal blocker beside a group and as a goal cell in a power
piece's reach, as do a hit pendant's gems (the pendant itself no longer) and every link of a chain
(a vine, a hose: a hit on any link takes the outermost), and of the power pieces that reach goals it
fires the one that reaches most.
Each play is a try of the level as it ships on a board of its own seed (the main levels draw one
each attempt). A first try brings in what a player brings into it on the board before the first
tap (see kits below): the win streak's power pieces at the tier the player stands on, and the
pre-level boosters a player at that level holds. A model's first-try win rate at a level is the
mix over the streak tiers it reaches that level at, from its own wins before. A retry follows a
loss: it brings in nothing, the streak back at tier 0.

  ./tune_levels.py                 300 plays a level, model and tier; writes MainLevels.md
  ./tune_levels.py --plays 100     a quicker look, printed only
  ./tune_levels.py --suggest       plays each level with plenty of moves and prints, per level, the
                                   moves (and, where no moves do, the label) that hold it in its
                                   band for every model, first try and retry
  ./tune_levels.py --suggest --apply   writes those into tuned.json, which make_levels.py reads

--build DIR names the build folder (default: build/rel, a Release build that is configured when
missing; any configured build of the checkout will do, build/play among them). --threads N caps
the threads (default: the machine's cores).
"""
import argparse
import bisect
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TABLE = os.path.join(HERE, "MainLevels.md")
HELD_HEADING = "## Cells no spawn point refills while a blocker stands"
LABELS = {0: "Normal", 1: "Hard", 2: "Super Hard"}
MODELS = ["greedy", "blocker", "careless", "power"]
# The first try's win rate each difficulty asks of every model, from level 4 on (the first three
# teach and are won nearly always), and the moves a median win leaves from level 5 on.
BANDS = {0: (0.60, 0.85), 1: (0.35, 0.55), 2: (0.20, 0.35)}
FIRST_LEVELS_WON = 0.95
# What a retry at tier 0 asks of every model at the least: no wall after a loss.
RETRY_LEAST = {0: 0.30, 1: 0.15, 2: 0.08}
TUNED = os.path.join(HERE, "tuned.json")
FAMILIES = os.path.join(HERE, "MainFamilies.json")
# A level's key in tuned.json, as make_levels.py gives it: its family and slot on the road.
sys.path.insert(0, HERE)
from make_levels import key_of  # noqa: E402
MOVES_LEFT = (2, 6)
# The board gives every level at least this many moves, whatever the level says.
MINIMUM_MOVES = 12
# The win streak (Configuration: WinStreak) counts from the win of this level on; the player
# reaches a level at the streak's length, one more than the wins in a row before it, and each
# tier puts its power piece and those of the tiers below on the board.
STREAK_FROM = 9
STREAK_TIERS = ["BoosterRocket", "BoosterBomb", "BoosterMagic"]
# The pre-level boosters: the level each unlocks at (read from the shipped configuration's
# "Boosters" rules, else the booster database's default, so the two cannot drift apart), where a
# player is given three and its tutorial has one taken in, and the board booster each stands for.
# A player takes one of each held into a Hard or Super Hard level (the pre-level view shows the
# label) and buys none, so those held run out after a few such levels.
PRE_LEVEL_BOARD = [("BoosterPreLevel1", "BoosterRocket"), ("BoosterPreLevel2", "BoosterBomb"),
                   ("BoosterPreLevel3", "BoosterMagic")]


def pre_level_unlocks():
    with open(os.path.join(ROOT, "resources", "BrisevaleGameboardGameCore", "Boosters",
                           "BoostersDatabase.json")) as database:
        unlocks = {b["id"]: b["defaultUnlockLevel"] for b in json.load(database)["boosters"]}
    with open(os.path.join(ROOT, "resources", "Configuration", "configuration.json")) as configuration:
        rules = json.load(configuration).get("Boosters", {}).get("br", [])
    unlocks.update({rule["id"]: rule["ual"] for rule in rules if "id" in rule and "ual" in rule})
    return [(unlocks[item], board) for item, board in PRE_LEVEL_BOARD]


PRE_LEVEL = pre_level_unlocks()
PRE_LEVEL_GRANT = 3
SHORT = {"BoosterRocket": "rocket", "BoosterBomb": "bomb", "BoosterMagic": "prism"}


def level_number(name):
    return int(name.rsplit("_", 1)[1])


def held_boosters(difficulties):
    """Per level number, the pre-level boosters a player takes into it."""
    held, out = {}, {}
    for number in sorted(difficulties):
        for unlock, booster in PRE_LEVEL:
            if number == unlock:
                held[booster] = PRE_LEVEL_GRANT
        taken = []
        for unlock, booster in PRE_LEVEL:
            if held.get(booster, 0) > 0 and (number == unlock or difficulties[number] > 0):
                held[booster] -= 1
                taken.append(booster)
        out[number] = taken
    return out


def kits(number, taken):
    """The streak tiers (0: none) a player may reach the level at, each with what it brings in."""
    tiers = [0] if number <= STREAK_FROM else list(range(1, min(len(STREAK_TIERS), number - STREAK_FROM) + 1))
    return {tier: STREAK_TIERS[:tier] + taken for tier in tiers}


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DBRISEVALE_TESTS=ON"], check=True)
    subprocess.run(["cmake", "--build", build_dir, "--target", "brisevale_level_tuner"], check=True)
    return os.path.join(build_dir, "bin", "brisevale_level_tuner")


def run(tuner, args):
    """Per level name: its model lines, the used moves of won plays, and the smallest-group line."""
    out = subprocess.run([tuner] + args, check=True, capture_output=True, text=True).stdout
    levels = {}
    for line in out.splitlines():
        cells = line.split("\t")
        level = levels.setdefault(cells[0], {"models": {}, "used": {}, "smallest": None})
        if cells[1] == "used":
            level["used"][cells[2]] = [int(v) for v in cells[3].split(",") if v]
        elif cells[1] == "smallest":
            level["smallest"] = {"plays": int(cells[2]), "won": int(cells[3]), "unplayed": int(cells[4])}
        else:
            _, model, difficulty, moves, plays, won, median, p10, p90, taps, unplayed = cells
            level["difficulty"], level["moves"] = int(difficulty), int(moves)
            level["models"][model] = {"plays": int(plays), "won": int(won), "median": int(median),
                                      "p10": int(p10), "p90": int(p90), "taps": int(taps),
                                      "unplayed": int(unplayed)}
    return levels


def basics():
    """Per main level number, its moves and difficulty as the level file says."""
    out = {}
    for name in os.listdir(os.path.join(HERE, "Main")):
        if name.endswith(".json"):
            with open(os.path.join(HERE, "Main", name)) as level:
                basic = json.load(level)["sd"]["b"]
                out[level_number(name[:-5])] = (basic.get("m", 0), basic.get("d", 0))
    return out


def difficulties():
    """Per main level number, its difficulty: what the pre-level view shows."""
    return {number: basic[1] for number, basic in basics().items()}


RETRY = "retry"


def measure(tuner, names, base_args, extra):
    """Plays every level at each streak tier it may be reached at, and as a retry (RETRY: nothing
    brought in); per name and tier, the tuner's answer."""
    taken = held_boosters(difficulties())
    jobs = {}
    for name in names:
        for tier, kit in kits(level_number(name), taken[level_number(name)]).items():
            jobs.setdefault(",".join(kit), []).append((name, tier))
        jobs.setdefault("", []).append((name, RETRY))
    by = {}
    for kit, members in jobs.items():
        args = base_args + sum((["--level", n] for n in sorted({n for n, _ in members})), []) + extra
        if kit:
            args += ["--start", kit]
        answer = run(tuner, args)
        for name, tier in members:
            by.setdefault(name, {})[tier] = answer[name]
    return by, taken


def first_tiers(tiers):
    return {t: v for t, v in tiers.items() if t != RETRY}


class Streak:
    """Each model's streak length at the next level (capped at the last tier), carried level by
    level from its own first-try wins."""

    def __init__(self):
        self.length = {m: {1: 1.0} for m in MODELS}

    def rate(self, tiers, model, rate_of):
        """The model's first-try rate at a level of these tiers, and the shares it reaches each at."""
        if list(tiers) == [0]:
            return rate_of(0, model), {0: 1.0}
        reach = {t: 0.0 for t in tiers}
        for s, p in self.length[model].items():
            reach[min(s, max(tiers))] += p
        return sum(p * rate_of(t, model) for t, p in reach.items()), reach

    def advance(self, tiers, model, rate_of):
        if list(tiers) == [0]:
            return
        _, reach = self.rate(tiers, model, rate_of)
        after = {}
        for t, p in reach.items():
            won = rate_of(t, model)
            up = min(t + 1, len(STREAK_TIERS))
            after[up] = after.get(up, 0.0) + p * won
            after[1] = after.get(1, 0.0) + p * (1 - won)
        self.length[model] = after


def mix(by, names, rate_of):
    """Per name and model: the first-try win rate mixed over the streak tiers the model reaches it at."""
    out, streak = {}, Streak()
    for name in sorted(names, key=level_number):
        tiers = first_tiers(by[name])
        for model in MODELS:
            of = lambda t, m: rate_of(name, t, m)
            out.setdefault(name, {})[model] = streak.rate(tiers, model, of)
            streak.advance(tiers, model, of)
    return out


def pooled_median(tiers, moves):
    """The moves a median win leaves where the least is brought in (the lowest tier), over every
    model's won plays: the streak's pieces are its reward and may leave many more. None for no win."""
    lowest = first_tiers(tiers)[min(first_tiers(tiers))]
    left = sorted(moves - n for used in lowest["used"].values() for n in used if n <= moves)
    return left[len(left) // 2] if left else None


def band(number, difficulty):
    return (FIRST_LEVELS_WON, 1.0) if number <= 3 else BANDS[difficulty]


def any_colour_goal(name):
    """The level's goal of pieces of any colour, its amount; None without one."""
    with open(os.path.join(HERE, "Main", name + ".json")) as level:
        for goal in json.load(level)["sd"]["Goals"]["gl"]:
            if goal["id"] == "n" and goal.get("c", 0) == 0 and not goal.get("ca"):
                return goal["pg"]
    return None


def new_elements():
    """Per level number, the names of the families it introduces."""
    if not os.path.exists(FAMILIES):
        return {}
    out = {}
    with open(FAMILIES) as families:
        for family in json.load(families)["families"]:
            out.setdefault(family["level"], []).append(family["name"])
    return out


def misses(number, difficulty, moves, rates, retries, median, smallest, unplayed):
    """What keeps a level out of its band, in words; empty when it is inside."""
    out = []
    low, high = band(number, difficulty)
    for model in MODELS:
        if not low - 1e-9 <= rates[model] <= high + 1e-9:
            out.append("%s won %.0f%%" % (model, 100 * rates[model]))
        if retries[model] < RETRY_LEAST[difficulty] - 1e-9:
            out.append("%s retry won %.0f%%" % (model, 100 * retries[model]))
    if number >= 5:
        if median is not None and not MOVES_LEFT[0] <= median <= MOVES_LEFT[1]:
            out.append("median %d moves left" % median)
        if smallest:
            out.append("smallest-group bot won %d" % smallest)
    if moves < MINIMUM_MOVES:
        out.append("fewer moves than the board's least, %d" % MINIMUM_MOVES)
    if unplayed:
        out.append("%d plays did not settle" % unplayed)
    return out


def brings(number, taken):
    parts = []
    if number > STREAK_FROM:
        top = min(len(STREAK_TIERS), number - STREAK_FROM)
        parts.append("streak 1" if top == 1 else "streak 1-%d" % top)
    parts += [SHORT[b] for b in taken]
    return ", ".join(parts) if parts else "-"


def table(by, taken, plays, smallest_plays):
    names = sorted(by, key=level_number)
    rate = lambda n, t, m: by[n][t]["models"][m]["won"] / by[n][t]["models"][m]["plays"]
    mixed = mix(by, names, rate)
    families = new_elements()
    last = max(level_number(n) for n in names)
    lines = [
        "# The main levels, measured",
        "",
        "The road runs to level %d and meets every element family on it: the first column names the" % last,
        "family each level introduces (its card shows before its first attempt); MainFamilies.json lists",
        "the same with each family's piece ids. The levels past the first three draw a new board each",
        "attempt (a negative seed), and every play below is on a board of its own.",
        "",
        "Written by `tune_levels.py` beside this file: each of four player models played each level %d" % plays,
        "times at every win-streak tier it may be reached at, each play a first try with the level's own",
        "moves and what a player brings in on the board: the streak's pieces (counted from the win of level",
        "%d: tier 1 a rocket, 2 a bomb too, 3 a prism too) and the pre-level boosters held (three of each" % STREAK_FROM,
        "at its unlock, one of each taken into the unlock level and into Hard and Super Hard levels). A",
        "model's first-try rate is mixed over the tiers by its own wins before. Each model also played it",
        "%d times as a retry after a loss: at tier 0, nothing brought in. Models: greedy (goal colours, a" % plays,
        "twentieth careless), blocker (blockers first, a tenth careless), careless (two taps in ten",
        "careless), power (power pieces and combos: the biggest group first, of those within one piece of it",
        "the one beside most goal blockers; two power pieces side by side fired together; a twentieth",
        "careless). Every model counts a piece that makes goal pieces the goals still need (a launcher, a",
        "nest, a bed), a hit pendant's gems and every link of a chain as a goal blocker beside a group and",
        "as a goal cell in a power piece's reach, and fires the power piece that reaches most goal cells.",
        "The smallest-group bot played %d times with the most a player brings in." % smallest_plays,
        "Bands, for every model: the first try of levels 1-3 won at least 95%; from level 4 on, Normal",
        "60-85%, Hard 35-55%, Super Hard 20-35%; a retry at tier 0 at least 30% (Normal), 15% (Hard),",
        "8% (Super Hard); from level 5 on, a median win at the lowest tier leaves 2-6 moves and the",
        "smallest-group bot never wins.",
        "",
        "| Level | New element | Difficulty | Moves | Brings in | " +
        " | ".join("%s first | %s retry" % (m.capitalize(), m.capitalize()) for m in MODELS) +
        " | Moves left at a win, lowest tier: median | Smallest-group bot won | In band |",
        "| ---: | --- | --- | ---: | --- | " + " | ".join(["---:"] * (2 * len(MODELS))) + " | ---: | ---: | --- |",
    ]
    ok = True
    for name in names:
        number = level_number(name)
        tiers = by[name]
        any_tier = tiers[RETRY]
        difficulty, moves = any_tier["difficulty"], any_tier["moves"]
        rates = {m: mixed[name][m][0] for m in MODELS}
        retries = {m: rate(name, RETRY, m) for m in MODELS}
        median = pooled_median(tiers, moves)
        top = max(first_tiers(tiers))
        smallest = tiers[top]["smallest"] or {"won": 0, "plays": 0, "unplayed": 0}
        unplayed = sum(t["models"][m]["unplayed"] for t in tiers.values() for m in MODELS) + smallest["unplayed"]
        out = misses(number, difficulty, moves, rates, retries, median, smallest["won"], unplayed)
        ok = ok and not out
        lines.append("| %d | %s | %s | %d | %s | %s | %s | %.0f%% | %s |" % (
            number, ", ".join(families.get(number, [])) or "-", LABELS[difficulty], moves,
            brings(number, taken[number]),
            " | ".join("%.1f%% | %.1f%%" % (100 * rates[m], 100 * retries[m]) for m in MODELS),
            "-" if median is None else str(median),
            100 * smallest["won"] / max(1, smallest["plays"]), "yes" if not out else "no: " + "; ".join(out)))
    return "\n".join(lines) + "\n", ok


def suggest(by, taken, plays, apply):
    """Level by level, the moves that hold the most models in the level's band, first try and retry
    (nearest the first try's middle among equals); another label only where no moves hold any model
    in the level's own. With apply, writes them into tuned.json for make_levels.py."""
    names = sorted(by, key=level_number)
    shipped = basics()
    firsts = set(new_elements())
    streak = Streak()
    tuned = {}
    if apply and os.path.exists(TUNED):
        with open(TUNED) as f:
            tuned = json.load(f)

    for name in names:
        for answer in by[name].values():
            answer["used"] = {m: sorted(u) for m, u in answer["used"].items()}

    def rate(name, tier, model, moves):
        return bisect.bisect_right(by[name][tier]["used"].get(model, []), moves) / plays

    pooled = {}

    def median_of(name, moves):
        """pooled_median, from the lowest tier's won plays sorted once."""
        if name not in pooled:
            lowest = first_tiers(by[name])[min(first_tiers(by[name]))]
            pooled[name] = sorted(n for used in lowest["used"].values() for n in used)
        used = pooled[name]
        won = bisect.bisect_right(used, moves)
        return moves - used[won - 1 - won // 2] if won else None

    for name in names:
        number = level_number(name)
        current = shipped[number][1]
        tiers = first_tiers(by[name])
        best = None
        # A level that introduces a family keeps its label (Normal, kind to learn on), as do the
        # first three.
        for difficulty in [current] + [d for d in LABELS if d != current and number > 3 and number not in firsts]:
            low, high = band(number, difficulty)
            centre = (low + high) / 2
            for moves in range(MINIMUM_MOVES, 150):
                of = lambda t, m: rate(name, t, m, moves)
                rates = {m: streak.rate(tiers, m, of)[0] for m in MODELS}
                retries = {m: rate(name, RETRY, m, moves) for m in MODELS}
                median = median_of(name, moves)
                inside = sum(1 for r in rates.values() if low - 1e-9 <= r <= high + 1e-9)
                retried = sum(1 for r in retries.values() if r >= RETRY_LEAST[difficulty] - 1e-9)
                spread = sum((r - centre) ** 2 for r in rates.values())
                median_ok = number < 5 or median is None or MOVES_LEFT[0] <= median <= MOVES_LEFT[1]
                # A median win's moves left first: a level whose wins leave far more (or fewer) is
                # not the level its label says for anyone.
                key = (median_ok, inside + retried, -spread)
                if best is None or key > best[0]:
                    best = (key, moves, difficulty, rates, retries, median, inside)
                if min(rates.values()) > high:
                    break
            # The level's own label holds while most models agree with it at a fitting median.
            if 2 * best[6] > len(MODELS) and best[0][0]:
                break
        key, moves, difficulty, rates, retries, median, inside = best
        of = lambda t, m: rate(name, t, m, moves)
        for m in MODELS:
            streak.advance(tiers, m, of)
        # The first three teach with the moves they have.
        slot = key_of(name)
        tuned[slot] = [moves, difficulty] if number > 3 else list(shipped[number])
        pieces = any_colour_goal(name)
        too_easy = sum(1 for r in rates.values() if r > band(number, difficulty)[1])
        if number > 40 and pieces and moves == MINIMUM_MOVES and 2 * too_easy > len(MODELS):
            # Too easy even with the board's least moves: the level asks for more pieces next time.
            pieces = int(pieces * 1.5)
        if number > 40 and pieces:
            tuned[slot].append(pieces)
        print("%s %-10s moves %3d (now %3d, %s): %s  retry %s%s" % (
            name, LABELS[difficulty], moves, shipped[number][0], LABELS[current],
            "  ".join("%s %.0f%%" % (m, 100 * rates[m]) for m in MODELS),
            " ".join("%.0f%%" % (100 * retries[m]) for m in MODELS),
            ("" if key[1] == 2 * len(MODELS) else "  [%d of %d in band]" % (key[1], 2 * len(MODELS))) +
            ("" if key[0] else "  [a median win leaves %s moves]" % median)), flush=True)
    if apply:
        with open(TUNED, "w") as out:
            # In the road's order, keyed as make_levels.py reads them: by family and slot.
            # Every level of the road, not only those measured: a run over a few levels keeps the
            # others where they stand.
            road = (f[:-5] for f in os.listdir(os.path.join(HERE, "Main")) if f.endswith(".json"))
            order = {key_of(n): level_number(n) for n in road}
            json.dump(dict(sorted(tuned.items(), key=lambda item: (order.get(item[0], 0), item[0]))), out, indent=0)
            out.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "rel"))
    parser.add_argument("--plays", type=int, default=300)
    parser.add_argument("--smallest-plays", type=int)
    parser.add_argument("--threads", type=int, default=os.cpu_count())
    parser.add_argument("--level", action="append", default=[])
    parser.add_argument("--suggest", action="store_true")
    parser.add_argument("--apply", action="store_true", help="with --suggest: write tuned.json")
    parser.add_argument("--no-build", action="store_true", help="use the tuner as it is built")
    options = parser.parse_args()
    tuner = os.path.join(options.build, "bin", "brisevale_level_tuner") if options.no_build else build(options.build)
    smallest_plays = options.smallest_plays or max(20, options.plays // 10)
    names = options.level or sorted(
        (f[:-5] for f in os.listdir(os.path.join(HERE, "Main")) if f.endswith(".json")), key=level_number)
    base = ["--plays", str(options.plays), "--threads", str(options.threads)]
    if options.suggest:
        by, taken = measure(tuner, names, base + ["--smallest-plays", "0"], ["--moves", "150", "--used"])
        suggest(by, taken, options.plays, options.apply)
        return 0
    # The smallest-group bot plays only where the most is brought in: the level's last tier.
    by, taken = measure(tuner, names, base + ["--smallest-plays", "0"], ["--used"])
    for name in names:
        top = max(first_tiers(by[name]))
        kit = kits(level_number(name), taken[level_number(name)])[top]
        args = ["--plays", "1", "--smallest-plays", str(smallest_plays), "--threads", str(options.threads),
                "--model", "careless", "--level", name] + (["--start", ",".join(kit)] if kit else [])
        by[name][top]["smallest"] = run(tuner, args)[name]["smallest"]
    text, ok = table(by, taken, options.plays, smallest_plays)
    sys.stdout.write(text)
    if options.plays >= 300 and not options.level:
        # make_levels.py writes the section of held cells after the table: it stays.
        held = ""
        if os.path.exists(TABLE):
            with open(TABLE) as f:
                old = f.read()
            if HELD_HEADING in old:
                held = "\n" + old[old.index(HELD_HEADING):]
        with open(TABLE, "w") as out:
            out.write(text + held)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
