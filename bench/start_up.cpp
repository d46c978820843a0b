// The game's start in its window: the program started with one frame to run, timed from the start
// of the process until it has shown that frame and exited. It has a data folder and a cloud store
// of its own, made by an untimed first start, so every timed start is a returning player's. Needs
// a display (scripts/bench brings Xvfb when there is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// The exit status of the game run once for one frame; -1 when it could not be started.
int RunTheGameOnce(const fs::path& cloudDb) {
    std::vector<std::string> args = {QUILLMOOR_GAME, "--frames", "1", "--cloud-db", cloudDb.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, QUILLMOOR_GAME, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartUpToTheFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    const fs::path data = fs::temp_directory_path() / ("quillmoor-bench-start-" + std::to_string(::getpid()));
    fs::create_directories(data);
    setenv("QUILLMOOR_DATA_DIR", data.c_str(), 1);
    const fs::path cloudDb = data / "cloud.db";
    if (RunTheGameOnce(cloudDb) != 0) {
        state.SkipWithError("the game did not run one frame");
    } else {
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            const int status = RunTheGameOnce(cloudDb);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
            if (status != 0) {
                state.SkipWithError("the game did not run one frame");
                break;
            }
        }
    }
    unsetenv("QUILLMOOR_DATA_DIR");
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_StartUpToTheFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
