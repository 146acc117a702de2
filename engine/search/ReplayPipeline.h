// Hands each point's removals to the slot replay: at once, or for a large build through a ring
// to a thread of its own, so that the search goes on with the next point meanwhile. The replay
// takes the points in order and does the same either way; only when it happens differs.
#pragma once

#include "engine/search/SlotReplay.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// On cache lines of its own, as the replay reads it while the search writes what lies around it.
class alignas(64) TReplayPipeline {
public:
  // OnItsOwnThread: where a second core helps (SecondCore.h). RingSize, a power
  // of two, bounds how far the search may run ahead (a post larger than the ring is replayed
  // in line once the ring is drained).
  TReplayPipeline(TSlotReplay& Replay, bool OnItsOwnThread, uint64_t RingSize = 1 << 12);
  ~TReplayPipeline();
  TReplayPipeline(const TReplayPipeline&) = delete;
  TReplayPipeline& operator=(const TReplayPipeline&) = delete;

  // What a point did; what it points to need not outlive the call.
  void Post(const TInsertion& Insertion);
  // Returns once every point posted is replayed, the build's live count handed back: until
  // the next Post, the slots are the caller's to read and change. Rethrows what the replay
  // threw.
  void Drain();

private:
  void Run();
  bool AwaitPost(uint64_t Read);
  template <class F> void SpinUntil(F Done);

  // Each post: a header, its removals and the new triangles' ids (Post), in a ring of Capacity
  // entries. Written counts what the poster has published, Replayed what the replay
  // has done with. What each side writes lies on cache lines of its own.
  TSlotReplay& Replay;
  const uint64_t Capacity, Mask;
  std::vector<TRemoval> Ring;
  // The poster's: how much it wrote, how much it last saw replayed, and whether anything was
  // posted since the last drain.
  alignas(64) uint64_t Posted = 0, SeenReplayed = 0;
  bool Behind = false;
  alignas(64) std::atomic<uint64_t> Written{0};
  alignas(64) std::atomic<uint64_t> Replayed{0};
  // The replay's copy of one post.
  std::vector<TRemoval> Message;
  std::vector<int32_t> MadeIds;
  // Once drained, the replay sleeps until the next post: Idle, under the lock.
  alignas(64) std::atomic<bool> Idle{true}, Stopping{false}, Failed{false};
  std::exception_ptr Failure;
  std::mutex Lock;
  std::condition_variable Wake;
  std::thread Worker;
};
