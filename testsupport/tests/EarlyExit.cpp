// early_exit STATUS [--gtest_filter=NAME]: ends at once with STATUS, printing nothing, or only
// the line GoogleTest prints when it starts NAME. Stands for a test program that dies early.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const int status = argc > 1 ? atoi(argv[1]) : 0;
  for (int i = 2; i < argc; ++i)
    if (strncmp(argv[i], "--gtest_filter=", 15) == 0) printf("[ RUN      ] %s\n", argv[i] + 15);
  fflush(stdout);
  return status;
}
