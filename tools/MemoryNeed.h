// How much memory a run needs for its points, and whether the process may take it: so that a
// run that cannot fit says so before it starts its build, and one that runs out meanwhile says
// so in one line.
#pragma once

#include <cstdint>
#include <string>

// Bytes the presses of Points points take once read.
int64_t InputMemoryNeed(int64_t Points);
// Bytes the builds of Points distinct points take at their peak, each on an engine with room for
// Room points, with Engines of them at work at once (a replay builds side by side, each engine
// but the first on a thread of its own).
int64_t EngineMemoryNeed(int64_t Points, int64_t Room, int64_t Engines);

// Bytes the process may still take under its limits (address space and data); INT64_MAX when
// it has none.
int64_t MemoryHeadroom();

// The message for Points that need Bytes: "out of memory: N points need about X MB".
std::string OutOfMemoryMessage(int64_t Points, int64_t Bytes);
