// How long the game takes from being started until its main window is on the screen,
// against a bare Qt Widgets window built the same way (barewindow.cpp): each program is
// started afresh and timed until the X server maps its first top-level window, then
// stopped. Needs an X display (scripts/dev.sh bench starts Xvfb when there is none).
//
//   startup_bench [benchmark options]   (the programs are found beside it in the build)

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

xcb_connection_t *connection = nullptr;

std::string buildFolder()
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return ".";
    std::string path(self, static_cast<std::size_t>(n));
    path = path.substr(0, path.rfind('/'));  // bench/
    return path.substr(0, path.rfind('/'));  // the build folder
}

// Seconds from starting `program` (with `argument`, unless empty) until one of its
// windows is mapped.
double untilMapped(const std::string &program, const std::string &argument)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(program.c_str()),
                    argument.empty() ? nullptr : const_cast<char *>(argument.c_str()), nullptr};
    // What the program says (Qt's notes on the session) is not ours to show.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", program.c_str());
        std::exit(1);
    }
    double seconds = -1;
    while (seconds < 0) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(connection),
                                                                               &std::free);
        if (!event) {
            std::fprintf(stderr, "startup_bench: the X connection broke\n");
            std::exit(1);
        }
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY
            && !reinterpret_cast<xcb_map_notify_event_t *>(event.get())->override_redirect)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return seconds;
}

void startup(benchmark::State &state, const std::string &program, const std::string &argument)
{
    for (auto _ : state)
        state.SetIterationTime(untilMapped(program, argument));
}

}  // namespace

int main(int argc, char **argv)
{
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_bench: no X display (set DISPLAY, or run it under xvfb-run)\n");
        return 1;
    }
    // Every top-level window the programs map is reported to us.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    const std::string build = buildFolder();
    const std::string bare = build + "/bench/tarvik_barewindow";
    benchmark::RegisterBenchmark("startup/game", startup, build + "/app/tarvik", std::string())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("startup/bare_qt_window", startup, bare, std::string())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("startup/bare_qt_window_with_text", startup, bare, std::string("--text"))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    xcb_disconnect(connection);
    return 0;
}
