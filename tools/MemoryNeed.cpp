// The need is measured, not derived: peak memory of one build of random points is about 220
// bytes a point (the reading, the repeats' table, the engine's arrays and the build's working
// data), of which 96 are the engine's arrays of one point and two triangles.
#include "tools/MemoryNeed.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The engine's arrays: one vertex and two triangle records a point of room.
constexpr int64_t ArrayBytesPerPoint = 96;
// An engine's working data in a build, by point built.
constexpr int64_t WorkBytesPerPoint = 100;
// The presses read, the table of repeats and the points in input order, by point.
constexpr int64_t InputBytesPerPoint = 48;
// A thread beyond the first: its stack and the address space its own malloc arena reserves.
constexpr int64_t ThreadBytes = 72 * 1024 * 1024;
// The need is reported in these, rounded up.
constexpr int64_t Megabyte = 1024 * 1024;

// The process's address space and data in bytes, from /proc; 0 each where unknown.
void ProcessSize(int64_t& Space, int64_t& Data) {
  Space = Data = 0;
  long long Pages[6] = {};
  if (FILE* Statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(Statm, "%lld %lld %lld %lld %lld %lld", &Pages[0], &Pages[1], &Pages[2],
                    &Pages[3], &Pages[4], &Pages[5]) == 6) {
      Space = Pages[0] * sysconf(_SC_PAGESIZE);
      Data = Pages[5] * sysconf(_SC_PAGESIZE);
    }
    std::fclose(Statm);
  }
}

// What is left under one limit, or INT64_MAX without one.
int64_t LeftUnder(int Resource, int64_t Used) {
  rlimit Limit{};
  if (getrlimit(Resource, &Limit) != 0 || Limit.rlim_cur == RLIM_INFINITY)
    return std::numeric_limits<int64_t>::max();
  return std::max<int64_t>(0, int64_t(Limit.rlim_cur) - Used);
}

} // namespace

int64_t InputMemoryNeed(int64_t Points) {
  return Points * InputBytesPerPoint;
}

int64_t EngineMemoryNeed(int64_t Points, int64_t Room, int64_t Engines) {
  return Engines * (Room * ArrayBytesPerPoint + Points * WorkBytesPerPoint) +
         (Engines - 1) * ThreadBytes;
}

int64_t MemoryHeadroom() {
  int64_t Space = 0, Data = 0;
  ProcessSize(Space, Data);
  return std::min(LeftUnder(RLIMIT_AS, Space), LeftUnder(RLIMIT_DATA, Data));
}

std::string OutOfMemoryMessage(int64_t Points, int64_t Bytes) {
  return "out of memory: " + std::to_string(Points) + " points need about " +
         std::to_string((Bytes + Megabyte - 1) / Megabyte) + " MB";
}
