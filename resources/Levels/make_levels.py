#!/usr/bin/env python3
"""Writes the shipped level set from the pictures below and packs it into the embedded bundles.

Pictures are rows, top row first: r p b y are plain pieces of colour 1, 2, 4, 8; '.' is a plain
piece whose colour is drawn from the level's seed; H rocket, B bomb, M magic, P propeller; X a box,
2 a double box, U a bubble over a drawn plain piece; '_' an empty cell; '#' no cell.
Elements: L launcher, E pendant, A acorn, K mailbox, C cooler (3 items), W power crate, D bubble
dispenser, O bubble blower, V vase, T lantern (two lit at once), F furnace (3 hit points) on its
2x2 cells, F at the bottom left and '_' on the other three. G is a cage over a drawn plain piece.
N a compass (2 hits to open), Z a folding block on its 2x2 cells (placed as F is).
Q multi-colour blocker (red and blue), I mega multi-colour blocker of four unpainted items on 2x2
cells as F, R raspberry, J mud over a drawn plain piece. 3 owl nest, 4 open popsicle, S spreading
blocker, Y watering can, 5 a 1x2 block turned left over '5_'.
6 hidden chest, h hedge, u a bird perch holding the bird and q one without, 7 endless bell, 8 diamond,
9 ice block on its 2x2 cells (as the furnace). x explosive blocker.
( - ) a hose chain from its start on the left through a link to its end.
a fireworks box, i hard blocker with gravity, k j m blockers with gravity of 2, 3 and 4 hit points,
c red skinned coloured blocker, d blue pivot coloured blocker, o bubble generator, t red flower bed.
0 1 windows of group 0 and 1 over a drawn plain piece, v soil, ! wheat (falling pieces pass through
it), * red tulip, % pouch, & rock, $ coin, + soap bucket, = mega acorn on its 2x2 cells (as the furnace).
> and < a portal's entry and exit over a drawn plain piece; each column's entry leads to its own exit.
A level may carry a legend of its own (LEGENDS below): its letters stand for stacks of pieces, bottom
layer first, as STACKED, and win over the letters above.
Goals are (piece id, amount, colour or 0; 16 is the fifth colour), with a fourth True for a goal of clearing them all. Difficulty: 0 Normal, 1 Hard, 2 VeryHard.
Level type: 0 Normal, 2 Bonus, 4 Challenge.
Run it from this folder after changing a level; the level set test checks that the bundles hold
exactly these files.
"""
import gzip
import hashlib
import io
import json
import os
import re

COLOURS = {"r": 1, "p": 2, "b": 4, "y": 8}
POWER = {"H": "h", "B": "b", "M": "m", "P": "p"}
ELEMENTS = {"L": ("Launcher", []), "E": ("Pendant", []), "A": ("Acorn", []), "K": ("Mailbox", []),
            "C": ("Cooler", [{"_type_": "TwoStageItemsContainerState", "hp": 3}]), "W": ("PowerCrate", []),
            "D": ("BubbleDispenser", []), "O": ("BubbleBlower", []), "V": ("Vase", []),
            "F": ("Furnace", [{"_type_": "FurnaceState", "hp": 3}]),
            "N": ("comp", [{"_type_": "CompassState", "hp": 2, "io": False}]), "Z": ("FoldingBlock", []),
            "Q": ("mcb", [{"_type_": "MultiColorBlockerState", "colors": 5}]), "R": ("mbx", []),
            "I": ("mmcb", [{"_type_": "ColoredItemsState", "it": [0, 0, 0, 0]}]),
            "T": ("Lantern", [{"_type_": "SwitchCollectableState", "priorityNumber": 5, "maxActive": 2, "cbh": False}])}
ELEMENTS.update({"3": ("on", []), "4": ("pop", [{"_type_": "TwoStageItemsContainerState", "hp": 2}]), "S": ("sbl", []), "Y": ("wc", []), "5": ("rtb", [{"_type_": "RotatableCellLayoutState", "s": {"x": 1, "y": 2}, "cr": 2}])})  # owl nest, open popsicle, spreading blocker, watering can, block turned left over '5_'
ELEMENTS.update({"x": ("exb", [])})  # explosive blocker
ELEMENTS.update({"a": ("fwb", [{"_type_": "HealthState", "hp": 3}]), "i": ("hgb", []), "k": ("gb2", []), "j": ("gb3", []), "m": ("gb4", []), "c": ("clb", [{"_type_": "ColorableState", "hp": 1}]), "d": ("cpb", [{"_type_": "ColorableState", "hp": 4}]), "o": ("lbd", []), "t": ("fbd", [{"_type_": "ColorableState", "hp": 1}])})  # fireworks box, blockers with gravity (hard, 2, 3 and 4 points), coloured blockers, bubble generator, flower bed
ELEMENTS.update({"f": ("frg", []), "g": ("gth", []), "e": ("gthc", [{"_type_": "ColorableState", "hp": 1}]), "z": ("srg", [{"_type_": "RotatableCellLayoutState", "s": {"x": 1, "y": 2}, "cr": 2}])})  # frog, gatherer, red gatherer, gathering rocket turned left over 'z_'
# Cells of two pieces, bottom layer first; "plain" is a plain piece of a drawn colour.
STACKED = {"s": [("frg", []), ("fbl", [])], "w": [("plain", []), ("fbe", [])], "l": [("gth", []), ("gbl", [])]}  # snared frog, piece on a frog stop, gatherer under a lid
ELEMENTS.update({"(": ("Hose", [{"_type_": "RbState", "sp": True, "d": 4, "g": 0}]), "-": ("Hose", [{"_type_": "RbState", "sp": False, "d": 4, "g": 0}]), ")": ("Hose", [{"_type_": "RbState", "sp": False, "d": 0, "g": 0}])})  # a hose chain left to right: start, link, end
ELEMENTS.update({"v": ("csb", []), "!": ("Wheat", []), "*": ("Tulip", [{"_type_": "ColorableState", "hp": 1}]),
                 "%": ("pch", []), "&": ("rck", []), "$": ("coin", []), "+": ("SoapBucket", []), "=": ("MegaAcorn", [])})
STACKED.update({"0": [("plain", []), ("Window", [{"_type_": "WindowState", "gi": 0}])],
                "1": [("plain", []), ("Window", [{"_type_": "WindowState", "gi": 1}])]})
PORTALS = {">": "entry", "<": "exit"}
ELEMENTS.update({"6": ("HiddenChest", []), "h": ("Hedge", []), "7": ("Bell", []), "8": ("Diamond", []), "9": ("IceBlock", []), "u": ("Bird", [{"_type_": "AdjacentSwitchCollectableState", "hc": True, "hp": 1}]), "q": ("Bird", [{"_type_": "AdjacentSwitchCollectableState", "hc": False, "hp": 1}])})

W7 = ["......."] * 8
W8 = ["........"] * 9


def rows_with(base, changes):
    rows = list(base)
    for y, row in changes.items():
        rows[y] = row
    return rows


