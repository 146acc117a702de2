// The command-line front end: replays presses from a file or standard input through the engine
// and prints the caption text, and on request the triangles and the picture.
#pragma once

#include "engine/Triangulation.h"
#include "tools/OutputFile.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// A picture the tool is asked for: where it goes ("-": standard output), the outer size of the
// window it is drawn for, and whether the points are scaled to fill it.
struct TPictureRequest {
  std::string Path;
  int32_t Width;
  int32_t Height;
  bool Fit;
};

// The picture files, which need the drawing; the program supplies them, the text outputs need
// neither. Each returns false with Error set when it cannot do what it is asked.
struct TPictureFiles {
  // Whether a picture can be written to Path (a format with a writer, a folder to write to;
  // "-": standard output), asked before any work whenever a picture is asked for.
  std::function<bool(const std::string& Path, std::string& Error)> CanWrite;
  // Writes the picture of Engine's last build; Out is standard output.
  std::function<bool(const TTriangulation& Engine, const TPictureRequest& Request,
                     std::ostream& Out, std::string& Error)>
      Write;
};

// The tool's standard streams and what the program knows of them. Presses from a stream (a
// terminal, a pipe, a FIFO) are answered as they arrive with --replay; a regular file is read
// and checked whole first. Long work shows a progress line on a terminal's standard error.
struct TCliStreams {
  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
  bool InIsStream = false;
  bool OutIsTerminal = false;
  bool ErrIsTerminal = false;
  TFileId InFile{}; // standard input's file, which no output may replace
  // Flushes and closes Out; returns 0, or the system's reason (errno) for the first write,
  // flush or close of Out that failed. Without it, Out's state tells only that it failed.
  std::function<int()> CloseOut{};
};

// Runs the tool with Args (without the program name); returns the exit status: 0 on success,
// 2 on bad usage, unreadable or bad input (nothing is then written to Out, but the answers
// before a bad line of presses from a stream), an output that cannot be written (each one is
// checked to its close) or memory running out. Without Pictures, --png is refused (SVG
// pictures need none).
int RunDelaunayCli(const std::vector<std::string>& Args, const TCliStreams& Streams,
                   const TPictureFiles& Pictures = {});
