// The progress line of long work: nothing for short work or off a terminal, then the line with
// its rate and estimate, redrawn at most a few times a second, out of the way of other output,
// and erased at the end.
#include "tools/Progress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

// A clock the test sets by hand, which counts how often it is read.
struct TFakeClock {
  std::atomic<double> Time{0};
  std::atomic<int> Reads{0};
  TProgress::TClock Reader() {
    return [this] {
      ++Reads;
      return Time.load();
    };
  }
};

std::string Erased(const std::string& Line) {
  return "\r" + std::string(Line.size(), ' ') + "\r";
}

// Two seconds of a replay of four presses, with a message and a caption on the same terminal.
std::string ReplayOfFourPresses(bool Enabled) {
  std::ostringstream Terminal;
  TFakeClock Clock;
  TProgress Progress(Terminal, Enabled, Clock.Reader());
  Progress.StartReplay(4);
  Clock.Time = 0.5;
  Progress.ReplayStep(1); // under a second: nothing yet
  Clock.Time = 1.2;
  Progress.ReplayStep(2);
  Clock.Time = 1.3;
  Progress.ReplayStep(3); // too soon to draw again
  Progress.Hide();        // a caption is about to go to the terminal
  Clock.Time = 1.35;
  Progress.ReplayStep(3); // puts the line back, with the count of the captions
  Progress.Message("a note");
  Clock.Time = 1.6;
  Progress.ReplayStep(4);
  Progress.Finish();
  return Terminal.str();
}

TEST(Progress, ShowsDoneRateAndTimeLeftAndErasesItselfAroundOtherOutput) {
  // After 2 presses in 1.2 s, of cost 1 + 2 (a press costs as many units as its points), 2.5
  // units a second: presses 3 and 4, 7 units, take 2.8 s. The line put back after a caption
  // shows the caption's count, not the one before it, at the rate last measured: 4 units,
  // 1.6 s. Then 2 presses in 0.4 s.
  const std::string First = "replay: 2 of 4 presses, 2 presses/s, about 3 s left";
  const std::string Third = "replay: 3 of 4 presses, 2 presses/s, about 2 s left";
  const std::string Last = "replay: 4 of 4 presses, 5 presses/s, about 0 s left";
  EXPECT_EQ(ReplayOfFourPresses(true), "\r" + First + Erased(First) + "\r" + Third + Erased(Third) +
                                           "a note\n\r" + Third + Erased(Third) + "\r" + Last +
                                           Erased(Last));
}

TEST(Progress, OffATerminalWritesOnlyTheMessages) {
  EXPECT_EQ(ReplayOfFourPresses(false), "a note\n");
}

TEST(Progress, ShortWorkShowsNothing) {
  std::ostringstream Terminal;
  TFakeClock Clock;
  {
    TProgress Progress(Terminal, true, Clock.Reader());
    Progress.StartReplay(10);
    for (int Done = 1; Done <= 10; ++Done) {
      Clock.Time = 0.09 * Done;
      Progress.ReplayStep(Done);
    }
  }
  EXPECT_EQ(Terminal.str(), "");
}

TEST(Progress, ABuildShowsTheTimeItHasTakenUntilItEnds) {
  std::ostringstream Terminal;
  TFakeClock Clock;
  TProgress Progress(Terminal, true, Clock.Reader());
  Progress.StartBuild(7);
  Clock.Time = 5;
  // The timer reads the clock on every tick; three ticks draw the line at least twice.
  const int ReadsAtStart = Clock.Reads;
  for (int Wait = 0; Wait < 1000 && Clock.Reads < ReadsAtStart + 3; ++Wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_GE(Clock.Reads, ReadsAtStart + 3);
  Progress.Finish();
  const std::string Line = "building the triangulation of 7 points: 5 s";
  const std::string Drawn = Terminal.str();
  EXPECT_EQ(Drawn.substr(0, Line.size() + 1), "\r" + Line);
  ASSERT_GE(Drawn.size(), Erased(Line).size());
  EXPECT_EQ(Drawn.substr(Drawn.size() - Erased(Line).size()), Erased(Line));
  // Between the first line and the last erasure, only the same line, erased and drawn again.
  std::string Rest = Drawn.substr(Line.size() + 1, Drawn.size() - 2 * Line.size() - 3);
  while (!Rest.empty()) {
    ASSERT_EQ(Rest.substr(0, Erased(Line).size() + Line.size() + 1), Erased(Line) + "\r" + Line);
    Rest.erase(0, Erased(Line).size() + Line.size() + 1);
  }
}

TEST(Progress, ABuildToldHowFarItIsShowsItsRateAndTimeLeft) {
  std::ostringstream Terminal;
  TFakeClock Clock;
  TProgress Progress(Terminal, true, Clock.Reader());
  Progress.StartBuild(4000);
  Clock.Time = 2;
  Progress.BuildStep(1000);
  // A quarter in after 2 s: 500 points a second, 6 s to go.
  const std::string Line =
      "building the triangulation of 4000 points: 2 s, 1000 in, 500 points/s, about 6 s left";
  // The timer reads the clock on every tick; two ticks draw the line at least once.
  const int ReadsAtStep = Clock.Reads;
  for (int Wait = 0; Wait < 1000 && Clock.Reads < ReadsAtStep + 2; ++Wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_GE(Clock.Reads, ReadsAtStep + 2);
  Progress.Finish();
  EXPECT_NE(Terminal.str().find("\r" + Line), std::string::npos) << Terminal.str();
}

// A replay's later presses cost more, as each rebuilds more points: the time left at the first
// drawing comes from the cost of the presses left, not from the mean time of those done (which
// ran low by about half).
TEST(Progress, EstimatesAReplaysTimeLeftFromTheCostOfThePressesLeft) {
  std::ostringstream Terminal;
  TFakeClock Clock;
  TProgress Progress(Terminal, true, Clock.Reader());
  // Press k takes k tenths of a second: presses 1 to 4 end at 1 s, all 12 at 7.8 s.
  Progress.StartReplay(12);
  for (int K = 1; K <= 4; ++K) {
    Clock.Time = 0.1 * (K * (K + 1) / 2);
    Progress.ReplayStep(K);
  }
  const std::string Line = "replay: 4 of 12 presses, 4 presses/s, about 7 s left";
  EXPECT_EQ(Terminal.str(), "\r" + Line) << "the presses left take 6.8 s";
  Progress.Finish();
}

} // namespace