# name: (rows, moves, goals, difficulty, type, seed, colours, extra sub-data)
# The road: each element first on a level of its own, where its card shows (crates 4, rockets 5,
# bubbles 6, bombs 8, sturdy crates 9, prisms 10, propellers 12), then mixed; four colours from
# level 4 on, a fifth on most levels from 6: a fifth colour leaves more to the board's luck and less
# to how well one plays, and fewer big groups for everyone, so a careful, a careless and a player
# who makes power pieces of every big group win nearer as often. A goal of pieces of any colour
# does the same (a hurried tap still collects), and many levels pair their blockers or colours with
# one; a pile of one colour asks most of the player's eye and is kept small. Open boards with only
# pieces to collect let the power pieces a player brings in walk through them, so most levels from
# 10 on set a few sturdy crates or bubbles apart on the board, where one blast does not finish
# them. The moves are measured, not guessed: tune_levels.py plays each level with four kinds of
# players and MainLevels.md beside this file keeps what it found.
MAIN = [
    ("level_001", ["rrr....", ".......", ".......", ".......", ".......", ".......", "......."],
     24, [("n", 50, 0)], 0, 0, 101, 4, "tutorial"),
    ("level_002", W7, 24, [("n", 18, 1)], 0, 0, 102, 4, None),
    ("level_003", W7, 24, [("n", 20, 2), ("n", 20, 4)], 0, 0, 103, 3, None),
    ("level_004", rows_with(W7, {6: "XXXXXXX", 7: "XXXXXXX"}), 14, [("Box", 14, 0)], 0, 0, 104, 4, None),
    # Purple beside pieces of any colour: with a pile of purple only, the player who makes rockets of
    # the big groups won it far more often than a careless one, who lost one try in three.
    ("level_005", rows_with(W7, {7: "...H..."}), 29, [("n", 20, 2), ("n", 40, 0)], 0, 0, 105, 4, None),
    ("level_006", rows_with(W7, {1: "UU...UU", 3: "..U.U..", 5: "UU...UU", 6: "...U..."}), 13,
     [("c", 11, 0), ("n", 40, 0)], 0, 0, 106, 5, None),
    # The crates a row above the floor, all ten asked: on the floor, the last of them in its corners
    # took more luck than play, and a goal of eight left two on the board.
    ("level_007", rows_with(W7, {5: "X_XXX_X", 6: "X_XXX_X"}), 13, [("Box", 10, 0), ("n", 18, 1)], 0, 0, 107, 5, None),
    ("level_008", rows_with(W8, {8: "...BB..."}), 33, [("n", 90, 0)], 0, 0, 108, 5, None),
    ("level_009", rows_with(W8, {2: "22222222", 4: "22222222"}), 40, [("Box2", 16, 0)], 1, 0, 109, 5, None),
    # The sturdy crates a row off the floor and more pieces of any colour: on the floor, what a
    # player won was won with many moves left or lost, and the player who makes power pieces of the
    # biggest groups fell below the band.
    ("level_010", rows_with(W8, {5: "...M....", 6: ".2....2.", 7: ".2.22.2."}), 14, [("Box2", 6, 0), ("n", 55, 0)], 0, 0, 110, 5,
     None),
    ("level_011", ["#.....#", ".......", "2.X.X.2", ".......", ".......", "2.X.X.2", ".......", "#.....#"],
     25, [("Box", 4, 0), ("Box2", 4, 0), ("n", 12, 1), ("n", 12, 2)], 0, 0, 111, 5, None),
    ("level_012", rows_with(W8, {3: "22222222", 8: "..P..P.."}), 21, [("n", 20, 8), ("Box2", 8, 0), ("n", 40, 0)], 0, 0, 112, 5,
     None),
    ("level_013", rows_with(W8, {3: "XXXXXXXX", 4: "XXXXXXXX"}), 13, [("Box", 16, 0), ("n", 20, 0)], 0, 0, 113, 5, None),
    ("level_014", rows_with(W8, {3: "2.2.2.2.", 6: "U.U.U.U.", 7: ".U.U.U.U"}), 22, [("c", 8, 0), ("Box2", 4, 0), ("n", 50, 0)],
     0, 0, 114, 5, None),
    # Sturdy crates at three heights: on an open board the player who makes power pieces of the
    # biggest groups won nine tries in ten while the others kept to the band.
    ("level_015", rows_with(W8, {2: ".2....2.", 4: "2......2", 6: ".2....2.", 8: "H.B.M.P."}), 53,
     [("n", 93, 0), ("n", 20, 1), ("Box2", 6, 0)], 0, 0, 115, 5, None),
    # Crates apart and a Normal level: in full rows the rocket a player brought in took a row of
    # them, and a retry without it was a wall.
    ("level_016", rows_with(W8, {1: "X..XX..X", 3: "..X..X..", 5: "X.2..2.X", 7: "..XXXX.."}), 16,
     [("Box", 12, 0), ("Box2", 2, 0), ("n", 40, 0)], 2, 0,
     116, 5, None),
    ("level_017", rows_with(W8, {2: "π.π..π.π", 3: ".π....π.", 5: "ππ....ππ"}), 23,
     [("gb1", 0, 0, True), ("n", 20, 1), ("n", 20, 2)], 0, 0, 117, 5, None),
    ("level_018", rows_with(W8, {7: "UUUUUUUU", 8: "XXXXXXXX"}), 15, [("c", 8, 0), ("Box", 8, 0), ("n", 60, 0)], 1, 0, 118,
     5, None),
    ("level_019", ["##....##", "#......#", "..$..$..", "$......$", "2......2", "2......2", "#......#", "##....##"],
     25, [("coin", 0, 0, True), ("Box2", 4, 0), ("n", 25, 2), ("n", 25, 8)], 0, 0, 119, 5, None),
    # The first Hard level a player brings the pre-level boosters into: with the streak's, six power
    # pieces on the first try. Two thick bands of double crates give each crate one open side, so a
    # prism's colour reaches few of them and a blast brought in only dents the 64 hits; what a
    # player brings lands apart near the floor (TRAITS), below the bands, no two side by side.
    ("level_020", rows_with(W8, {1: "22222222", 2: "22222222", 4: "22222222", 5: "22222222"}), 23, [("Box2", 32, 0)], 2, 0, 120, 5,
     None),
    ("level_021", rows_with(W8, {7: "..A..A.."}), 25, [("Acorn", 2, 0), ("n", 60, 0)], 0, 0, 121, 5, None),
    ("level_022", rows_with(W8, {3: "X.X.X.X.", 4: ".X.X.X.X", 5: "X.X.X.X."}), 31, [("Box", 12, 0), ("n", 30, 1)], 0, 0,
     122, 5, None),
    # Eight double crates at three heights and no rockets on the floor: with the columns refilling,
    # the two rockets side by side were a combo for the first tap and the colours a walk for the
    # power player.
    ("level_023", rows_with(W8, {2: ".2....2.", 4: "2..22..2", 6: "2......2"}), 24,
     [("Box2", 8, 0), ("n", 25, 1), ("n", 25, 16)], 0, 0, 123, 5, None),
    ("level_024", rows_with(W8, {4: "UU.UU.UU", 5: "XXXXXXXX"}), 18, [("c", 6, 0), ("Box", 8, 0), ("n", 60, 0)], 1, 0, 124,
     5, None),
    ("level_025", rows_with(W8, {2: "2__22__2", 3: "2__22__2"}), 19, [("Box2", 8, 0), ("n", 50, 0)], 0, 0, 125, 4, None),
    # A cage holds its cell, so portals carry the pieces past the cages and the cells under them
    # fill again; more purple and blue asked, in more moves: with the whole board refilling, the
    # bot that taps the smallest groups won with the old count. The cages stand in two rows with an
    # open row between them, the lower one out to the edges: in a cross at the centre the smallest
    # groups still freed them all now and then.
    ("level_026", ["###..###", "##....##", "#......#", ".G.GG.G.", "........", "G..GG..G", "#......#", "##....##", "###..###"],
     38, [("cg", 0, 0, True), ("n", 24, 2), ("n", 24, 4)], 0, 0, 126, 5, None),
    ("level_027", rows_with(W8, {3: "U.X..X.U", 4: ".UX..XU.", 5: "..XXXX.."}), 33, [("c", 4, 0), ("Box", 8, 0), ("n", 35, 8)],
     0, 0, 127, 5, None),
    # Thick bands as on level 20, the lower one nearer the floor.
    ("level_028", rows_with(W8, {1: "22222222", 2: "22222222", 5: "22222222", 6: "22222222"}), 29, [("Box2", 32, 0)], 1, 0, 128, 5, None),
    # The power crates apart, two high at the sides and two low in the middle, and sturdy crates
    # beside the high ones: in one row the power player's first blasts opened them all.
    ("level_029", rows_with(W8, {2: "2......2", 3: "W......W", 5: "2......2", 6: "...WW..."}), 19,
     [("PowerCrate", 0, 0, True), ("n", 17, 1), ("n", 17, 2), ("n", 18, 8), ("Box2", 4, 0)], 0, 0, 129, 5, None),
    ("level_030", rows_with(W8, {1: "2XXXXXX2", 2: "2U.UU.U2", 3: "2XXXXXX2"}), 21,
     [("Box2", 6, 0), ("Box", 12, 0), ("c", 4, 0), ("n", 25, 0)], 2, 0, 130, 5, None),
    # The soil on the floor: higher up, the full columns around it let the player who makes power
    # pieces of the biggest groups walk through.
    ("level_031", rows_with(W8, {7: "vv....vv", 8: "vvv..vvv"}), 21, [("csb", 0, 0, True), ("n", 80, 0)],
     0, 0, 131, 5, None),
    ("level_032", rows_with(W8, {2: "X______X", 3: "XX____XX", 4: "XXX__XXX"}), 21, [("Box", 12, 0), ("n", 54, 0)], 0, 0, 132, 5,
     None),
    ("level_033", rows_with(W8, {5: "U.U..U.U", 6: ".U.UU.U."}), 17, [("c", 8, 0), ("n", 20, 16), ("n", 40, 0)], 0, 0, 133, 5, None),
    ("level_034", rows_with(W8, {2: "XXXXXXXX", 3: "22222222", 4: "XXXXXXXX"}), 25, [("Box", 16, 0), ("Box2", 8, 0)], 1, 0,
     134, 4, None),
    ("level_035", ["#......#", ".c....d.", "........", "...##...", "...##...", "..c..d..", "........", "#......#"],
     48, [("clb", 0, 0, True), ("cpb", 0, 0, True), ("n", 25, 4), ("n", 25, 8)], 0, 0, 135, 5, None),
    # Every crate on the board asked, here and on 39.
    ("level_036", rows_with(W8, {4: "22UUUU22", 5: "XXXXXXXX"}), 21, [("Box2", 4, 0), ("c", 4, 0), ("Box", 8, 0), ("n", 60, 0)], 0, 0, 136,
     4, None),
    # Red pieces beside those of any colour, and what a player brings in apart (TRAITS): with its
    # columns refilling, the power player's combos collected the pile before the blowers mattered.
    ("level_037", rows_with(W8, {3: ".O....O."}), 17, [("BubbleBlower", 0, 0, True), ("n", 20, 1), ("n", 60, 0)],
     0, 0, 137, 5, None),
    ("level_038", rows_with(W8, {1: "U2U2U2U2", 2: "2U2U2U2U"}), 14, [("c", 8, 0), ("Box2", 8, 0), ("n", 20, 0)], 1, 0, 138, 5, None),
    ("level_039", rows_with(W8, {3: "XX.XX.XX", 4: "XX.XX.XX"}), 20, [("Box", 12, 0), ("n", 15, 2), ("n", 60, 0)], 0, 0, 139, 5, None),
    # Double crates all round the bubbles: with its columns refilling, single crates left it a
    # Normal level for every player.
    ("level_040", rows_with(W8, {1: "22222222", 2: "2U.UU.U2", 3: "22222222", 6: "UU.UU.UU"}), 27,
     [("Box2", 18, 0), ("c", 10, 0)], 2, 0, 140, 5, None),
]
BONUS = [("bonus_001", W7, 20, [("n", 60, 0)], 0, 2, 201, 3, None)]
CHALLENGE = [("challenge_001", rows_with(W8, {3: "XXXXXXXX", 8: "H..BB..H"}), 25,
              [("Box", 8, 0), ("n", 25, 1)], 1, 4, 301, 4, None),
             ("challenge_002", rows_with(W8, {4: "..L..L.."}), 35, [("Box", 6, 0)], 0, 4, 302, 3, None),
             ("challenge_003", rows_with(W8, {0: "A......A", 4: "...E...."}), 35,
              [("Pendant", 1, 0), ("Acorn", 2, 0)], 0, 4, 303, 3, None),
             ("challenge_004", rows_with(W8, {3: ".K....K.", 5: "..C..C..", 6: "..W..W..", 8: "...D...."}), 40,
              [("Mailbox", 4, 0), ("Cooler", 3, 0)], 0, 4, 304, 3, None),
             ("challenge_005", rows_with(W8, {2: ".V....V.", 4: "G.GG.G.G", 5: ".G.G..G."}), 40,
              [("cg", 6, 0), ("Vase", 2, 0)], 0, 4, 305, 3, None),
             ("challenge_006", rows_with(W8, {1: "..T..T..", 3: ".O....O.", 6: "T..TT..T"}), 45,
              [("c", 4, 0), ("Lantern", 3, 0)], 0, 4, 306, 3, None),
             ("challenge_007", rows_with(W8, {3: ".__..__.", 4: ".F_..F_."}), 40,
              [("Furnace", 2, 0)], 0, 4, 307, 3, None),
             ("challenge_008", rows_with(W8, {2: "..6..6..", 3: ".8....h.", 4: "...quq..", 5: "7.6....7", 6: "....__..", 7: "....9_.."}), 45, [("HiddenChest", 2, 0), ("Bird", 1, 0), ("Bell", 5, 0)], 0, 4, 308, 3, None)]
CHALLENGE += [("challenge_compass", rows_with(W8, {0: "N..N..N.", 5: ".__...__", 6: ".Z_...Z_"}), 40,
               [("comp", 3, 0), ("FoldingBlock", 2, 0)], 0, 4, 308, 3, None)]
CHALLENGE += [("challenge_explosive", rows_with(W8, {3: "x......x", 5: "..x..x..", 6: "...xx..."}), 40,
               [("exb", 6, 0)], 0, 4, 312, 3, None)]
CHALLENGE += [("challenge_frogs", rows_with(W8, {1: ".f....f.", 2: "..x..x..", 4: "f.wwww.s", 6: "...ff..."}), 40,
               [("frg", 4, 0), ("exb", 2, 0)], 0, 4, 313, 3, None)]
CHALLENGE += [("challenge_gatherers", rows_with(W8, {0: "g......l", 3: "...e....", 6: "..z_...."}), 40,
               [("gth", 2, 0), ("gthc", 1, 0), ("srg", 1, 0)], 0, 4, 314, 3, None)]
CHALLENGE += [("challenge_mud_001", rows_with(W8, {2: "..J..J..", 3: ".Q.__.Q.", 4: "...I_...", 6: "R..JJ..R"}), 40,
               [("mcb", 2, 0), ("mmcb", 4, 0), ("mud", 6, 0)], 0, 4, 311, 3, None)]
CHALLENGE.append(("challenge_owls", rows_with(W8, {1: "..3..3..", 3: ".4....4.", 5: "...5_...", 7: "Y......S"}), 40, [("o", 4, 0), ("pop", 4, 0)], 0, 4, 308, 3, None))
CHALLENGE.append(("challenge_regions", ["........", "..3.....", "Y.......", "..(-)..G", "L.......", "...3....", ".G......", "....Y...", "........"], 40, [("n", 35, 0)], 0, 4, 313, 3, "regions"))
CHALLENGE.append(("challenge_views44a", rows_with(W8, {1: "a..KC..a", 3: ".i.kj.m.", 5: "c.J..J.d", 7: "A..to..A"}), 40, [("fwb", 1, 0), ("gb3", 1, 0), ("Acorn", 2, 0)], 0, 4, 313, 3, None))

CHALLENGE.append(("challenge_windows", rows_with(W8, {2: "..00..11", 3: "..00..11", 6: "0......1"}), 40,
                  [("Window", 2, 0)], 0, 4, 321, 3, None))
CHALLENGE.append(("challenge_soil", rows_with(W8, {2: "vv....vv", 4: "..vvvv..", 6: "vv....vv"}), 40,
                  [("csb", 12, 0)], 0, 4, 322, 3, None))
CHALLENGE.append(("challenge_fall_through", rows_with(W8, {3: ".!....!.", 5: "...*....", 6: "......*."}), 40,
                  [("Wheat", 0, 0, True), ("Tulip", 0, 0, True)], 0, 4, 323, 3, None))
CHALLENGE.append(("challenge_portals", ["........", "........", "........", ">>....>>", "##....##", "<<....<<",
                                        "........", "..(--)..", "........"], 40,
                  [("n", 40, 0), ("Hose", 1, 0)], 0, 4, 324, 3, None))
