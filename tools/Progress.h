// The progress line of long work, on standard error when that is a terminal: how much is done,
// at what rate and how long the rest will take, redrawn a few times a second and erased when the
// work ends, and when a signal ends the run. Work that ends within a second shows nothing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

// Seconds on a steady clock.
double SteadySeconds();

class TProgress {
public:
  using TClock = std::function<double()>;

  // Draws nothing unless Enabled.
  TProgress(std::ostream& Terminal, bool Enabled, TClock Now = SteadySeconds);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  // A replay of Total presses; each press costs about as much as the points built so far.
  void StartReplay(int64_t Total);
  // Done presses of the replay are handled.
  void ReplayStep(int64_t Done);
  // One build of Points points. A timer reports the time it has taken, and how far it is once
  // BuildStep has told.
  void StartBuild(int64_t Points);
  // Done points of the build are in.
  void BuildStep(int64_t Done);
  // Ends the work and erases the line.
  void Finish();

  // Erases the line before something else is written to the terminal; the next step draws it
  // again.
  void Hide();
  // Writes Line (without its newline) to the terminal stream, with the progress line out of its
  // way; the one path for messages while work may be shown.
  void Message(const std::string& Line);

private:
  enum class TWork { None, Replay, Build };

  void Redraw(bool Due);
  // The line for the work so far; Measure takes the rate anew since the last drawing.
  std::string Describe(double Now, bool Measure);
  void Draw(const std::string& Text);
  void Erase();
  void StopTimer();

  std::ostream& Terminal;
  const bool Enabled;
  const TClock Now;
  std::mutex Lock; // the timer thread draws too
  TWork Work = TWork::None;
  int64_t Total = 0;
  int64_t Done = 0;
  double Started = 0;
  // The last drawing: its text, when it was made, and how far the work was then.
  std::string Shown;
  size_t VisibleLength = 0; // of the line now on the terminal; 0 when it shows none
  double DrawnAt = 0;
  int64_t DoneWhenDrawn = 0;
  double Rate = 0;     // of a replay, in presses a second, as last measured
  double CostRate = 0; // the same in units of the replay's cost model

  std::thread Timer;
  std::condition_variable TimerWake;
  bool TimerStop = false;
};
