// The ring between the search and the slot replay's thread.
#include "engine/search/ReplayPipeline.h"

#include <algorithm>
#include <system_error>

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
  // On this thread, as the replay's own scratch is (SlotReplay.cpp).
  Message.reserve(256);
  MadeIds.reserve(1024);
  try {
    Worker = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the replay runs in line.
  }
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

void TReplayPipeline::Post(const TInsertion& Insertion) {
  // In the ring: a header (the point, the counts of removals and of new triangles, the id
  // bound), the removals, then the new triangles' ids four to an entry.
  const uint64_t MadeUnits = (uint64_t(Insertion.MadeCount) + 3) / 4;
  const uint64_t Length = 1 + uint64_t(Insertion.Count) + MadeUnits;
  Behind = true;
  if (!Worker.joinable() || Length > Capacity) {
    Drain();
    Behind = true;
    Replay.Replay(Insertion);
    return;
  }
  // The replay's progress is read again only when what was read last leaves no room: each
  // read of it waits for its cache line to come over from the replay's core.
  if (Posted + Length - SeenReplayed > Capacity)
    SpinUntil([&] {
      SeenReplayed = Replayed.load(std::memory_order_acquire);
      return Posted + Length - SeenReplayed <= Capacity;
    });
  uint64_t At = Posted;
  const auto Put = [this, &At](const TRemoval& Unit) { Ring[size_t(At++ & Mask)] = Unit; };
  Put({Insertion.Point, {Insertion.Count, Insertion.MadeCount, Insertion.IdBound}});
  for (int32_t K = 0; K < Insertion.Count; ++K)
    Put(Insertion.Removed[K]);
  const auto MadeOr0 = [&Insertion](int32_t E) {
    return E <= Insertion.MadeCount ? Insertion.Made[E] : 0;
  };
  for (int32_t E = 1; E <= Insertion.MadeCount; E += 4)
    Put({MadeOr0(E), {MadeOr0(E + 1), MadeOr0(E + 2), MadeOr0(E + 3)}});
  Posted = At;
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
      const auto Take = [this, &Read] { return Ring[size_t(Read++ & Mask)]; };
      const TRemoval Header = Take();
      const int32_t Count = Header.Entry[0], MadeCount = Header.Entry[1];
      Message.resize(size_t(Count));
      for (TRemoval& Removal : Message)
        Removal = Take();
      MadeIds.resize(size_t(MadeCount) + 4);
      MadeIds[0] = 0;
      for (int32_t E = 1; E <= MadeCount; E += 4) {
        const TRemoval Unit = Take();
        std::copy(Unit.Entry, Unit.Entry + 3, &MadeIds[size_t(E) + 1]);
        MadeIds[size_t(E)] = Unit.Id;
      }
      Replay.Replay({Header.Id, Message.data(), Count, MadeIds.data(), MadeCount, Header.Entry[2]});
      Replayed.store(Read, std::memory_order_release);
    }
  } catch (...) {
    Failure = std::current_exception();
    Failed.store(true, std::memory_order_release);
  }
}