CHALLENGE.append(("challenge_pouches", rows_with(W8, {1: "..%..%..", 3: "&......&", 5: "..$..$..", 7: "...&...."}), 40,
                  [("pch", 2, 0), ("rck", 3, 0), ("coin", 2, 0)], 0, 4, 325, 3, None))
CHALLENGE.append(("challenge_soap", rows_with(W8, {1: "...t....", 4: ".+....+.", 6: "...__...", 7: "...=_..."}), 40,
                  [("MegaAcorn", 1, 0), ("c", 8, 0)], 0, 4, 326, 3, None))


def chain(piece_id, start, link, end):
    """A chain left to right of a retractable blocker: its start, its links and its end."""
    return {start: [(piece_id, [{"_type_": "RbState", "sp": True, "d": 4, "g": 0}])],
            link: [(piece_id, [{"_type_": "RbState", "sp": False, "d": 4, "g": 0}])],
            end: [(piece_id, [{"_type_": "RbState", "sp": False, "d": 0, "g": 0}])]}


def colour(piece_id, value):
    return [(piece_id, [{"_type_": "ColorableState", "hp": value}])]


LEGENDS = {
    # crates, compartments holding a bomb, jam jars, a big block of 3x2 and a wall of 2x2 (only power
    # pieces hurt it), each on its bottom-left cell with '_' on the rest, as the furnace
    "challenge_crates": {"c": [("Crate", [])], "k": [("Compartment", [{"_type_": "PieceCompartmentState", "hp": 2}])],
                         "j": [("JamJar", [])], "g": [("BigBlock", [{"_type_": "DynamicMultiCellState", "i": 0}])],
                         "w": [("Wall", [])]},
    # a red cocoon, pebbles, blue coloured blocks, falling hedges, one frozen on the bottom row, and top launchers
    "challenge_falling": {"o": colour("gbc", 1), "1": [("gb1", [])], "c": colour("cgb", 4), "f": [("FallingHedge", [])],
                          "F": [("FallingHedge", []), ("Frost", [])], "t": [("TopLauncher", [])]},
    # vine {~}, awning [=] and metal tube <:> chains, a chain of links (l l e) and space rockets turned left over 'S_'
    "challenge_chains": dict(chain("Vine", "{", "~", "}"), **chain("Awning", "[", "=", "]"),
                             **chain("MetalTube", "<", ":", ">"),
                             **{"l": [("cb", [{"_type_": "CbState", "d": 4, "g": 1}])],
                                "e": [("cb", [{"_type_": "CbState", "d": 3, "g": 1}])],
                                "S": [("srk", [{"_type_": "RotatableCellLayoutState", "s": {"x": 1, "y": 2}, "cr": 2}])]}),
    # overlays over drawn pieces, a bird's net over its perch, spread guards and blast shields under drawn pieces
    "challenge_covers": {"o": [("plain", []), ("ovl", [])], "n": [("Bird", [{"_type_": "AdjacentSwitchCollectableState", "hc": False, "hp": 1}]), ("BirdNet", [])],
                         "g": [("sbk", []), ("plain", [])], "e": [("exs", []), ("plain", [])]},
}
CHALLENGE.append(("challenge_crates", ["........", ".c.jj.c.", "........", "..k..k..", "___.....", "g__..__.",
                                       "....Hw_H", ".....BB.", "........"], 40,
                  [("Crate", 0, 0, True), ("JamJar", 2, 0), ("BigBlock", 1, 0), ("Wall", 1, 0)], 0, 4, 327, 3, None))
CHALLENGE.append(("challenge_falling", ["........", ".o1..1o.", "..c..c..", "........", "t..ff..t", "........",
                                        "........", "........", "..F..F.."], 40,
                  [("gbc", 2, 0), ("gb1", 2, 0), ("cgb", 2, 0), ("FallingHedge", 4, 0)], 0, 4, 328, 3, None))
CHALLENGE.append(("challenge_chains", ["........", "{~}.....", "........", "...[==].", "........", "<::>....",
                                       "........", "..llle..", "S_....S_"], 40,
                  [("Vine", 1, 0), ("cb", 4, 0), ("srk", 2, 0)], 0, 4, 329, 3, None))
CHALLENGE.append(("challenge_covers", ["........", "..o..o..", "...quq..", "...qnq..", "S.gggg..", "........",
                                       "e.x..x.e", ".eeeeee.", "..o..o.."], 40,
                  [("ovl", 4, 0), ("Bird", 1, 0), ("exb", 2, 0)], 0, 4, 330, 3, None))

# The road past level 40: every element family is first met on a level of its own, built around it
# and kind to learn on (four colours, Normal, its card shows first), then mixed with the families
# before it. The order is the genre's: single-hit blockers and collectables first, then layered
# ones, spreaders, linked ones and the multi-cell ones last. Levels 17-37 introduce the first eight
# families on the layouts they had. MainFamilies.json beside this file lists, per family, its
# piece ids and the level that introduces it, for the tutorial cards and their tests.
#
# A family: (key, name, piece ids, the first level's rows as changes to W8, its goals, and a snippet
# of two rows the later levels mix in, with the goals it brings: (id, amount) with None for "as many
# as stand", "all" for a goal of clearing them all, or a number per placed piece (a mailbox counts
# every hit, a nest its owls, a launcher its crates).
ROAD_LEGEND = {
    "@": [("Crate", [])], "^": [("JamJar", [])],
    "κ": [("Compartment", [{"_type_": "PieceCompartmentState", "hp": 2}])],
    "β": [("BigBlock", [{"_type_": "DynamicMultiCellState", "i": 0}])], "ω": [("Wall", [])],
    "ς": colour("gbc", 1), "π": [("gb1", [])], "γ": colour("cgb", 4),
    "ƒ": [("FallingHedge", [])], "ф": [("plain", []), ("Frost", [])], "τ": [("TopLauncher", [])],
    "λ": [("cb", [{"_type_": "CbState", "d": 4, "g": 1}])], "ε": [("cb", [{"_type_": "CbState", "d": 3, "g": 1}])],
    "σ": [("srk", [{"_type_": "RotatableCellLayoutState", "s": {"x": 1, "y": 2}, "cr": 2}])],
    "ο": [("plain", []), ("ovl", [])],
    "ν": [("Bird", [{"_type_": "AdjacentSwitchCollectableState", "hc": False, "hp": 1}]), ("BirdNet", [])],
    "ψ": [("sbk", []), ("plain", [])], "ξ": [("exs", []), ("plain", [])], "ℓ": [("gth", []), ("gbl", [])],
}
# Windows of groups 2 and 3, and a blue flower bed, for boards with more than two windows or one bed.
ROAD_LEGEND.update({"ρ": [("plain", []), ("Window", [{"_type_": "WindowState", "gi": 2}])],
                    "χ": [("plain", []), ("Window", [{"_type_": "WindowState", "gi": 3}])],
                    "ϕ": colour("fbd", 4)})
# A rocket standing up: it fires along its column, at what stands above or below it. And a space
# rocket turned right, for the left edge, where one turned left would fly off the board.
ROAD_LEGEND.update({"↑": [("h", [{"_type_": "LineAttackFormationState", "d": 1}])],
                    "Σ": [("srk", [{"_type_": "RotatableCellLayoutState", "s": {"x": 1, "y": 2}, "cr": 3}])]})
# An explosive block on a blast shield: a blast beside it does not prime it to go off at once with
# the chain, but the blast still hits its cell and sets it off, as the card says.
ROAD_LEGEND.update({"Ξ": [("exs", []), ("exb", [])]})
# A hedge under frost: the frost takes the first hit and melts, and the hedge under it then stands
# and grows back as any other.
ROAD_LEGEND.update({"ħ": [("Hedge", []), ("Frost", [])]})
# A closed popsicle, all three treats inside: a power piece opens it, as its card says.
ROAD_LEGEND.update({"ζ": [("pop", [{"_type_": "TwoStageItemsContainerState", "hp": 3}])]})
ROAD_LEGEND.update(chain("Vine", "{", "~", "}"))
ROAD_LEGEND.update(chain("Awning", "[", ";", "]"))
ROAD_LEGEND.update(chain("MetalTube", "‹", ":", "›"))

