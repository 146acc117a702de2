// Drawing, timing and estimating of the progress line.
#include "tools/Progress.h"

#include "tools/SignalCleanup.h"

#include <chrono>
#include <cmath>
#include <system_error>

namespace {
// Work shorter than this shows no line at all; the line changes at most this often.
constexpr double ShowAfter = 1.0;
constexpr double RedrawEvery = 0.25;

// Cost of presses 1 .. K of a replay, in units of the first: press k rebuilds k points.
double ReplayCost(int64_t K) {
  return 0.5 * double(K) * double(K + 1);
}

std::string Duration(double Seconds) {
  const int64_t Whole = int64_t(std::lround(Seconds));
  return Whole < 120 ? std::to_string(Whole) + " s" : std::to_string(Whole / 60) + " min";
}
} // namespace

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TProgress::TProgress(std::ostream& ATerminal, bool AEnabled, TClock ANow)
    : Terminal(ATerminal), Enabled(AEnabled), Now(std::move(ANow)) {}

TProgress::~TProgress() {
  Finish();
}

void TProgress::StartReplay(int64_t Presses) {
  std::lock_guard<std::mutex> Guard(Lock);
  Work = TWork::Replay;
  Total = Presses;
  Done = DoneWhenDrawn = 0;
  Started = DrawnAt = Now();
}

void TProgress::ReplayStep(int64_t Handled) {
  std::lock_guard<std::mutex> Guard(Lock);
  Done = Handled;
  Redraw(Now() - DrawnAt >= RedrawEvery);
}

void TProgress::StartBuild(int64_t Points) {
  {
    std::lock_guard<std::mutex> Guard(Lock);
    Work = TWork::Build;
    Total = Points;
    Done = 0;
    Started = DrawnAt = Now();
  }
  if (!Enabled)
    return;
  TimerStop = false;
  // Without memory for the timer's thread the build goes on without a line.
  try {
    Timer = std::thread([this] {
      std::unique_lock<std::mutex> Guard(Lock);
      while (!TimerWake.wait_for(Guard, std::chrono::duration<double>(RedrawEvery),
                                 [this] { return TimerStop; }))
        Redraw(true);
    });
  } catch (const std::system_error&) {
  }
}

void TProgress::BuildStep(int64_t Inserted) {
  std::lock_guard<std::mutex> Guard(Lock);
  Done = Inserted;
}

void TProgress::Finish() {
  StopTimer();
  std::lock_guard<std::mutex> Guard(Lock);
  Erase();
  Work = TWork::None;
  Shown.clear();
}

void TProgress::Hide() {
  std::lock_guard<std::mutex> Guard(Lock);
  Erase();
}

void TProgress::Message(const std::string& Line) {
  std::lock_guard<std::mutex> Guard(Lock);
  const bool WasVisible = VisibleLength > 0;
  Erase();
  Terminal << Line << '\n';
  if (WasVisible)
    Draw(Shown);
  Terminal.flush();
}

void TProgress::StopTimer() {
  if (!Timer.joinable())
    return;
  {
    std::lock_guard<std::mutex> Guard(Lock);
    TimerStop = true;
  }
  TimerWake.notify_one();
  Timer.join();
}

// Draws the line anew when Due, or puts back the last one when it was erased meanwhile.
void TProgress::Redraw(bool Due) {
  const double At = Now();
  if (!Enabled || Work == TWork::None || At - Started < ShowAfter)
    return;
  if (Due) {
    Shown = Describe(At, true);
    DrawnAt = At;
    DoneWhenDrawn = Done;
  } else if (VisibleLength > 0 || Shown.empty()) {
    return;
  } else {
    // Put back after a caption: the count is the captions', the rate the last measured.
    Shown = Describe(At, false);
  }
  Erase();
  Draw(Shown);
}

std::string TProgress::Describe(double At, bool Measure) {
  if (Work == TWork::Build) {
    // Every point costs about the same, so the rate so far tells the time left.
    std::string Text = "building the triangulation of " + std::to_string(Total) +
                       " points: " + Duration(At - Started);
    const double PointRate = double(Done) / (At - Started);
    if (Done > 0 && PointRate > 0)
      Text += ", " + std::to_string(Done) + " in, " +
              std::to_string(int64_t(std::lround(PointRate))) + " points/s, about " +
              Duration(double(Total - Done) / PointRate) + " left";
    return Text;
  }
  std::string Text =
      "replay: " + std::to_string(Done) + " of " + std::to_string(Total) + " presses";
  if (Measure) {
    // The rate of the work itself, by the cost model, over the time since the last drawing
    // (since the start, at the first): a mean of presses would count the early, cheap ones.
    Rate = double(Done - DoneWhenDrawn) / (At - DrawnAt);
    CostRate = (ReplayCost(Done) - ReplayCost(DoneWhenDrawn)) / (At - DrawnAt);
  }
  if (Done > 0 && Rate > 0 && CostRate > 0) {
    const double Left = (ReplayCost(Total) - ReplayCost(Done)) / CostRate;
    Text += ", " + std::to_string(int64_t(std::lround(Rate))) + " presses/s, about " +
            Duration(Left) + " left";
  }
  return Text;
}

void TProgress::Draw(const std::string& Text) {
  Terminal << '\r' << Text << std::flush;
  VisibleLength = Text.size();
  ProgressShownOnSignal(VisibleLength);
}

void TProgress::Erase() {
  if (VisibleLength == 0)
    return;
  Terminal << '\r' << std::string(VisibleLength, ' ') << '\r' << std::flush;
  VisibleLength = 0;
  ProgressShownOnSignal(0);
}
