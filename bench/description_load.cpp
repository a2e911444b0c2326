// description_load FILE...: loads each file as the description of a package without pictures, the
// way the program reads its skin, and prints the processor time the load took (the machine may be
// shared: wall time would measure the neighbours) and the process's peak memory.
// tools/bench-descriptions.sh runs it on hostile descriptions of 1 MB.
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "SkinData.h"

namespace {

double CpuMilliseconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: description_load FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::vector<std::uint8_t> package = {3, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0};  // version 3, no pictures
    package.insert(package.end(), std::istreambuf_iterator<char>(in), {});
    const double start = CpuMilliseconds();
    const char* outcome = "loaded";
    {
      skin::TSkinData data;
      try {
        data.LoadFromPackage(package);
      } catch (const skin::SkinError&) {
        outcome = "refused";
      }
    }
    const double took = CpuMilliseconds() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-28s %8zu bytes  %-8s %7.1f ms CPU  peak %6ld KB\n", argv[i], package.size() - 11,
                outcome, took, usage.ru_maxrss);
  }
  return 0;
}