# The families of levels 1-16, as the road already met them.
FIRST_FAMILIES = [
    ("plain", "Colour pieces", ["n"], 1), ("box", "Crates", ["Box"], 4), ("rocket", "Rockets", ["h"], 5),
    ("bubble", "Bubbles", ["c"], 6), ("bomb", "Bombs", ["b"], 8), ("double_box", "Sturdy crates", ["Box2"], 9),
    ("prism", "Prisms", ["m"], 10), ("propeller", "Propellers", ["p"], 12),
]
ALL = "all"
# A family: key, name, piece ids, its first level's changes to W8 and goals (None where MAIN holds
# it), the two rows it stands on and its goals when mixed with another, the earlier families its
# mixing levels pair it with, in turn, and the seed its first level draws from (its mixing levels
# draw from the next ones). A family's levels and their tuning are keyed by the family and the slot
# ("lantern/1" its first level, "lantern/2" its first mixing level), and the road numbers them only
# as it writes them, so a family added where the road's order puts it moves no other level's board.
FAMILIES = [
    # Introduced on levels 17-37 (their first levels stand in MAIN).
    ("pebble", "Pebbles", ["gb1"], None, None, ["π..ππ..π", ".π....π."], [("gb1", ALL)], (), None),
    ("coin", "Coins", ["coin"], None, None, ["..$..$..", "$......$"], [("coin", ALL)], (), None),
    ("acorn", "Acorns", ["Acorn"], None, None, ["........", "A......A"], [("Acorn", None)], (), None),
    ("cage", "Cages", ["cg"], None, None, ["G.G..G.G", ".G....G."], [("cg", ALL)], (), None),
    ("power_crate", "Power crates", ["PowerCrate"], None, None, ["..W..W..", "........"], [("PowerCrate", ALL)], (), None),
    ("soil", "Soil", ["csb"], None, None, ["vv....vv", "v......v"], [("csb", ALL)], (), None),
    ("colour_blocker", "Colour gems and rings", ["clb", "cpb"], None, None, [".c....d.", "...cd..."],
     [("clb", ALL), ("cpb", ALL)], (), None),
    ("bubble_blower", "Bubble blowers", ["BubbleBlower"], None, None, ["...O....", "........"],
     [("BubbleBlower", ALL)], (), None),
    # Levels 41 on: single-hit and few-hit blockers and collectables.
    ("lantern", "Lanterns", ["Lantern"], {2: "..T..T..", 5: "T......T"}, [("Lantern", ALL), ("n", 30, 0)],
     ["..T..T..", "........"], [("Lantern", ALL)], ("pebble", "colour_blocker"), 141),
    ("explosive", "Explosive blocks and blast shields", ["exb", "exs"], {3: "x......x", 5: "..Ξ..Ξ..", 6: "...xx..."},
     [("exb", ALL)], ["..x..x..", "ξ......ξ"], [("exb", ALL)], ("colour_blocker", "soil"), 144),
    ("vase", "Vases", ["Vase"], {2: ".V....V.", 5: "V..VV..V"}, [("Vase", ALL)], [".V....V.", "........"],
     [("Vase", ALL)], ("soil",), 147),
    ("falling_crate", "Falling crates", ["gb2", "gb3", "gb4"], {1: "k.k..k.k", 3: ".j....j.", 5: "...mm..."},
     [("gb2", ALL), ("gb3", ALL), ("gb4", ALL)], ["k..j..k.", "........"], [("gb2", ALL), ("gb3", ALL)], ("soil", "power_crate"), 149),
    ("falling_stone", "Falling stones", ["hgb"], {2: "i..ii..i", 5: ".i....i."}, [("hgb", ALL)],
     ["..i..i..", "........"], [("hgb", ALL)], ("power_crate", "cage"), 152),
    ("pouch", "Pouches and rocks", ["pch", "rck"], {2: "..%..%..", 4: "&......&", 6: "...&&..."},
     [("pch", ALL), ("rck", ALL)], ["%......&", "........"], [("pch", ALL), ("rck", ALL)], ("cage",), 155),
    ("fireworks", "Fireworks boxes", ["fwb"], {2: "a..aa..a"}, [("fwb", ALL)], ["...a....", "......a."],
     [("fwb", ALL)], ("cage", "acorn"), 157),
    ("mailbox", "Mailboxes", ["Mailbox"], {3: ".K....K.", 6: "...KK..."}, [("Mailbox", 8, 0)],
     [".K....K.", "........"], [("Mailbox", 4, 0)], ("acorn", "coin"), 160),
    ("crate", "Supply crates", ["Crate"], {2: ".@....@.", 5: "...@@..."}, [("Crate", ALL)], ["..@..@..", "........"],
     [("Crate", ALL)], ("coin",), 163),
    ("cooler", "Coolers", ["Cooler"], {2: "..↑.....", 7: "..C..C..", 8: "..W..W.."}, [("Cooler", ALL)],
     ["..HCH...", "...W...."], [("Cooler", ALL)], ("coin", "pebble"), 165),
    ("jam_jar", "Jam jars", ["JamJar"], {2: "..^..^..", 5: "^......^"}, [("JamJar", ALL)],
     ["^......^", "........"], [("JamJar", ALL)], ("pebble", "crate"), 168),
    ("compartment", "Compartments", ["Compartment"], {3: ".κ....κ.", 5: "...κκ..."}, [("Compartment", ALL)],
     ["..κ..κ..", "........"], [("Compartment", ALL)], ("cooler",), 171),
    ("hidden_chest", "Hidden chests", ["HiddenChest"], {2: "..6..6..", 5: "6.6..6.6"}, [("HiddenChest", 2, 0)],
     ["6......6", "........"], [("HiddenChest", 1, 0)], ("jam_jar", "cooler"), 173),
    ("diamond", "Diamonds", ["Diamond"], {2: "..↑..↑..", 8: "..8..8.."}, [("Diamond", ALL)],
     ["...8....", "...H...."], [("Diamond", ALL)], ("jam_jar", "cooler"), 176),
    ("window", "Windows", ["Window"], {6: "...00...", 7: "...00..."}, [("Window", ALL)],
     ["..00....", "........"], [("Window", ALL)], ("jam_jar",), 179),
    ("overlay", "Covers", ["ovl"], {2: ".ο....ο.", 5: "...οο..."}, [("ovl", ALL)], ["ο......ο", "........"],
     [("ovl", ALL)], ("compartment", "jam_jar"), 181),
    ("colour_falling", "Cocoons and colour blocks", ["gbc", "cgb"], {2: ".ς....ς.", 4: "..γ..γ.."},
     [("gbc", ALL), ("cgb", ALL)], ["ς......γ", "........"], [("gbc", ALL), ("cgb", ALL)], ("compartment", "jam_jar"), 184),
    ("wheat", "Wheat and tulips", ["Wheat", "Tulip"], {3: ".!....!.", 5: "...*....", 6: "......*."},
     [("Wheat", ALL), ("Tulip", ALL)], ["..!..*..", "........"], [("Wheat", ALL), ("Tulip", ALL)], ("compartment",), 187),
    ("pendant", "Pendants", ["Pendant"], {4: "...E...."}, [("Pendant", ALL), ("n", 30, 0)],
     ["....E...", "........"], [("Pendant", ALL)], ("hidden_chest", "compartment"), 189),
    ("bell", "Bells", ["Bell"], {5: "7......7"}, [("Bell", 6, 0)], ["7.......", "........"],
     [("Bell", 3, 0)], ("hidden_chest", "compartment"), 192),
    ("bird", "Birds", ["Bird", "BirdNet"], {3: "...quq..", 4: "...qνq.."}, [("Bird", ALL)],
     ["..quq...", "........"], [("Bird", ALL)], ("hidden_chest",), 195),
    ("compass", "Compasses", ["comp"], {6: "..N..N.."}, [("comp", ALL)], ["........", "...N...."],
     [("comp", ALL)], ("diamond", "hidden_chest"), 197),
    ("watering_can", "Watering cans", ["wc"], {6: "..Y..Y.."}, [("wc", ALL)],
     ["........", "...Y...."], [("wc", ALL)], ("diamond", "hidden_chest"), 200),
    ("popsicle", "Popsicles", ["pop"], {3: ".ζ.HH.ζ."}, [("pop", ALL)], ["..ζHHζ..", "........"],
     [("pop", ALL)], ("diamond",), 203),
    # Pieces that move, spawn or make more.
    ("frog", "Frogs", ["frg", "fbe", "fbl"], {5: "f.wwww.s", 7: "..f..f.."}, [("frg", ALL)],
     ["f......s", "........"], [("frg", ALL)], ("window", "diamond"), 205),
    # A nest lets out two owls; the goal counts the owls let out.
    ("owl_nest", "Owl nests", ["on"], {2: "..3..3.."}, [("o", 4, 0)], ["...3....", "........"], [("o", 2, 0)], ("window", "diamond"), 208),
    ("launcher", "Launchers", ["Launcher", "TopLauncher"], {4: "..L..τ.."}, [("Box", 5, 0)],
     ["L......τ", "........"], [("Box", 4, 0)], ("window",), 211),
    # A bed turns pieces into its colour: its levels ask for pieces of the beds' colours.
    ("flower_bed", "Flower beds", ["fbd"], {3: "..t..t.."}, [("n", 30, 1)],
     ["...t....", "........"], [("n", 15, 1)], ("overlay", "window"), 213),
    ("bubble_generator", "Bubble dispensers", ["BubbleDispenser", "lbd"], {3: ".D....D.", 6: "...oo..."},
     [("lbd", ALL), ("c", 6, 0)], ["..o..D..", "........"], [("c", 3, 0)], ("overlay", "window"), 216),
    ("soap_bucket", "Soap buckets", ["SoapBucket"], {4: ".+....+."}, [("SoapBucket", ALL), ("c", 8, 0)],
     ["...+....", "........"], [("c", 4, 0)], ("overlay",), 219),
    # Blockers that heal, spread or grow.
    ("hedge", "Hedges", ["Hedge", "FallingHedge"], {4: "...h....", 6: "....ƒ..."},
     [("Hedge", ALL), ("FallingHedge", ALL)], ["...h....", "........"], [("Hedge", ALL)], ("colour_falling", "overlay"), 221),
    ("frost", "Frost", ["Frost"], {3: "фф.фф.фф", 4: ".ф....ф."}, [("Frost", ALL)], ["ф..фф..ф", "........"],
     [("Frost", ALL)], ("colour_falling", "overlay"), 224),
    ("spreading", "Spreading moss and spread guards", ["sbl", "sbk"], {2: "ψψ....ψψ", 8: "...SS..."}, [("sbl", ALL)],
     ["...S....", "........"], [("sbl", ALL)], ("colour_falling",), 227),
    ("mud", "Mud and raspberries", ["mud", "mbx"], {2: "..J..J..", 5: "R......R", 6: "...JJ..."},
     [("mud", ALL), ("mbx", ALL)], ["J.J..J.J", "........"], [("mud", ALL)], ("wheat", "colour_falling"), 229),
    ("multi_colour", "Colour locks", ["mcb"], {3: ".Q....Q."}, [("mcb", ALL)], ["...Q....", "........"],
     [("mcb", ALL)], ("wheat", "colour_falling"), 232),
    # Linked pieces.
    ("hose", "Hoses", ["Hose"], {3: "..(--).."}, [("Hose", ALL)], ["..(-)...", "........"], [("Hose", ALL)], ("wheat",), 235),
    ("vine", "Vines, awnings and metal tubes", ["Vine", "Awning", "MetalTube"], {1: "{~}.....", 3: "...[;;].", 5: "‹::›...."},
     [("Vine", ALL), ("Awning", ALL), ("MetalTube", ALL)], ["{~~}....", "........"], [("Vine", ALL)], ("bell", "wheat"), 237),
    ("chain", "Chains", ["cb"], {8: "..λλλε.."}, [("cb", ALL)], ["..λλε...", "........"], [("cb", ALL)], ("bell", "wheat"), 240),
    ("gatherer", "Gatherers", ["gth", "gthc", "gbl"], {1: "g......ℓ", 4: "...e...."}, [("gth", ALL), ("gthc", ALL)],
     ["ℓ......g", "........"], [("gth", ALL)], ("bell",), 243),
    # Pieces of more than one cell.
    ("turned_block", "Long blocks", ["rtb"], {3: "..5_..5_", 6: "5_....5_"}, [("rtb", ALL)],
     ["5_....5_", "........"], [("rtb", ALL)], ("bird", "bell"), 245),
    ("space_rocket", "Space rockets", ["srk", "srg"], {3: "...z_...", 8: "Σ_....σ_"}, [("srk", ALL), ("srg", ALL)],
     ["z_....σ_", "........"], [("srk", ALL), ("srg", ALL)], ("bird", "bell"), 248),
    ("big_block", "Big blocks", ["BigBlock"], {3: "___..___", 4: "β__..β__"}, [("BigBlock", ALL)],
     ["___.....", "β__....."], [("BigBlock", ALL)], ("bird",), 251),
    ("wall", "Walls", ["Wall"], {3: "...__...", 4: "..Hω_H..", 5: "..B..B.."}, [("Wall", ALL)],
     ["__HH....", "ω_BB...."], [("Wall", ALL)], ("compass", "bird"), 253),
    ("folding_block", "Folding blocks", ["FoldingBlock"], {5: ".__...__", 6: ".Z_...Z_"}, [("FoldingBlock", ALL)],
     ["...__...", "...Z_..."], [("FoldingBlock", ALL)], ("compass", "bird"), 256),
    ("ice_block", "Ice blocks", ["IceBlock"], {5: "..__.__.", 6: "..9_.9_."}, [("IceBlock", ALL)],
     ["__......", "9_......"], [("IceBlock", ALL)], ("compass",), 259),
    ("furnace", "Furnaces", ["Furnace"], {3: ".__..__.", 4: ".F_..F_."}, [("Furnace", ALL)],
     ["..__....", "..F_...."], [("Furnace", ALL)], ("watering_can", "compass"), 261),
    ("mega_acorn", "Big acorns", ["MegaAcorn"], {4: "...__...", 5: "...=_..."}, [("MegaAcorn", ALL)],
     ["......__", "......=_"], [("MegaAcorn", ALL)], ("watering_can", "compass"), 264),
    ("mega_multi_colour", "Big colour locks", ["mmcb"], {3: "...__...", 4: "...I_..."}, [("mmcb", 4, 0)],
     ["__......", "I_......"], [("mmcb", 4, 0)], ("watering_can",), 267),
]
# Where levels 17-37 introduce the first families: the MAIN entry of that level is built around it.
EARLY_INTRODUCTIONS = {"pebble": 17, "coin": 19, "acorn": 21, "cage": 26, "power_crate": 29, "soil": 31,
                       "colour_blocker": 35, "bubble_blower": 37}
ROAD_FROM = 41
# A family mixed only on the levels after its own first: pendants beside another family left the
# players who chase goal colours far behind the others.
NO_PARTNER = {"pendant"}
# Families whose pieces drop out at the bottom: on a mixing level they stand on the lower rows.
DROPS = {"acorn", "compass", "watering_can", "mega_acorn"}
# Every level past 40 asks for pieces of any colour too, so that its moves set how hard it is: a
# first level this many, a mixing level more.
FIRST_PIECES, MIX_PIECES = 30, 50
# Of the mixing levels, those ending in 0 are Super Hard and those ending in 4 or 8 Hard, as on
# levels 1-40; a first level is always Normal.
SLOT_DIFFICULTY = {0: 2, 4: 1, 8: 1}
# Per level, the moves and the label tune_levels.py --suggest --apply settled on, and past level 40
# the pieces of any colour it asks for.
TUNED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tuned.json")


