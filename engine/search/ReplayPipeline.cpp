// The ring between the search and the slot replay's thread.
#include "engine/search/ReplayPipeline.h"

namespace {

// How long a side waits for the other with the processor's pause before it yields the core at
// each turn: far longer than the search takes for a point.
constexpr int SpinsBeforeYielding = 1 << 12;

void PauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

} // namespace

TReplayPipeline::TReplayPipeline(TSlotReplay& AReplay, bool OnItsOwnThread, uint64_t RingSize)
    : Replay(AReplay), Capacity(RingSize), Mask(RingSize - 1) {
  if (!OnItsOwnThread)
    return;
  Ring.resize(size_t(Capacity));
  Message.reserve(256); // on this thread, as the replay's own scratch is (SlotReplay.cpp)
  Worker = std::thread([this] { Run(); });
}

TReplayPipeline::~TReplayPipeline() {
  if (!Worker.joinable())
    return;
  {
    std::lock_guard<std::mutex> Guard(Lock);
    Stopping.store(true, std::memory_order_relaxed);
  }
  Wake.notify_one();
  Worker.join();
}

void TReplayPipeline::Post(int32_t I, const std::vector<TRemoval>& Removed, int32_t IdBound) {
  const int32_t Count = int32_t(Removed.size());
  const uint64_t Length = uint64_t(Count) + 1;
  Behind = true;
  if (!Worker.joinable() || Length > Capacity) {
    Drain();
    Behind = true;
    Replay.Replay(I, Removed.data(), Count, IdBound);
    return;
  }
  // The replay's progress is read again only when what was read last leaves no room: each
  // read of it waits for its cache line to come over from the replay's core.
  if (Posted + Length - SeenReplayed > Capacity)
    SpinUntil([&] {
      SeenReplayed = Replayed.load(std::memory_order_acquire);
      return Posted + Length - SeenReplayed <= Capacity;
    });
  Ring[size_t(Posted & Mask)] = {I, {Count, IdBound, 0}};
  for (int32_t K = 0; K < Count; ++K)
    Ring[size_t((Posted + 1 + uint64_t(K)) & Mask)] = Removed[size_t(K)];
  Posted += Length;
  Written.store(Posted, std::memory_order_release);
  if (Idle.load(std::memory_order_relaxed)) {
    {
      std::lock_guard<std::mutex> Guard(Lock);
      Idle.store(false, std::memory_order_relaxed);
    }
    Wake.notify_one();
  }
}

void TReplayPipeline::Drain() {
  if (!Behind)
    return;
  if (Worker.joinable()) {
    SpinUntil([&] { return Replayed.load(std::memory_order_acquire) == Posted; });
    std::lock_guard<std::mutex> Guard(Lock);
    Idle.store(true, std::memory_order_relaxed);
  }
  Replay.HandBack();
  Behind = false;
}

template <class F> void TReplayPipeline::SpinUntil(F Done) {
  for (int Spins = 0; !Done(); ++Spins) {
    if (Failed.load(std::memory_order_acquire))
      std::rethrow_exception(Failure);
    if (Spins < SpinsBeforeYielding)
      PauseBriefly();
    else
      std::this_thread::yield();
  }
}

bool TReplayPipeline::AwaitPost(uint64_t Read) {
  for (int Spins = 0;; ++Spins) {
    if (Written.load(std::memory_order_acquire) != Read)
      return true;
    if (Stopping.load(std::memory_order_relaxed))
      return false;
    if (Idle.load(std::memory_order_relaxed)) {
      std::unique_lock<std::mutex> Guard(Lock);
      Wake.wait(Guard, [&] {
        return !Idle.load(std::memory_order_relaxed) || Stopping.load(std::memory_order_relaxed);
      });
    } else if (Spins < SpinsBeforeYielding) {
      PauseBriefly();
    } else {
      std::this_thread::yield();
    }
  }
}

void TReplayPipeline::Run() {
  uint64_t Read = 0;
  try {
    while (AwaitPost(Read)) {
      const TRemoval Header = Ring[size_t(Read & Mask)];
      const int32_t Count = Header.Made[0];
      Message.resize(size_t(Count));
      for (int32_t K = 0; K < Count; ++K)
        Message[size_t(K)] = Ring[size_t((Read + 1 + uint64_t(K)) & Mask)];
      Replay.Replay(Header.Id, Message.data(), Count, Header.Made[1]);
      Read += uint64_t(Count) + 1;
      Replayed.store(Read, std::memory_order_release);
    }
  } catch (...) {
    Failure = std::current_exception();
    Failed.store(true, std::memory_order_release);
  }
}
