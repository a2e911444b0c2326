// spawnpair RUNS CMD... [-- CMD...]...: whole-process times of several commands, started in turn
// (first, second, ..., first, ...) so that whatever else the machine does falls on all of them
// alike. Each run is a posix_spawn and a wait, output to /dev/null, timed on the monotonic clock.
// Prints each command's median, its ratio to the first command's median, and the median of the
// ratios of the runs taken side by side (run k of a command over run k of the first).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Milliseconds from spawn to reaped exit, or a negative value when the command failed.
double TimeOnce(const std::vector<char*>& argv, posix_spawn_file_actions_t* actions) {
  const double start = Now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double ms = Now() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: spawnpair RUNS CMD [ARG...] [-- CMD [ARG...]]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<std::vector<char*>> cmds(1);
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      cmds.emplace_back();
    } else {
      cmds.back().push_back(argv[i]);
    }
  }
  for (auto& c : cmds) {
    if (c.empty()) {
      std::fprintf(stderr, "spawnpair: an empty command\n");
      return 2;
    }
    c.push_back(nullptr);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  const int warmup = std::max(10, runs / 20);
  std::vector<std::vector<double>> times(cmds.size());
  for (int r = 0; r < warmup + runs; ++r) {
    for (size_t i = 0; i < cmds.size(); ++i) {
      const double ms = TimeOnce(cmds[i], &actions);
      if (ms < 0) {
        std::fprintf(stderr, "spawnpair: '%s' failed\n", cmds[i][0]);
        return 1;
      }
      if (r >= warmup) times[i].push_back(ms);
    }
  }
  const double base = Median(times[0]);
  std::printf("%d runs each, in turn\n", runs);
  for (size_t i = 0; i < cmds.size(); ++i) {
    std::vector<double> ratios;
    for (int r = 0; r < runs; ++r) ratios.push_back(times[i][r] / times[0][r]);
    std::string line;
    for (char** a = cmds[i].data(); *a; ++a) line += (line.empty() ? "" : " ") + std::string(*a);
    if (line.size() > 60) line = line.substr(0, 57) + "...";
    std::printf("  %7.3f ms  x%.2f (paired x%.2f)  %s\n", Median(times[i]), Median(times[i]) / base,
                Median(ratios), line.c_str());
  }
  posix_spawn_file_actions_destroy(&actions);
  return 0;
}