# Levels whose made layout let one kind of player walk through while another was crushed, or that
# no kind of player won as often as their label says: each has a board of its own here (changes to
# W8, goals as the families give them, colours), and keeps the family it introduces or mixes.
LAYOUTS = {
    # Pouches beside cages: the cages in from the edges, where the pieces caged at the sides were
    # freed late or never: about one first try in seven of every player was still not won with
    # twice the moves.
    "pouch/2": ({1: "%......&", 5: ".G.GG.G.", 6: "..G..G.."}, [("pch", ALL), ("rck", ALL), ("cg", ALL), ("n", MIX_PIECES, 0)], 5),
    # Moss on the floor: what it overtakes beside it and above it stands on moss or the floor, so the
    # cells a player clears around it fill again; only moss that has grown up and then sideways
    # stands over open cells. Its guards beside it on the left and above that side, where the moss
    # would spread first: it grows to the right and up and passes them by.
    "spreading/1": ({7: "..ψψ....", 8: "..ψSS..."}, [("sbl", ALL), ("n", 40, 0)], 4),
    # Explosive blocks: five colours and fewer pieces to collect, so that the blocks, not one open
    # field of big groups, are the level; red pieces beside those of any colour, which the power
    # player's blasts collected on their way once the columns refilled.
    "explosive/1": ({3: "x......x", 5: "..Ξ..Ξ..", 6: "...xx..."}, [("exb", ALL), ("n", 25, 1), ("n", 100, 0)], 5),
    # Fireworks boxes: two of them, on the sides, so that a player who chases big groups meets them
    # as often as one who aims at them (four took three hits each from every player).
    "fireworks/1": ({2: "a......a"}, [("fwb", ALL), ("n", 60, 0)], 4),
    # Four colours: the covers and jars leave bigger groups to everyone, and one who chases them is
    # no longer the one behind.
    # Explosive blocks beside soil: the blocks high on the board and the soil low in its corners, so
    # that neither one blast nor one kind of player clears both; red pieces as on its first level.
    "explosive/3": ({1: "Ξ..xx..Ξ", 6: "vv....vv", 7: "v......v"}, [("exb", ALL), ("csb", ALL), ("n", 25, 1), ("n", 75, 0)], 5),
    # Falling crates: three colours, so that the groups that break the many-hit crates come to every
    # player (a player who chased only big groups fell far behind on four).
    "falling_crate/1": ({1: "k.k..k.k", 3: ".j....j.", 5: "...mm..."}, [("gb2", ALL), ("gb3", ALL), ("gb4", ALL), ("n", 60, 0)], 3),
    # Mailboxes beside acorns on four colours: bigger groups for every player.
    # Diamonds beside jam jars on four colours: on five every player but the one who chases power
    # pieces fell below the band of a Super Hard. The jars stand inside the board: on its edges the
    # careless player seldom reached them. With its columns refilling, a diamond near the top was the
    # power player's (its blasts cracked it, the others' groups seldom reached it): now it stands in
    # the middle over a standing rocket, so every player starts on it, and a large pile makes it Hard.
    "diamond/2": ({3: "...8....", 4: "...↑....", 6: "..^..^.."}, [("Diamond", ALL), ("JamJar", ALL), ("n", 20, 1), ("n", 50, 0)], 4),
    # Diamonds on three colours: on four the player who makes power pieces of the biggest groups
    # seldom cleared next to a cracked diamond, while the careful player walked through.
    "diamond/1": ({2: ".↑..↑..↑", 8: ".8..8..8"}, [("Diamond", ALL), ("n", 45, 0)], 3),
    # The mixing levels of explosive blocks and of vases, and hidden chests beside jars, on boards of
    # their own: with their columns refilling, the power player walked through, so red pieces to
    # collect stand beside those of any colour (its blasts collect any colour on their way) and what
    # a player brings in lands apart (TRAITS); the chests and jars on four colours, where on five a
    # careless retry was a wall.
    "explosive/2": ({1: "..x..x..", 2: "ξ......ξ", 5: ".c....d.", 6: "...cd..."},
                    [("exb", ALL), ("clb", ALL), ("cpb", ALL), ("n", 25, 1), ("n", 60, 0)], 5),
    "vase/2": ({1: ".V....V.", 5: "vv....vv", 6: "v......v"}, [("Vase", ALL), ("csb", ALL), ("n", 25, 1), ("n", 50, 0)], 5),
    "hidden_chest/2": ({1: "6......6", 5: "^......^"}, [("HiddenChest", 1, 0), ("JamJar", ALL), ("n", 50, 0)], 4),
    # Double crates at the edges and on the floor, as on the mixing levels of watering cans and others
    # below: with the columns refilling and an open board, no number of moves held it Hard.
    "mailbox/2": ({1: ".K....K.", 3: "2......2", 6: "A......A", 8: ".2....2."},
                  [("Mailbox", 4, 0), ("Acorn", None), ("Box2", ALL), ("n", 50, 0)], 4),
    "overlay/3": ({1: "ο......ο", 5: "^......^"}, [("ovl", ALL), ("JamJar", ALL), ("n", 50, 0)], 4),
    # Windows: three of them, in the top corners and low in the middle, so that no single big group
    # or power piece breaks the lot (four left hardly a piece outside their shade).
    "window/1": ({1: "00....11", 2: "00....11", 6: "...ρρ...", 7: "...ρρ..."}, [("Window", ALL), ("n", 55, 0)], 4),
    # Launchers on both sides and at three heights, and a goal of the crates one hit launches: a
    # blast anywhere on the board is seldom far from one, and the lesson is what a hit does.
    "launcher/1": ({1: "L......τ", 4: "...LL...", 7: "τ......L"}, [("Box", 3, 0), ("n", 40, 0)], 4),
    # Four colours: with five, the power player's bombs broke the windows while the others' small
    # groups seldom reached them.
    "launcher/2": ({1: "L......τ", 3: "...LL...", 5: "00....11", 6: "00....11"}, [("Box", 3, 0), ("Window", ALL), ("n", 50, 0)], 4),
    # Two beds, red and blue, and two windows low on either side: one bomb broke a window of 2x2 in
    # the middle. Sturdy crates at the edges and more red and blue asked: on the open board the
    # power player's blasts collected a large pile of any colour on their way.
    "flower_bed/3": ({2: ".t....ϕ.", 3: "2......2", 5: "0......1", 6: "0......1"},
          [("n", 20, 1), ("n", 20, 4), ("Window", ALL), ("Box2", ALL), ("n", 50, 0)], 5),
    # Owl nests and flower beds spread over the board, more than the goal needs (the owls of one
    # nest, the pieces one bed turns): a blast next to any of them counts, not only one aimed at a
    # single nest or bed. On 108 and 109 a nest in each corner and the owls of two asked for: nests
    # close together let one bomb open them all.
    "owl_nest/1": ({1: "3......3", 7: "3......3"}, [("o", 4, 0), ("n", 40, 0)], 4),
    "owl_nest/2": ({1: "3......3", 4: "..00....", 7: "3......3"}, [("o", 4, 0), ("Window", ALL), ("n", 50, 0)], 5),
    # On 110 sturdy crates beside the diamonds and a small pile: on the open board only blasts
    # cracked the diamonds, and the power player, whose big groups make them, won twice as often as
    # the others.
    "owl_nest/3": ({1: ".3....3.", 3: "2..3...2", 5: "2.8..8.2", 6: "..H..H.."},
                   [("o", 2, 0), ("Diamond", ALL), ("Box2", ALL), ("n", 10, 0)], 5),
    # Sturdy crates at the edges, as on the mixing levels below: on the open board the power
    # player won nine tries in ten while the others kept to the band.
    "flower_bed/1": ({2: "t......t", 3: "2......2", 5: "2......2", 6: "...tt..."}, [("n", 25, 1), ("Box2", ALL), ("n", 30, 0)], 4),
    # Four beds, red and blue, in the corners and the middle, and the covers inside the board (on
    # its edges few blasts reached their three layers).
    "flower_bed/2": ({1: "t......ϕ", 3: "...tϕ...", 6: "..ο..ο.."},
          [("n", 10, 1), ("n", 10, 4), ("ovl", ALL), ("n", 50, 0)], 5),
    # Walls: in the middle of the board, where the power pieces made in play reach them (on the top
    # rows hardly any did), with bombs beside them to start on; the rest of a level is its other
    # goals.
    # Bombs apart from each other (touching bombs go off as one blast, one hit), four on the first
    # level and three on its Hard one; five colours, so that fewer big groups make power pieces.
    "wall/1": ({2: "....B...", 3: "..B__...", 4: "...ω_B..", 5: "...B...."}, [("Wall", ALL), ("n", 45, 0)], 5),
    "wall/2": ({2: "....B...", 3: "..B__...", 4: "...ω_B..", 7: "...N...."},
          [("Wall", ALL), ("comp", ALL), ("n", 50, 0)], 5),
    # On its Hard one sturdy crates ring the board and the pile is small: with a large pile of any
    # colour the power player's blasts won six tries in ten while a careless player won a third.
    "wall/3": ({1: "2......2", 2: "...B....", 3: "2..__B.2", 4: "..Bω_...", 5: "2...B..2", 7: "..quq..."},
          [("Wall", ALL), ("Bird", ALL), ("Box2", ALL), ("n", 40, 0)], 5),
    # The furnace in the middle and the watering can low on the board, four colours and many pieces
    # of any colour: where only an aimed blast reached them, the careful player walked through while
    # the others ran out of moves.
    "furnace/2": ({4: "...__...", 5: "...F_...", 7: "......Y."}, [("Furnace", ALL), ("wc", ALL), ("n", 50, 0)], 4),
    # Red pieces to collect beside those of any colour: with a pile of any colour only, the player
    # who makes power pieces of the biggest groups fired its way through while the others kept to
    # the band.
    "space_rocket/1": ({3: "...z_...", 8: "Σ_....σ_"}, [("srk", ALL), ("srg", ALL), ("n", 28, 1), ("n", 30, 0)], 4),
}

