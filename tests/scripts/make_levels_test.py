#!/usr/bin/env python3
"""The road of resources/Levels/make_levels.py: a family added in the middle adds its own levels and
leaves every other level's board and tuning as it was, only numbered on; the level cap follows."""
import copy
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "resources", "Levels"))
import make_levels  # noqa: E402


def road_boards():
    """Each road level's file, as it ships (tuned moves and label), by its key; and the keys in the
    road's order."""
    levels, _ = make_levels.road()
    with open(make_levels.TUNED) as f:
        tuned = make_levels.json.load(f)
    boards, order = {}, []
    for entry in make_levels.resolve_goals(levels):
        name, rows, moves, goals, difficulty, kind, seed, colours, extra = make_levels.settled(entry, tuned)
        key = make_levels.key_of(name)
        order.append(key)
        boards[key] = make_levels.level(rows, moves, goals, difficulty, kind, seed, colours, extra,
                                        legend=make_levels.ROAD_LEGEND, traits=make_levels.TRAITS.get(key))
    return boards, order


class Road(unittest.TestCase):
    def setUp(self):
        self.families = copy.deepcopy(make_levels.FAMILIES)

    def tearDown(self):
        make_levels.FAMILIES[:] = self.families
        make_levels.road()

    def test_a_family_added_in_the_middle_moves_no_other_levels_board(self):
        before, order = road_boards()
        window = [f[0] for f in make_levels.FAMILIES].index("window")
        make_levels.FAMILIES.insert(window, ("sand", "Sand", ["Vase"], {3: "..V..V.."}, [("Vase", make_levels.ALL)],
                                             ["..V..V..", "........"], [("Vase", make_levels.ALL)],
                                             ("jam_jar", "diamond"), 900))
        after, new_order = road_boards()
        self.assertEqual(["sand/1", "sand/2", "sand/3"], [k for k in new_order if k not in before])
        self.assertEqual(order, [k for k in new_order if k in before])
        for key, board in before.items():
            # Tuned moves, label, pieces and the board itself travel with the key; only the number
            # the road gives it (its file name) changes.
            self.assertEqual(board, after[key], key)
        # A level past the new family still plays the moves the tuner gave it.
        with open(make_levels.TUNED) as f:
            tuned = make_levels.json.load(f)
        self.assertEqual(tuned["window/1"][0], after["window/1"]["sd"]["b"]["m"])
        self.assertNotEqual(25, after["window/1"]["sd"]["b"]["m"])

    def test_a_mixing_partner_must_be_an_earlier_family(self):
        lantern = [f[0] for f in make_levels.FAMILIES].index("lantern")
        family = list(make_levels.FAMILIES[lantern])
        family[7] = ("diamond",)
        make_levels.FAMILIES[lantern] = tuple(family)
        with self.assertRaisesRegex(AssertionError, "lantern mixes with diamond"):
            make_levels.road()


class LevelCap(unittest.TestCase):
    def test_the_cap_is_the_roads_last_level_and_the_rest_of_the_file_stays(self):
        folder = tempfile.mkdtemp()
        try:
            path = os.path.join(folder, "configuration.json")
            shutil.copy(make_levels.CONFIGURATION, path)
            with open(path) as f:
                text = f.read()
            make_levels.write_level_cap(path, [None] * 171)
            with open(path) as f:
                written = f.read()
            self.assertIn('"lastPlayableLevelNumber": 171', written)
            self.assertEqual(text.replace('"lastPlayableLevelNumber": %d' % len(make_levels.MAIN),
                                          '"lastPlayableLevelNumber": 171'), written)
            with open(path, "w") as out:
                out.write("{}")
            with self.assertRaisesRegex(AssertionError, "no single LevelCap"):
                make_levels.write_level_cap(path, [])
        finally:
            shutil.rmtree(folder)

    def test_the_shipped_configuration_caps_at_the_last_main_level(self):
        with open(make_levels.CONFIGURATION) as f:
            caps = make_levels.CAP.findall(f.read())
        self.assertEqual([str(len(make_levels.MAIN))], [cap[1] for cap in caps])


if __name__ == "__main__":
    unittest.main()
