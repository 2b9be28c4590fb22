#!/usr/bin/env python3
"""What scripts/coverage-report makes of llvm-cov's export: classes and functions that never ran."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "coverage-report")


class CoverageReport(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "tree")
        for folder in ("game", "liveops", "build"):
            os.makedirs(os.path.join(self.root, folder))
        with open(os.path.join(self.root, "game", "Flow.h"), "w") as f:
            f.write("namespace Game { namespace Flows {\nclass Flow {};\n} }\n")
        with open(os.path.join(self.root, "liveops", "Wheel.h"), "w") as f:
            f.write("namespace Liveops {\nclass Wheel {};\n}\n")
        # A class named like a namespace elsewhere.
        with open(os.path.join(self.root, "game", "Tester.h"), "w") as f:
            f.write("namespace Game::Tester {\nvoid Go();\n}\nnamespace Testing {\nclass Tester {\n};\n}\n")

    def tearDown(self):
        self.tmp.cleanup()

    def report(self, functions):
        out = os.path.join(self.tmp.name, "report")
        records = [{"name": name, "count": count, "filenames": [os.path.join(self.root, path)]}
                   for name, count, path in functions]
        subprocess.run([sys.executable, SCRIPT, "--root", self.root, "--out", out],
                       input=json.dumps({"data": [{"functions": records, "files": []}]}),
                       text=True, check=True)
        with open(os.path.join(out, "summary.txt")) as f:
            summary = {line.split()[0]: line.split()[1:] for line in f.read().splitlines()[1:]}
        with open(os.path.join(out, "never-run.txt")) as f:
            never = f.read()
        return summary, never

    def test_classes_count_as_run_by_any_function_and_constructors_alone_are_marked(self):
        summary, never = self.report([
            ("Game::Flows::Flow::Flow()", 3, "game/Flow.h"),
            ("Game::Flows::Flow::Run(int)", 0, "game/Flow.h"),
            ("Game::Flows::Flow::Run(int)::$_0::operator()() const", 0, "game/Flow.h"),
            ("Game::Flows::Idle::Tick()", 0, "game/Flow.h"),
            ("Game::Flows::Busy::Tick()", 1, "game/Flow.h"),
            ("Game::Flows::Busy::Stop()", 0, "game/Flow.h"),
            ("void Liveops::Wheel::Spin<int>(int)", 0, "liveops/Wheel.h"),
            ("void Liveops::Wheel::Spin<float>(float)", 2, "liveops/Wheel.h"),
            ("Liveops::Forget()", 0, "liveops/Wheel.h"),
            ("Liveops::Remember()", 1, "liveops/Wheel.h"),
        ])
        # folder: functions, never ran, classes, never ran, only constructors
        self.assertEqual(summary["game"], ["5", "3", "3", "1", "1"])
        self.assertEqual(summary["liveops"], ["3", "1", "1", "0", "0"])
        self.assertEqual(summary["all"], ["8", "4", "4", "1", "1"])
        self.assertIn("class Flow (cons)\n", never)
        self.assertIn("class Idle\n", never)
        self.assertNotIn("Busy", never)
        self.assertNotIn("Wheel", never)        # one instantiation of Spin ran
        self.assertNotIn("$_0", never)          # a lambda is part of its function
        self.assertNotIn("class Liveops", never)  # a namespace is no class
        self.assertIn("function Forget\n", never)
        self.assertNotIn("Remember", never)

    def test_a_class_named_like_a_namespace_is_a_class_where_its_path_is_no_namespace(self):
        summary, never = self.report([
            ("Testing::Tester::Run()", 0, "game/Tester.h"),
            ("Game::Tester::Go()", 0, "game/Tester.h"),
        ])
        self.assertEqual(summary["game"], ["2", "2", "1", "1", "0"])
        self.assertIn("class Tester\n", never)
        self.assertIn("function Go\n", never)

    def test_listed_composers_that_never_ran_are_named_and_those_that_ran_their_constructors_counted(self):
        os.makedirs(os.path.join(self.root, "app", "composition"))
        with open(os.path.join(self.root, "app", "composition", "ContainerTypeListGame.cpp"), "w") as f:
            f.write("{typeid(Game::Flows::Flow), typeid(Game::Flows::Idle),\n typeid(Game::Flows::Busy)}\n")
        with open(os.path.join(self.root, "game", "Composers.h"), "w") as f:
            f.write("namespace Game { namespace Flows {\nclass Idle {};\nclass Busy {};\n} }\n")
        self.report([
            ("Game::Flows::Flow::Flow()", 1, "game/Flow.h"),
            ("Game::Flows::Idle::Idle()", 0, "game/Composers.h"),
            ("Game::Flows::Busy::Busy()", 1, "game/Composers.h"),
            ("Game::Flows::Busy::Stop()", 1, "game/Composers.h"),
            ("Liveops::Wheel::Spin()", 0, "liveops/Wheel.h"),
        ])
        with open(os.path.join(self.tmp.name, "report", "composers.txt")) as f:
            composers = f.read()
        self.assertIn("listed composers that never ran: 1\n  Idle\n", composers)
        self.assertNotIn("Wheel", composers)  # not listed
        self.assertIn("ran only their constructors (their work is done there): 1\n", composers)

    def test_code_outside_the_checkout_or_in_its_build_folder_is_left_out(self):
        summary, never = self.report([
            ("std::vector<int>::push_back(int const&)", 0, "../usr/include/vector"),
            ("Generated::Table::Read()", 0, "build/Generated.cpp"),
            ("Game::Flows::Flow::Run(int)", 0, "game/Flow.h"),
        ])
        self.assertEqual(sorted(summary), ["all", "game"])
        self.assertNotIn("Table", never)
        self.assertNotIn("vector", never)


if __name__ == "__main__":
    unittest.main()