# Levels 85-168 where one kind of player walked through while another was held back. A power player
# makes big groups into power pieces and fires them side by side, so an open board with one cluster
# of blockers and a large pile of any colour is its own; a careful player keeps to the blockers. The
# boards here spread the blockers over the board, in two or more places no single blast reaches, and
# move the weight between the blockers and the pile; a fifth colour (fewer big groups for everyone)
# where the power player still ran ahead. The pile's size is the tuned one (tuned.json).
LAYOUTS.update({
    # Two perches, one high on the left and one low on the right: a bird cannot be freed by one blast.
    "bird/1": ({2: "quq.....", 3: "qνq.....", 6: ".....quq", 7: ".....qνq"}, [("Bird", ALL), ("n", 50, 0)], 5),
    # Three diamonds, two of them over a standing rocket and the third above the middle one: with the
    # columns refilling, a lone diamond high on the board was the power player's (its blasts cracked
    # it, the others' groups seldom reached it), while with a rocket under each every player starts
    # on them alike. The same on the frogs' and the watering cans' levels beside diamonds.
    "compass/2": ({1: "...8....", 2: ".8.↑..8.", 3: ".↑....↑.", 6: "..N..N.."}, [("comp", ALL), ("Diamond", ALL), ("n", 50, 0)], 5),
    # On the frogs' and the watering cans' levels, double crates on both edges too, as below: with the
    # rockets alone they played Normal, not Hard and Super Hard.
    "frog/3": ({1: "f......s", 2: "...8....", 3: ".8.↑..8.", 4: ".↑....↑.", 5: "2......2", 7: "2......2"},
               [("frg", ALL), ("Diamond", ALL), ("Box2", ALL), ("n", 50, 0)], 5),
    # The covers beside the dispensers, so that the bubbles and the covers are one place to work at.
    "bubble_generator/2": ({1: "..o..D..", 2: ".ο....ο."}, [("c", 3, 0), ("ovl", ALL), ("n", 50, 0)], 5),
    # Four buckets, two high inside and two low at the sides, on a board of five colours.
    # Sturdy crates at the edges between them: on the open board every player but the one who
    # taps blockers first won nearly every try.
    "soap_bucket/1": ({2: ".+....+.", 4: "2......2", 6: "+......+"}, [("SoapBucket", ALL), ("c", 8, 0), ("Box2", ALL), ("n", 50, 0)], 5),
    # Four colours, the hedge low and a big pile of any colour: with five, the hedge high and a small
    # pile the careless player lost more than the label says.
    "hedge/2": ({5: "ς......γ", 7: "...h...."}, [("Hedge", ALL), ("gbc", ALL), ("cgb", ALL), ("n", 120, 0)], 4),
    # Frost on a board of five colours, two of it on hedges, which stand on once their frost has
    # melted.
    "frost/1": ({3: "фф.ħħ.фф", 4: ".ф....ф."}, [("Frost", ALL), ("n", 60, 0)], 5),
    # Two hoses, high on the left and low on the right.
    "hose/1": ({3: "(--)....", 6: "....(--)"}, [("Hose", ALL), ("n", 70, 0)], 4),
    # Five long blocks at three heights.
    "turned_block/1": ({1: "5_....5_", 4: "...5_...", 7: "5_....5_"}, [("rtb", ALL), ("n", 50, 0)], 4),
    # Rockets on the top row and two perches in opposite corners.
    "space_rocket/2": ({1: "z_....σ_", 2: "quq.....", 3: "qνq.....", 6: ".....quq", 7: ".....qνq"},
          [("srk", ALL), ("srg", ALL), ("Bird", ALL), ("n", 50, 0)], 5),
    # The big blocks low in the corners, on a board of five colours, and red pieces to collect beside
    # those of any colour: with a pile of any colour only, the power player's blasts collected it on
    # their way while a careless retry barely held its floor.
    "big_block/1": ({6: "___..___", 7: "β__..β__"}, [("BigBlock", ALL), ("n", 25, 1), ("n", 75, 0)], 5),
    # The perch high, the big block low on the right, and red pieces to collect beside those of any
    # colour: with any colour only, the power player's blasts collected the lot while a player after
    # goals lost its retries.
    "big_block/2": ({1: "..quq...", 6: ".....___", 7: ".....β__"},
          [("BigBlock", ALL), ("Bird", ALL), ("n", 25, 1), ("n", 30, 0)], 5),
    # Three folding blocks, two high at the sides and one low in the middle.
    "folding_block/1": ({2: ".__...__", 3: ".Z_...Z_", 5: "...__...", 6: "...Z_..."}, [("FoldingBlock", ALL), ("n", 45, 0)], 4),
    "folding_block/3": ({1: "..quq...", 3: "2......2", 5: "...__...", 6: "2..Z_..2"},
                        [("FoldingBlock", ALL), ("Bird", ALL), ("Box2", ALL), ("n", 65, 0)], 5),
    # Three ice blocks, two high at the sides and one low in the middle.
    "ice_block/1": ({2: "__....__", 3: "9_....9_", 6: "...__...", 7: "...9_..."}, [("IceBlock", ALL), ("n", 50, 0)], 4),
    # Two furnaces in opposite corners, five colours and red pieces to collect beside those of any
    # colour: one furnace in the middle and a pile of any colour were the power player's, whose
    # blasts collected the pile on their way.
    "furnace/1": ({2: "__......", 3: "F_......", 5: "......__", 6: "......F_"},
          [("Furnace", ALL), ("n", 30, 1), ("n", 60, 0)], 5),
    # The hedge low and the falling hedge high, on three colours: with four and both in the middle,
    # the power player won under half its plays while the others won most of theirs. Sturdy crates
    # at the edges: on the open board of big groups each careless tap cost the careless player far
    # more than it cost the others.
    "hedge/1": ({2: "....ƒ...", 3: "2......2", 5: "2......2", 7: "...h...."},
                [("Hedge", ALL), ("FallingHedge", ALL), ("Box2", ALL), ("n", 95, 0)], 3),
    # Three colours and more pieces of any colour: on four the power player fell behind in the mud,
    # and a few pieces to collect left the others many moves at a win.
    "mud/1": ({2: "..J..J..", 5: "R......R", 6: "...JJ..."}, [("mud", ALL), ("mbx", ALL), ("n", 40, 0)], 3),
    # Four colours: on five the bot that taps the smallest groups still won with the streak's pieces.
    "multi_colour/2": ({1: "...Q....", 5: "..!..*.."}, [("mcb", ALL), ("Wheat", ALL), ("Tulip", ALL), ("n", 45, 0)], 4),
    # The furnace in the middle, the compass in a corner and red pieces beside those of any colour:
    # with a pile of any colour only, the power player and the careful one won more than the label
    # asks and the bot that taps the smallest groups won with the streak's pieces.
    "furnace/3": ({1: "N.......", 4: "...__...", 5: "...F_..."}, [("Furnace", ALL), ("comp", ALL), ("n", 20, 1), ("n", 60, 0)], 5),
    # The mixing levels of watering cans beside diamonds, folding blocks, gatherers, big locks and
    # long blocks on boards of their own, their columns refilling. Double crates on both edges at two
    # heights keep the power player's blasts from walking through an open board (on these four it
    # won nine tries in ten while the others kept to the band); the first level of bubble dispensers
    # on five colours and the gatherers' on four, each beside red pieces or crates for the same reason.
    "watering_can/2": ({1: "...8....", 2: ".8.↑..8.", 3: ".↑....↑.", 4: "2......2", 6: "..Y..Y..", 7: "2......2"},
                       [("wc", ALL), ("Diamond", ALL), ("Box2", ALL), ("n", 50, 0)], 5),
    "bubble_generator/1": ({3: ".D....D.", 6: "...oo..."}, [("lbd", ALL), ("c", 6, 0), ("n", 20, 1), ("n", 60, 0)], 5),
    "gatherer/1": ({1: "g......ℓ", 3: "2......2", 4: "...e....", 6: "2......2"},
                   [("gth", ALL), ("gthc", ALL), ("Box2", ALL), ("n", 30, 0)], 4),
    # The big lock over a standing rocket, as the diamonds.
    "mega_multi_colour/2": ({2: "2......2", 3: "..__....", 4: "..I_....", 5: "..↑.....", 6: "2.....Y2"},
                            [("mmcb", 4, 0), ("wc", ALL), ("Box2", ALL), ("n", 50, 0)], 5),
    "turned_block/2": ({1: "5_....5_", 3: "2......2", 5: "..quq...", 6: "2......2"},
                       [("rtb", ALL), ("Bird", ALL), ("Box2", ALL), ("n", 50, 0)], 5),
    # Two locks, one on each side.
    "mega_multi_colour/1": ({3: "__....__", 4: "I_....I_"}, [("mmcb", 8, 0), ("n", 30, 0)], 4),
    # Coolers beside coins, with sturdy crates at the edges and a smaller pile: on the open board
    # the power player and the one who taps blockers first ran ahead of a careless one.
    "cooler/2": ({1: "..HCH...", 2: "...W....", 3: "2......2", 5: "..$..$..", 6: "$......$"},
                 [("Cooler", ALL), ("coin", ALL), ("Box2", ALL), ("n", 50, 0)], 5),
    # The jars inside the board, a row lower: at its top corners the power player seldom reached
    # them and won fewer tries than the band asks, with many moves left at a win.
    "jam_jar/3": ({2: ".^....^.", 5: "..@..@.."}, [("JamJar", ALL), ("Crate", ALL), ("n", 50, 0)], 5),
    # The mud a row lower and the wheat and tulip nearer the floor.
    "mud/2": ({2: "J.J..J.J", 6: "..!..*.."}, [("mud", ALL), ("Wheat", ALL), ("Tulip", ALL), ("n", 55, 0)], 5),
})


def goal_of(entry, pieces):
    """A goal from a family's (id, amount): a number, every one that stands, or all of them."""
    piece_id, amount = entry[0], entry[1]
    if amount == ALL:
        return (piece_id, 0, 0, True)
    if amount is None:
        return (piece_id, sum(1 for p in pieces if p["id"] == piece_id), 0)
    return tuple(entry) if len(entry) == 3 else (piece_id, amount, 0)


def slot_key(family, slot):
    return "%s/%d" % (family, slot)


# Each level's key by its name: a road level's family and slot, and a level of MAIN its own name.
KEY_OF = {}


def key_of(name):
    return KEY_OF.get(name, name)


def road():
    """The levels from ROAD_FROM on, numbered in the road's order, and the level that introduces
    each family."""
    introduced = {key: level for key, _, _, level in FIRST_FAMILIES}
    introduced.update(EARLY_INTRODUCTIONS)
    by_key = {f[0]: f for f in FAMILIES}
    levels, number = [], ROAD_FROM
    KEY_OF.clear()

    tuned = json.load(open(TUNED)) if os.path.exists(TUNED) else {}

    def add(key, rows, goals, difficulty, colours, seed):
        nonlocal number
        name = "level_%03d" % number
        KEY_OF[name] = key
        if key in LAYOUTS:
            changes, goals, colours = LAYOUTS[key]
            rows = rows_with(W8, changes)
        # The tuner may have asked for more pieces of any colour than the family's default.
        pieces = tuned.get(key, [])[2:]
        goals = [("n", pieces[0], 0) if pieces and g[0] == "n" and len(g) > 2 and g[2] == 0 else g for g in goals]
        levels.append((name, rows, 25, goals, difficulty, 0, seed, colours, None))
        number += 1

    for family in FAMILIES[len(EARLY_INTRODUCTIONS):]:
        key, _, _, intro, intro_goals, _, _, mixes, seed = family
        introduced[key] = number
        if not any(g[0] == "n" for g in intro_goals):
            intro_goals = intro_goals + [("n", FIRST_PIECES, 0)]
        add(slot_key(key, 1), rows_with(W8, intro), intro_goals, 0, 4, seed)
        for slot, partner_key in enumerate(mixes, 2):
            # Each mixing level sets the newest family beside an earlier one.
            assert partner_key in introduced and partner_key not in NO_PARTNER, \
                "%s mixes with %s, which is no earlier family that mixes" % (key, partner_key)
            partner = by_key[partner_key]
            # What drops out at the bottom stands on the lower rows, the other on the upper.
            upper, lower = (partner, family) if key in DROPS else (family, partner)
            rows = rows_with(W8, {1: upper[5][0], 2: upper[5][1], 5: lower[5][0], 6: lower[5][1]})
            goals = []
            for goal in family[6] + partner[6]:
                # Two families asking for the same piece (crates of two launchers, red pieces of two
                # beds) ask once.
                same = [g for g in goals if g[0] == goal[0] and g[2:3] == goal[2:3]]
                if not same:
                    goals.append(goal)
                elif ALL not in (same[0][1], goal[1]):
                    goals[goals.index(same[0])] = (goal[0], same[0][1] + goal[1]) + tuple(goal[2:])
            goals.append(("n", MIX_PIECES, 0))
            # Where the tuner has not settled a label yet, the level's place on the road gives one.
            difficulty = SLOT_DIFFICULTY.get(number % 10, 0)
            add(slot_key(key, slot), rows, goals, difficulty, 5, seed + slot - 1)
    return levels, introduced


def resolve_goals(levels):
    """The family goals as the level files hold them: amounts counted on the level's own board."""
    out = []
    for name, rows, moves, goals, difficulty, kind, seed, colours, extra in levels:
        pieces = level(rows, moves, [], difficulty, kind, seed, colours, extra, legend=ROAD_LEGEND)["bd"]["pcs"]
        out.append((name, rows, moves, [goal_of(g, pieces) for g in goals], difficulty, kind, seed, colours, extra))
    return out




def settled(entry, tuned):
    """A main level as it ships: every level but the first three draws a new seed each attempt (a
    negative seed), so a retry is a fresh board, its first pieces and its refills, and the curve
    holds over drawn boards; the moves and label are the tuner's where it settled on them."""
    name, rows, moves, goals, difficulty, kind, seed, colours, extra = entry
    moves, difficulty = tuned.get(key_of(name), (moves, difficulty))[:2]
    return (name, rows, moves, goals, difficulty, kind, seed if int(name[-3:]) <= 3 else -abs(seed), colours, extra)


def settle_main():
    tuned = json.load(open(TUNED)) if os.path.exists(TUNED) else {}
    for i, entry in enumerate(MAIN):
        LEGENDS[entry[0]] = ROAD_LEGEND
        MAIN[i] = settled(entry, tuned)


