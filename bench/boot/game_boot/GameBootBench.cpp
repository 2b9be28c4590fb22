// The game executable from its start to "BootCompleted", headless and offline: the wall time a
// player waits (the dynamic loader, the composition, the loading phases) and the memory the
// process holds by then. Each start is a process of its own: nothing is warm but the file cache.
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// BRISEVALE_BOOT_BENCH_GAME names another build's executable, so that two builds are compared in
// one run; by default the game beside the benchmarks.
std::filesystem::path GameExecutable() {
    if (const char* other = std::getenv("BRISEVALE_BOOT_BENCH_GAME"); other != nullptr && *other != '\0')
        return other;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path() / "brisevale";
}

// The peak resident memory of a running process, in bytes.
double PeakResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

struct BootRun {
    double seconds = 0;
    double peakBytes = 0;
    // What the process itself spent, user and system: on a busy machine the wall time also holds
    // the waits for the cores and the disk.
    double cpuSeconds = 0;
};

// One start of the game on `dataDir`; empty when it never reports the boot completed.
std::optional<BootRun> BootOnce(const std::filesystem::path& game, const std::filesystem::path& dataDir) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string program = game.string(), data = dataDir.string();
    std::vector<std::string> args{program, "--headless", "--offline", "--frames", "3000", "--data-dir", data};
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::optional<BootRun> run;
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("BootCompleted") != std::string::npos) {
            run = BootRun{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                          PeakResidentBytes(pid)};
            break;
        }
    }
    kill(pid, SIGKILL);
    close(out[0]);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    if (run)
        run->cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

// state.range(0): 0 a first start on an empty data folder, 1 a later start on the folder a first
// start left. Each repetition is one start; the median of the repetitions is the figure, since a
// start now and then waits for the disk or a core.
void BM_GameBootToBootCompletedHeadless(benchmark::State& state) {
    const auto game = GameExecutable();
    if (!std::filesystem::exists(game)) {
        state.SkipWithError("no game executable beside the benchmarks or at BRISEVALE_BOOT_BENCH_GAME");
        return;
    }
    const bool again = state.range(0) == 1;
    std::optional<TestSupport::TempFolder> folder;
    if (again) {
        folder.emplace("brisevale-boot-bench");
        BootOnce(game, folder->Path());
    }
    double peak = 0, cpu = 0;
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            folder.emplace("brisevale-boot-bench");
            state.ResumeTiming();
        }
        const auto run = BootOnce(game, folder->Path());
        if (!run) {
            state.SkipWithError("the game did not report BootCompleted");
            return;
        }
        state.SetIterationTime(run->seconds);
        peak = std::max(peak, run->peakBytes);
        cpu += run->cpuSeconds;
    }
    state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
    state.counters["cpu_ms"] =
        1000.0 * cpu / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_GameBootToBootCompletedHeadless)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

} // namespace
