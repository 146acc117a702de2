// The record of a window's presses: a file that gets a line "X Y" for every press the window
// handles, written through to the system at once, so that a crash or a kill loses no press
// that was handled.
#pragma once

#include <cstdint>
#include <string>

class TPressRecord {
public:
  TPressRecord() = default;
  ~TPressRecord();
  TPressRecord(const TPressRecord&) = delete;
  TPressRecord& operator=(const TPressRecord&) = delete;

  // Opens Path to append to, creating it if needed. A file that already holds presses is
  // taken only when Continuing (the window starts with those presses); false with Error.
  bool Open(const std::string& Path, bool Continuing, std::string& Error);
  // Appends the press. When the line cannot be written, the file is cut back to its last
  // whole line, one line on standard error says why, and nothing more is recorded.
  void Append(int32_t X, int32_t Y);

private:
  bool WriteWhole(const std::string& Text);
  void Stop(const std::string& Why);

  std::string Path;
  int File = -1;
  int64_t Size = 0; // the length of the whole lines written so far
  bool EndsInLine = true;
  bool IsRegular = true; // a file that can be cut back, not a device or a pipe
};