# Piece types no level places: each made in play by the piece named beside it, which stands for it
# on the road; and the old ids that only earlier level data holds, with the id that replaced them.
MADE_IN_PLAY = {"PropellerSeeker": "p", "Fireball": "Furnace", "PendantGem": "Pendant", "o": "on"}
OLD_IDS = {"Bubble": "c"}


def write_families(path):
    """Which level introduces which family, and the family's piece ids, with the piece types made
    only in play: the one list of the families, for the cards, the tuner's table and the tests."""
    families = [{"family": key, "name": name, "pieces": ids, "level": level} for key, name, ids, level in FIRST_FAMILIES]
    families += [{"family": f[0], "name": f[1], "pieces": f[2], "level": INTRODUCED[f[0]]} for f in FAMILIES]
    families.sort(key=lambda f: f["level"])
    with open(path, "w") as out:
        json.dump({"families": families, "madeInPlay": MADE_IN_PLAY, "oldIds": OLD_IDS}, out, indent=1,
                  ensure_ascii=False)
        out.write("\n")


# Cell traits by level, at (x, y) with y counted from the bottom row. Level 3 teaches that the board
# is not one well: ledges under the side columns' middles leave the cells beneath them unfilled, the
# middle column has no spawn point and drains, and two top cells drop extra blues for the blue goal.
TRAITS = {
    "level_003": {(0, 3): [{"_type_": "CTBG"}], (6, 3): [{"_type_": "CTBG"}], (3, 7): [{"_type_": "CTBS"}],
                  (1, 7): [{"_type_": "CTSO", "sp": [{"wt": 1.0, "pid": "n", "sd": [{"_type_": "ColorableState", "hp": 4}]}]}],
                  (5, 7): [{"_type_": "CTSO", "sp": [{"wt": 1.0, "pid": "n", "sd": [{"_type_": "ColorableState", "hp": 4}]}]}]},
}

# On the first level of frogs and of spreading moss, what a player brings in (the win streak's
# rocket, bomb and prism) lands apart, away from the element: together beside it, one combo cleared
# the board in a few moves before a frog had hopped or the moss had spread once. On levels 20 and 28
# the six pieces of a first try land apart near the floor: side by side, their combos took most of the
# crates, and no number of moves held both the first try and the retry. Every other level from the
# streak's first on finds its own cells apart (apart_cells, below).
AWAY = [{"_type_": "CTPGBP", "pv": 0}]
# The win streak counts from the win of this level on.
STREAK_FROM = 9
TRAITS["frog/1"] = {(1, 8): AWAY, (6, 8): AWAY, (3, 6): AWAY}
TRAITS["spreading/1"] = {(0, 8): AWAY, (7, 8): AWAY, (0, 5): AWAY}
TRAITS["level_020"] = {(0, 0): AWAY, (2, 0): AWAY, (4, 0): AWAY, (6, 0): AWAY, (1, 2): AWAY, (5, 2): AWAY}
# On more levels whose columns refill, what a player brings in lands apart, two on the floor and
# one at the top: side by side, their combo decided the first try for the power player.
TRAITS["explosive/1"] = {(0, 0): AWAY, (7, 0): AWAY, (4, 8): AWAY}
TRAITS["level_037"] = {(0, 0): AWAY, (7, 0): AWAY, (4, 8): AWAY}
TRAITS["diamond/2"] = {(0, 0): AWAY, (7, 0): AWAY, (4, 8): AWAY}
TRAITS["explosive/2"] = {(0, 0): AWAY, (7, 0): AWAY, (4, 8): AWAY}
TRAITS["explosive/3"] = {(2, 0): AWAY, (5, 0): AWAY, (4, 8): AWAY}
TRAITS["vase/2"] = {(2, 0): AWAY, (5, 0): AWAY, (4, 8): AWAY}
TRAITS["mailbox/2"] = {(0, 0): AWAY, (7, 0): AWAY, (4, 8): AWAY}
TRAITS["pendant/1"] = {(0, 0): AWAY, (7, 0): AWAY, (7, 8): AWAY}
TRAITS["watering_can/2"] = {(0, 0): AWAY, (7, 0): AWAY, (6, 8): AWAY}
TRAITS["frog/3"] = {(0, 0): AWAY, (7, 0): AWAY, (4, 8): AWAY}
TRAITS["bubble_generator/1"] = {(0, 0): AWAY, (7, 0): AWAY, (3, 8): AWAY}
TRAITS["vine/1"] = {(0, 0): AWAY, (7, 0): AWAY, (5, 8): AWAY}
TRAITS["gatherer/1"] = {(0, 0): AWAY, (7, 0): AWAY, (4, 8): AWAY}
TRAITS["folding_block/3"] = {(0, 0): AWAY, (7, 0): AWAY, (6, 8): AWAY}
TRAITS["mega_multi_colour/2"] = {(1, 0): AWAY, (7, 0): AWAY, (5, 8): AWAY}
TRAITS["level_028"] = {(0, 0): AWAY, (2, 0): AWAY, (4, 0): AWAY, (6, 0): AWAY, (1, 4): AWAY, (5, 4): AWAY}
# The gems' and rings' first level: with the streak's pieces on the cells found for it, tapping
# only the smallest groups won a first try at the streak's top; on the board's edges and corners
# it does not.
TRAITS["level_035"] = {(1, 0): AWAY, (3, 0): AWAY, (6, 0): AWAY, (0, 4): AWAY, (4, 7): AWAY, (7, 4): AWAY}

# The databases list their levels in name order, as the folders do.
CHALLENGE.sort(key=lambda entry: entry[0])


# Cells no spawn point refills while a blocker stands: pieces fall straight down, so under a piece
# that does not fall (a crate, a launcher, a caged piece) the cells stay empty once cleared, until
# it breaks, and the level then plays on part of its board. A main level's blockers stand on the floor, or the
# writer passes each column's run of them through a portal (portals_past_blockers); a level that
# keeps cells under a blocker says why here, and MainLevels.md lists the cells with it, which the
# level tests check against the board's own spawn points.
HELD_WHY = {
    "level_003": "it teaches that the board is not one well: the cells under the side columns' ledges stay"
       " unfilled, and the middle column has no spawn point and drains; no blocker stands on it",
}
DEFINITIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "GameBoard", "PieceDefinitions.json")
HELD_HEADING = "## Cells no spawn point refills while a blocker stands"


def piece_cells(piece, kinds):
    """The cells a placed piece covers, given its definition's components by type."""
    width, height = 1, 1
    for layout in ("RectangularMultiCellLayout", "DynamicMultiCellLayout"):
        if layout in kinds:
            size = kinds[layout]["sizes"][0] if "sizes" in kinds[layout] else kinds[layout]
            width, height = size.get("width", 2), size.get("height", 2)
    for state in piece.get("sd", []):
        if state.get("_type_") == "RotatableCellLayoutState":
            # Turned left or right, it lies across.
            width, height = state["s"]["x"], state["s"]["y"]
            if state.get("cr") in (2, 3):
                width, height = height, width
    return [(piece["x"] + i, piece["y"] + j) for i in range(width) for j in range(height)]


def footprints(board):
    """The cells of a board's main-layer pieces that do not fall and let nothing through, with those
    a gravity blocker holds in any layer (a cage over its piece), and those of the pieces that let
    others fall through them."""
    definitions = {d["id"]: d for d in json.load(open(DEFINITIONS))["definitions"]}
    standing, through = set(), set()
    for piece in board["pcs"]:
        definition = definitions.get(piece["id"])
        if definition is None:
            continue
        kinds = {c["type"]: c for c in definition.get("components", [])}
        footprint = set(piece_cells(piece, kinds))
        if "GravityBlocker" in kinds:
            standing |= footprint
        elif definition["boardLayer"] != 1:
            continue
        elif "GravityFallThrough" in kinds:
            through |= footprint
        elif "Gravity" not in kinds:
            standing |= footprint
    return standing, through


PAST_BLOCKERS_FROM = 101


def portals_past_blockers(board):
    """Pieces fall straight down, so a blocker above open cells would leave them empty once cleared:
    in each column, a portal carries the pieces past each run of blockers, its entrance on the cell
    above the run and its exits on the cell below and on every cell of the run but its top one. The
    top cell, under an entrance, takes spawns once its blocker breaks, and a lower blocker that breaks
    first is an exit free to take pieces. A single blocker on the floor needs none. A run at the top
    of its column has no cell to enter from and stays as it is (the level table then lists its
    cells)."""
    standing, through = footprints(board)
    cells = {(c["x"], c["y"]): c for c in board["cells"]}
    columns = {}
    for x, y in cells:
        columns.setdefault(x, []).append(y)
    pair = PAST_BLOCKERS_FROM

    def portal(cell):
        traits = cells[cell].setdefault("trts", [])
        for t in traits:
            if t["_type_"] == "CTPSD":
                return t
        traits.append({"_type_": "CTPSD", "is": False, "sid": 0, "id": False, "did": 0})
        return traits[-1]

    for x in sorted(columns):
        # Top first; the pieces that let others fall through are passed over, as gravity does.
        rows = [y for y in sorted(columns[x], reverse=True) if (x, y) not in through]
        i = 0
        while i < len(rows):
            if (x, rows[i]) not in standing:
                i += 1
                continue
            end = i
            while end + 1 < len(rows) and (x, rows[end + 1]) in standing:
                end += 1
            # A stack on the floor needs its exits too: a lower blocker that breaks first would
            # leave its cell empty under the one above.
            if i > 0 and (end + 1 < len(rows) or end > i):
                portal((x, rows[i - 1])).update({"is": True, "sid": pair})
                for y in rows[i + 1:end + 2]:
                    portal((x, y)).update({"id": True, "did": pair})
                pair += 1
            i = end + 1
    return board


def held_cells(data):
    """The cells of a level (x, row from the top) that no spawn point reaches straight down: under a
    piece of the main layer that does not fall and lets nothing through, under a ledge, in a column
    whose top takes no spawns, and not reached through a portal. The level tests find the same cells
    on the board."""
    board = data["bd"]
    cells = {(c["x"], c["y"]): c.get("trts", []) for c in board["cells"]}
    standing, through = footprints(board)

    def trait(cell, kind):
        return [t for t in cells[cell] if t["_type_"] == kind]

    exits = {}
    for cell in cells:
        for portal in trait(cell, "CTPSD"):
            if portal.get("id"):
                exits.setdefault(portal["did"], []).append(cell)
    columns = {}
    for x, y in cells:
        columns.setdefault(x, []).append(y)
    # The spawn points: a column's highest cell that is no portal exit (fall-through pieces above it
    # count as no cell) and every cell right under a portal entrance.
    todo = []
    for x, rows in columns.items():
        rows.sort()
        for i, y in enumerate(rows):
            above = [r for r in rows[i + 1:] if (x, r) not in through]
            entry = above and any(p.get("is") for p in trait((x, above[0]), "CTPSD"))
            exit_cell = any(p.get("id") for p in trait((x, y), "CTPSD"))
            if (not above or entry) and not exit_cell and not trait((x, y), "CTBS") and (x, y) not in through:
                todo.append((x, y))
    reached = set()
    while todo:
        x, y = todo.pop()
        if (x, y) in reached:
            continue
        reached.add((x, y))
        if (x, y) in standing or trait((x, y), "CTBG"):
            continue
        entries = [p for p in trait((x, y), "CTPSD") if p.get("is")]
        if entries:
            todo += [e for p in entries for e in exits.get(p["sid"], [])]
            continue
        below = [r for r in columns[x] if r < y]
        if below:
            todo.append((x, max(below)))
    height = board["height"]
    return sorted((x, height - 1 - y) for x, y in cells
                  if (x, y) not in reached and (x, y) not in standing and (x, y) not in through)


