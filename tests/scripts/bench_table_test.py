#!/usr/bin/env python3
"""The table of ./scripts/bench --against, from two recorded runs of two rounds each."""
import importlib.machinery
import importlib.util
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUNS = os.path.join(ROOT, "tests", "fixtures", "bench_runs")
loader = importlib.machinery.SourceFileLoader("bench_table", os.path.join(ROOT, "scripts", "bench-table"))
module_spec = importlib.util.spec_from_loader("bench_table", loader)
bench_table = importlib.util.module_from_spec(module_spec)
loader.exec_module(bench_table)


def row(text, name, figure):
    for line in text.splitlines():
        fields = line.split()
        if len(fields) > 1 and fields[0] == name and line.split(None, 1)[1].startswith(figure):
            return line
    return None


class BenchTable(unittest.TestCase):
    def setUp(self):
        self.text = bench_table.table(RUNS, 2, "abc1234")

    def test_a_figure_shows_both_medians_their_spreads_and_the_ratio(self):
        line = row(self.text, "BM_Frame", "real_time (ns)")
        self.assertIsNotNone(line, self.text)
        # medians 105 and 200; this build's rounds 100 and 110 spread ±4.8%, the reference's not
        # ratios of the rounds 0.5 and 0.55
        self.assertRegex(line, r"\b105\s+±4\.8%\s+200\s+±0\.0%\s+0\.525\s+\[0\.500\.\.0\.550\]$")
        self.assertRegex(row(self.text, "BM_Frame", "allocs/frame"), r"0\.250\s+\[0\.250\.\.0\.250\]$")

    def test_an_aggregate_only_benchmark_counts_by_its_median(self):
        line = row(self.text, "BM_Boot", "real_time (ms)")
        self.assertIsNotNone(line, self.text)
        self.assertRegex(line, r"\b42\s+±4\.8%\s+80\s+±0\.0%\s+0\.525\s+\[0\.500\.\.0\.550\]$")
        self.assertNotIn("BM_Boot_mean", self.text)

    def test_no_ratio_where_the_builds_measured_different_sets(self):
        self.assertRegex(row(self.text, "BM_Playthrough", "real_time"), r"\s-$")
        self.assertIn("BM_Playthrough: levels 23 against 21", self.text)

    def test_a_benchmark_one_build_lacks_or_failed_is_named_not_compared(self):
        self.assertIsNone(row(self.text, "BM_OnlyHere", "real_time"))
        self.assertRegex(self.text, r"Only this build measured.*BM_OnlyHere")
        self.assertRegex(self.text, r"Failed in abc1234: BM_Broken \(unknown piece type\)")

    def test_no_figures_at_all_is_an_error_not_an_empty_table(self):
        empty = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"bench-table-empty-{os.getpid()}")
        os.makedirs(empty, exist_ok=True)
        self.assertIsNone(bench_table.table(empty, 2, "abc1234"))
        self.assertEqual(bench_table.main(["bench-table", empty, "2", "abc1234"]), 1)
        os.rmdir(empty)

    def test_a_bound_says_which_ratios_held_and_a_missed_one_fails_the_run(self):
        cases = [  # (bound, status, a line it prints); BM_Frame's real time is 0.525 of the reference's
            ("BM_Frame:real_time<=0.6", 0, "held: BM_Frame real_time ratio 0.525 <= 0.6"),
            ("BM_Frame:real_time<=0.5", 3, "MISSED: BM_Frame real_time ratio 0.525 <= 0.5"),
            ("^BM_Fr:real_time>=0.6", 3, "MISSED: BM_Frame real_time ratio 0.525 >= 0.6"),
            ("BM_Nothing:real_time<=2", 3, "MISSED: no ratio matches the bound BM_Nothing:real_time<=2"),
        ]
        import contextlib
        import io
        for bound, status, line in cases:
            with self.subTest(bound=bound):
                out = io.StringIO()
                with contextlib.redirect_stdout(out):
                    got = bench_table.main(["bench-table", RUNS, "2", "abc1234", "--bound", bound])
                self.assertEqual(got, status, out.getvalue())
                self.assertIn(line, out.getvalue())
        with contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(bench_table.main(["bench-table", RUNS, "2", "abc1234", "--bound", "BM_Frame"]), 2)

    def test_a_round_run_family_by_family_reads_as_one(self):
        folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"bench-table-split-{os.getpid()}")
        os.makedirs(folder, exist_ok=True)
        for which, ms in (("this", 10), ("reference", 20)):
            for process, name in enumerate(("BM_A", "BM_B")):
                with open(os.path.join(folder, f"{which}.1.{process}.json"), "w") as f:
                    f.write('{"benchmarks": [{"name": "%s", "run_type": "iteration", "real_time": %d, '
                            '"time_unit": "ms"}]}' % (name, ms * (process + 1)))
                with open(os.path.join(folder, f"{which}.1.{process}.perf"), "w") as f:
                    f.write(f"{ms * 100},,instructions:u,1,100.00,,\n")
        text = bench_table.table(folder, 1, "abc1234")
        self.assertRegex(row(text, "BM_B", "real_time (ms)"), r"\b20\s+40\s+0\.500$")
        self.assertIn("this 2000, abc1234 4000, ratio 0.500", text)
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)

    def test_the_ratio_is_the_median_of_the_rounds_ratios_not_a_ratio_of_medians(self):
        # Both builds' medians are 20 ms (a ratio of medians would read 1.000); round by round this
        # build took half the time twice and twice the time once. Round 4 measured only this build.
        folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"bench-table-paired-{os.getpid()}")
        os.makedirs(folder, exist_ok=True)
        rounds = {"this": (10, 30, 20, 99), "reference": (20, 15, 40, None)}
        for which, times in rounds.items():
            for r, ms in enumerate(times, start=1):
                if ms is None:
                    continue
                with open(os.path.join(folder, f"{which}.{r}.0.json"), "w") as f:
                    f.write('{"benchmarks": [{"name": "BM_A", "run_type": "iteration", "real_time": %d, '
                            '"time_unit": "ms"}]}' % ms)
                with open(os.path.join(folder, f"{which}.{r}.0.perf"), "w") as f:
                    f.write(f"{ms * 100},,instructions:u,1,100.00,,\n")
        import contextlib
        import io
        text = bench_table.table(folder, 4, "abc1234")
        self.assertRegex(row(text, "BM_A", "real_time (ms)"), r"\s0\.500\s+\[0\.500\.\.2\.000\]$", text)
        self.assertRegex(text, r"ratio 0\.500 \[0\.500\.\.2\.000\]")
        for bound, status in (("BM_A:real_time<=0.6", 0), ("BM_A:real_time>=0.9", 3)):
            with self.subTest(bound=bound), contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(bench_table.main(["bench-table", folder, "4", "abc1234", "--bound", bound]), status)
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)

    def test_each_family_is_one_filter_of_its_exact_names_the_same_for_both_builds(self):
        folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"bench-table-groups-{os.getpid()}")
        os.makedirs(folder, exist_ok=True)
        this, reference = os.path.join(folder, "this"), os.path.join(folder, "reference")
        with open(this, "w") as f:
            f.write("BM_Play/level.1/threads:1\nBM_Play/level.1/threads:8\nBM_Json\n")
        with open(reference, "w") as f:
            f.write("BM_Play/level.1/threads:1\nBM_Json\nBM_Old\n")
        self.assertEqual(bench_table.groups(this, reference),
                         ["^(BM_Json)$", "^(BM_Old)$",
                          "^(BM_Play/level\\.1/threads:1|BM_Play/level\\.1/threads:8)$"])
        open(this, "w").close()
        open(reference, "w").close()
        self.assertEqual(bench_table.main(["bench-table", "--groups", this, reference]), 1)
        for name in (this, reference):
            os.remove(name)
        os.rmdir(folder)


if __name__ == "__main__":
    unittest.main()