def write_held(path, levels):
    """The held cells of every main level, with why, as the last section of the level set's table."""
    lines = [HELD_HEADING, "",
             "Pieces fall straight down: under a piece that does not fall the cells a player clears stay",
             "empty until it breaks. Written by `make_levels.py`; cells are (column, row) from the top left.",
             "", "| Level | Cells | Why |", "| ---: | --- | --- |"]
    for name, *layout in levels:
        held = held_cells(main_level(name, layout))
        number, key = int(name[-3:]), key_of(name)
        if held:
            lines.append("| %d | %s | %s |" % (number, " ".join("(%d,%d)" % c for c in held),
                                              HELD_WHY.get(key, "none given")))
    text = open(path).read() if os.path.exists(path) else ""
    if HELD_HEADING in text:
        text = text[:text.index(HELD_HEADING)]
    with open(path, "w") as out:
        out.write(text.rstrip("\n") + "\n\n" + "\n".join(lines) + "\n")


class Draw:
    """The level's own small random source, so a picture always gives the same board."""

    def __init__(self, seed):
        self.state = seed * 2654435761 % 2**32

    def colour(self, count):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return [1, 2, 4, 8, 16][(self.state >> 16) % count]


def placed(x, y, colour):
    return {"x": x, "y": y, "id": "n", "sd": [{"_type_": "ColorableState", "hp": colour}]}


def soil_groups(pieces):
    """Each patch of touching soil is a group of its own: a group breaks as one."""
    soil = {(p["x"], p["y"]): p for p in pieces if p["id"] == "csb"}
    group = 0
    for start in soil:
        if soil[start]["sd"]:
            continue
        group += 1
        todo = [start]
        while todo:
            x, y = todo.pop()
            if (x, y) not in soil or soil[(x, y)]["sd"]:
                continue
            soil[(x, y)]["sd"] = [{"_type_": "SoilBlockerState", "sbid": group}]
            todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]


def level(rows, moves, goals, difficulty, level_type, seed, colours, extra, legend=None, traits=None,
          past_blockers=False):
    draw = Draw(seed)
    if seed < 0:
        # A board of a drawn seed draws the colours of its first pieces too.
        def plain(x, y, _):
            return {"x": x, "y": y, "id": "n"}
    else:
        plain = placed
    legend = legend or {}
    traits = traits or {}
    height, width = len(rows), len(rows[0])
    cells, pieces = [], []
    for row_index, row in enumerate(rows):
        y = height - 1 - row_index
        for x, ch in enumerate(row):
            if ch == "#":
                continue
            cells.append({"x": x, "y": y})
            if (x, y) in traits:
                cells[-1]["trts"] = [dict(t) for t in traits[(x, y)]]
            if ch in legend:
                for piece_id, states in legend[ch]:
                    pieces.append(plain(x, y, draw.colour(colours)) if piece_id == "plain"
                                  else {"x": x, "y": y, "id": piece_id, "sd": states})
            elif ch in PORTALS:
                entry = PORTALS[ch] == "entry"
                cells[-1]["trts"] = [{"_type_": "CTPSD", "is": entry, "sid": x + 1 if entry else 0,
                                      "id": not entry, "did": 0 if entry else x + 1}]
                pieces.append(plain(x, y, draw.colour(colours)))
            elif ch in COLOURS:
                pieces.append(placed(x, y, COLOURS[ch]))
            elif ch == ".":
                pieces.append(plain(x, y, draw.colour(colours)))
            elif ch in POWER:
                pieces.append({"x": x, "y": y, "id": POWER[ch]})
            elif ch == "X":
                pieces.append({"x": x, "y": y, "id": "Box"})
            elif ch == "2":
                pieces.append({"x": x, "y": y, "id": "Box2"})
            elif ch in ELEMENTS:
                pieces.append({"x": x, "y": y, "id": ELEMENTS[ch][0], "sd": ELEMENTS[ch][1]})
            elif ch == "U":
                pieces.append(plain(x, y, draw.colour(colours)))
                pieces.append({"x": x, "y": y, "id": "c"})
            elif ch == "G":
                pieces.append(plain(x, y, draw.colour(colours)))
                pieces.append({"x": x, "y": y, "id": "cg"})
            elif ch == "J":
                pieces.append(plain(x, y, draw.colour(colours)))
                pieces.append({"x": x, "y": y, "id": "mud"})
            elif ch in STACKED:
                for piece_id, states in STACKED[ch]:
                    pieces.append(plain(x, y, draw.colour(colours)) if piece_id == "plain"
                                  else {"x": x, "y": y, "id": piece_id, "sd": states})
    soil_groups(pieces)
    spawners = [{"wt": 1.0, "pid": "n", "sd": [{"_type_": "ColorableState", "hp": c}]}
                for c in [1, 2, 4, 8, 16][:colours]]
    sub = {
        "b": {"_type_": "b", "m": moves, "d": difficulty, "t": level_type, "e": 1.0 + difficulty},
        "Goals": {"_type_": "Goals", "gl": [dict({"id": g[0], "pg": g[1], "c": g[2]}, **({"ca": True} if g[3:] else {}))
                                             for g in goals]},
        "SpawnC": {"_type_": "SpawnC", "sp": spawners},
    }
    if extra == "tutorial":
        # The first level shows where to tap: the group of the three reds in the top row, every
        # cell of it (a red drawn beside them joins it), the only cells that take a tap.
        group = cluster(pieces, (0, height - 1))
        sub["TutorialDefinition"] = {
            "_type_": "TutorialDefinition", "tutorialType": 3, "steps": [
                {"_type_": "TutorialStepTapCluster", "foc": [{"x": x, "y": y} for x, y in group],
                 "inp": [{"x": x, "y": y} for x, y in group], "blk": False, "txt": "Tap the group!",
                 "dp": 3, "sf": True}]}
    if extra == "regions":
        # Two regions, the top one in play, and a locked area inside it that its own goal opens.
        sub["LevelRegions"] = {"_type_": "LevelRegions", "rs": [
            {"t": 8, "b": 4, "l": 0, "r": 7, "g": False, "d": True}, {"t": 3, "b": 0, "l": 0, "r": 7, "g": False, "d": True}]}
        sub["UnlockableAreas"] = {"_type_": "UnlockableAreas", "rs": [{"t": 7, "b": 6, "l": 5, "r": 6, "g": {"id": "n", "pg": 6}}]}
    board = {"width": width, "height": height, "cells": cells, "pcs": pieces}
    return {"_type_": "Lvl", "s": seed, "sd": sub, "bd": portals_past_blockers(board) if past_blockers else board}


def cluster(pieces, start):
    """The cells of the same-coloured group of plain pieces that holds `start`, row by row from the top."""
    colour = {(p["x"], p["y"]): p["sd"][0]["hp"] for p in pieces
              if p.get("id") == "n" and p.get("sd") and p["sd"][0].get("_type_") == "ColorableState"}
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if near not in seen and colour.get(near) == colour.get(start):
                seen.add(near)
                todo.append(near)
    return sorted(seen, key=lambda c: (-c[1], c[0]))


# What a player brings into a level at the most: the streak's three pieces and the three pre-level
# boosters.
BROUGHT_IN_MOST = 6
POWER_IDS = set(POWER.values())


def level_pieces_by_cell(board):
    """Per cell, the ids of the pieces on it, a piece of several cells on each of them."""
    definitions = {d["id"]: d for d in json.load(open(DEFINITIONS))["definitions"]}
    out = {}
    for piece in board["pcs"]:
        kinds = {c["type"]: c for c in definitions.get(piece["id"], {}).get("components", [])}
        for cell in piece_cells(piece, kinds):
            out.setdefault(cell, []).append(piece["id"])
    return out


def apart_cells(board, introduced_ids):
    """Cells for what a player brings in, none touching another (a corner neither), a power piece
    the level places or, on a family's first level, the family's element: side by side, the streak's
    pieces made a ready combo (a prism and a bomb cleared all of level 12's sturdy crates in one tap).
    Plain pieces only, spread over the board from its bottom left corner, each as far from those
    chosen before as the board allows."""
    by_cell = level_pieces_by_cell(board)
    near = lambda a, b: max(abs(a[0] - b[0]), abs(a[1] - b[1])) <= 1
    keep_from = [c for c, ids in by_cell.items() if any(i in POWER_IDS or i in introduced_ids for i in ids)]
    free = [(c["x"], c["y"]) for c in board["cells"] if not c.get("trts")]
    candidates = [c for c in free if by_cell.get(c) == ["n"] and not any(near(c, k) for k in keep_from)]
    chosen = []
    while candidates and len(chosen) < BROUGHT_IN_MOST:
        if not chosen:
            pick = min(candidates, key=lambda c: (c[1], c[0]))
        else:
            pick = max(candidates, key=lambda c: (min(max(abs(c[0] - o[0]), abs(c[1] - o[1])) for o in chosen),
                                                  -c[1], -c[0]))
        chosen.append(pick)
        candidates = [c for c in candidates if not near(c, pick)]
    return chosen


def introduced_ids(name):
    number = int(name[-3:])
    families = [f for f in FIRST_FAMILIES if f[3] == number] + [f for f in FAMILIES if INTRODUCED.get(f[0]) == number]
    return {piece_id for family in families for piece_id in family[2]}


def main_level(name, layout, main=True):
    """A level's data as it ships; a main level laid out again passes its blockers through portals.
    From the first level the win streak reaches on, what a player brings in lands apart (TRAITS
    names the cells where a level chose its own)."""
    key = key_of(name)
    data = level(*layout, legend=LEGENDS.get(name), traits=TRAITS.get(key),
                 past_blockers=main and key not in HELD_WHY)
    if main and int(name[-3:]) > STREAK_FROM and not any(AWAY == t for t in TRAITS.get(key, {}).values()):
        cells = {(c["x"], c["y"]): c for c in data["bd"]["cells"]}
        for cell in apart_cells(data["bd"], introduced_ids(name)):
            cells[cell]["trts"] = [dict(t) for t in AWAY]
    return data


def write_levels(folder, levels, main=False):
    os.makedirs(folder, exist_ok=True)
    names = []
    for name, *layout in levels:
        with open(os.path.join(folder, name + ".json"), "w") as out:
            json.dump(main_level(name, layout, main), out, indent=1)
            out.write("\n")
        names.append(name)
    return names


def pack(bundle, folder, names):
    """One bundle: the "LevelDatabase" record, then each level in its stored asset form."""
    assets = [("LevelDatabase", json.dumps({
        "revision": 1,
        "levels": {"levels": [{"assetId": n, "trackId": ""} for n in names], "tracks": []}}))]
    for n in names:
        with open(os.path.join(folder, n + ".json")) as f:
            text = f.read()
        assets.append((n, json.dumps({"levelDataJSON": text,
                                      "contentHash": hashlib.sha256(text.encode()).hexdigest()[:32],
                                      "tags": []})))
    payload = [a[1].encode() for a in assets]
    manifest = "BRVBUNDLE 1\n%d\n" % len(assets) + "".join(
        "%d\t%s\n" % (len(p), a[0]) for a, p in zip(assets, payload))
    raw = io.BytesIO()
    with gzip.GzipFile(fileobj=raw, mode="wb", mtime=0, filename="") as z:
        z.write(manifest.encode() + b"".join(payload))
    with open(bundle, "wb") as out:
        out.write(raw.getvalue())


CONFIGURATION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Configuration", "configuration.json")
CAP = re.compile(r'("LevelCap": \{[^}]*"lastPlayableLevelNumber": )(\d+)')


def write_level_cap(path, levels):
    """The last playable level is the road's last: the configuration's level cap, written in place
    so that the rest of the hand-kept file stays as it is."""
    with open(path) as f:
        text = f.read()
    assert len(CAP.findall(text)) == 1, "the configuration holds no single LevelCap"
    with open(path, "w") as out:
        out.write(CAP.sub(lambda m: m.group(1) + str(len(levels)), text))


ROAD, INTRODUCED = road()
MAIN += resolve_goals(ROAD)
settle_main()

if __name__ == "__main__":
    write_families("MainFamilies.json")
    write_held("MainLevels.md", MAIN)
    write_level_cap(CONFIGURATION, MAIN)
    for folder, bundle, levels in (("Main", "main.assetbundle", MAIN), ("Bonus", "bonus.assetbundle", BONUS),
                                   ("Challenge", "challenge.assetbundle", CHALLENGE)):
        pack(bundle, folder, write_levels(folder, levels, main=folder == "Main"))
