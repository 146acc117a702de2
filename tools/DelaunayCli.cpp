// The run of the command-line front end: the input is opened and, unless typed presses are
// answered one by one, read and checked whole before any build, so that a bad line leaves
// standard output empty; results are then written as soon as each is known.
#include "tools/DelaunayCli.h"

#include "engine/Caption.h"
#include "tools/CliOptions.h"
#include "tools/LinkedPresses.h"
#include "tools/OutputFile.h"
#include "tools/PressReader.h"
#include "tools/Progress.h"
#include "tools/ReplayBuilds.h"
#include "tools/SvgPicture.h"
#include "tools/TriangleFormats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 2;
const std::string Program = "delaunay-cli: ";

// An engine with room for every distinct press of the input; with the count unknown, the room
// the window keeps.
std::unique_ptr<TTriangulation> EngineFor(size_t DistinctPresses) {
  const int64_t Points = int64_t(DistinctPresses);
  return std::make_unique<TTriangulation>(
      int32_t(std::max<int64_t>(VertexCapacity, Points + 3)),
      int32_t(std::max<int64_t>(TriangleCapacity, 2 * Points + 1)));
}

// Repeated presses are recognised by their pixel, in constant time: an open-addressing table
// of pixel keys, kept at most half full.
class TPixelSet {
public:
  // True when the pixel of Press was not in the set before.
  bool Insert(const TPress& Press) {
    if (2 * (Count + 1) > Slots.size())
      Grow(2 * (Count + 1));
    const uint64_t Key = KeyOf(Press);
    size_t At = SlotOf(Key);
    for (; Slots[At] != Empty; At = (At + 1) & (Slots.size() - 1))
      if (Slots[At] == Key)
        return false;
    Slots[At] = Key;
    ++Count;
    return true;
  }
  void Reserve(size_t Keys) { Grow(2 * Keys); }
  void Clear() {
    std::fill(Slots.begin(), Slots.end(), Empty);
    Count = 0;
  }
  size_t Size() const { return Count; }

private:
  // Keys are the pixel's two coordinates shifted by 2^31, so that no key is all ones.
  static constexpr uint64_t Empty = ~uint64_t(0);
  static uint64_t KeyOf(const TPress& P) {
    return uint64_t(uint32_t(P.X) ^ 0x80000000u) << 32 | (uint32_t(P.Y) ^ 0x80000000u);
  }
  size_t SlotOf(uint64_t Key) const {
    return size_t((Key * 0x9E3779B97F4A7C15ull) >> 32) & (Slots.size() - 1);
  }
  void Grow(size_t AtLeast) {
    size_t Size = 16;
    while (Size < AtLeast)
      Size *= 2;
    if (Size <= Slots.size())
      return;
    std::vector<uint64_t> Old(Size, Empty);
    Old.swap(Slots);
    for (uint64_t Key : Old)
      if (Key != Empty) {
        size_t At = SlotOf(Key);
        while (Slots[At] != Empty)
          At = (At + 1) & (Slots.size() - 1);
        Slots[At] = Key;
      }
  }

  std::vector<uint64_t> Slots;
  size_t Count = 0;
};

// One run of the tool: its options, its streams and the engine that holds the presses.
class TCliRun {
public:
  TCliRun(const TCliOptions& Options, const TCliStreams& Streams)
      : Options(Options), Streams(Streams), Progress(Streams.Err, Streams.ErrIsTerminal) {}

  // Answers each press as it is read: for presses typed on a terminal.
  bool ReplayAsRead(std::istream& Source, const std::string& SourceName);
  // Reads and checks every press first, then adds them, rebuilding as asked.
  bool ReadThenRun(std::istream& Source, const std::string& SourceName);
  // Adds Presses, rebuilding as asked.
  void RunPresses(const std::vector<TPress>& Presses);
  // The outputs that follow the last build: the picture, then the text.
  bool WriteResults(const TPictureFiles& Pictures);

private:
  void UseEngine(std::unique_ptr<TTriangulation> Built);
  void Add(const TPress& Press);
  void PrintCaption(const std::string& Caption);
  bool WritePng(const TPictureFiles& Pictures);
  bool WriteSvg();
  bool CaptionsToOut() const { return !Options.Quiet && Options.Png != "-" && Options.Svg != "-"; }
  TPictureRequest PictureTo(const std::string& Path) const {
    return {Path, Options.Width, Options.Height, Options.Fit};
  }

  const TCliOptions& Options;
  const TCliStreams& Streams;
  TProgress Progress;
  TPixelSet Seen;
  std::unique_ptr<TTriangulation> Engine;
  std::vector<TPress> InputOrder; // the engine's points as they were first pressed
};

void TCliRun::UseEngine(std::unique_ptr<TTriangulation> Built) {
  Engine = std::move(Built);
  // The flat-triangle message becomes one line on the error stream.
  Engine->OnFlatTriangle = [this](const std::string& Text) { Progress.Message(Text); };
}

void TCliRun::Add(const TPress& Press) {
  if (!Seen.Insert(Press))
    return;
  const int32_t Before = Engine->VertexCount();
  Engine->AddDistinctVertex(Press.X, Press.Y);
  if (Engine->VertexCount() > Before)
    InputOrder.push_back(Press);
}

void TCliRun::PrintCaption(const std::string& Caption) {
  if (!CaptionsToOut())
    return;
  if (Streams.OutIsTerminal)
    Progress.Hide();
  Streams.Out << Caption << '\n' << std::flush;
}

bool TCliRun::ReplayAsRead(std::istream& Source, const std::string& SourceName) {
  UseEngine(EngineFor(0));
  TPressReader Reader(Source, SourceName);
  TPress Press{};
  std::string Error;
  TPressReader::TResult Got;
  while ((Got = Reader.Next(Press, Error)) == TPressReader::TResult::Press) {
    Add(Press);
    Engine->Rebuild();
    PrintCaption(CountsCaption(*Engine));
  }
  if (Got == TPressReader::TResult::Failed)
    Progress.Message(Program + Error);
  return Got == TPressReader::TResult::End;
}

bool TCliRun::ReadThenRun(std::istream& Source, const std::string& SourceName) {
  std::vector<TPress> Presses;
  std::string Error;
  if (!ReadPresses(Source, SourceName, Presses, Error)) {
    Progress.Message(Program + Error);
    return false;
  }
  RunPresses(Presses);
  return true;
}

void TCliRun::RunPresses(const std::vector<TPress>& Presses) {
  // The engine is sized to the distinct presses before the first is added.
  Seen.Reserve(Presses.size());
  for (const TPress& Press : Presses)
    Seen.Insert(Press);
  UseEngine(EngineFor(Seen.Size()));
  Seen.Clear();

  if (!Options.Replay) {
    for (const TPress& Press : Presses)
      Add(Press);
    Progress.StartBuild(Engine->VertexCount());
    Engine->OnBuildProgress = [this](int32_t Done, int32_t) { Progress.BuildStep(Done); };
    Engine->Rebuild();
    Engine->OnBuildProgress = nullptr;
    Progress.Finish();
    return;
  }
  // The builds share the cores; their captions and messages come out in press order.
  Progress.StartReplay(int64_t(Presses.size()));
  TReplayBuilds Builds(*Engine, std::thread::hardware_concurrency());
  int64_t Done = 0;
  Builds.Run(
      *Engine, Presses.size(), [&](size_t K) { Add(Presses[K]); },
      [&](const TReplayedBuild& Build) {
        for (const std::string& Text : Build.Messages)
          Progress.Message(Text);
        PrintCaption(CountsCaption(Build.Points, Build.Triangles));
        Progress.ReplayStep(++Done);
      });
  Progress.Finish();
}

bool TCliRun::WritePng(const TPictureFiles& Pictures) {
  std::string Problem;
  if (Pictures.Write(*Engine, PictureTo(Options.Png), Streams.Out, Problem))
    return true;
  Progress.Message(Program + "cannot write '" + Options.Png + "': " + Problem);
  return false;
}

bool TCliRun::WriteSvg() {
  const auto Write = [this](std::ostream& Out) {
    WriteSvgPicture(*Engine, PictureTo(Options.Svg), Out);
  };
  std::string Problem;
  if (Options.Svg != "-" && WriteFileWhole(Options.Svg, Write, Problem))
    return true;
  if (Options.Svg == "-") {
    Write(Streams.Out);
    if (Streams.Out.flush())
      return true;
    Problem = "the stream cannot be written";
  }
  Progress.Message(Program + "cannot write '" + Options.Svg + "': " + Problem);
  return false;
}

bool TCliRun::WriteResults(const TPictureFiles& Pictures) {
  // The pictures come before the text of a single build, so that a picture that cannot be
  // written leaves standard output empty.
  if (!Options.Png.empty() && !WritePng(Pictures))
    return false;
  if (!Options.Svg.empty() && !WriteSvg())
    return false;
  if (!Options.Replay)
    PrintCaption(CountsCaption(*Engine));
  if (Options.PrintTriangles())
    WriteTriangles(*Engine, InputOrder, Options.Format, Streams.Out);
  return true;
}

// Says why a picture cannot go to Path, when it cannot; nothing needs checking for none or for
// standard output.
bool CheckPictureFile(const std::string& Path,
                      const std::function<bool(const std::string&, std::string&)>& CanWrite,
                      std::ostream& Err) {
  std::string Problem;
  if (Path.empty() || Path == "-" || CanWrite(Path, Problem))
    return true;
  Err << Program << "cannot write '" << Path << "': " << Problem << '\n';
  return false;
}

// Refuses pictures that cannot be written before any work is done.
bool CheckPictures(const TCliOptions& Options, const TPictureFiles& Pictures, std::ostream& Err) {
  if (!Options.Png.empty() && !Pictures.Write) {
    Err << Program << "this build cannot write PNG pictures\n";
    return false;
  }
  return CheckPictureFile(Options.Png, Pictures.CanWrite, Err) &&
         CheckPictureFile(Options.Svg, CanWriteFile, Err);
}

} // namespace

int RunDelaunayCli(const std::vector<std::string>& Args, const TCliStreams& Streams,
                   const TPictureFiles& Pictures) {
  TCliOptions Options;
  if (const std::string Problem = ParseCliOptions(Args, Options); !Problem.empty()) {
    Streams.Err << Program << Problem << "\nTry 'delaunay-cli --help' for more information.\n";
    return ExitFailure;
  }
  if (Options.Help || Options.Version) {
    Streams.Out << (Options.Help ? CliHelp() : CliVersion());
    return ExitSuccess;
  }
  if (!CheckPictures(Options, Pictures, Streams.Err))
    return ExitFailure;

  if (!Options.Link.empty()) {
    std::vector<TPress> Presses;
    std::string Error;
    if (!ReadLinkedPresses(Options.Link, Streams.In, Presses, Error)) {
      Streams.Err << Program << Error << '\n';
      return ExitFailure;
    }
    TCliRun Run(Options, Streams);
    Run.RunPresses(Presses);
    return Run.WriteResults(Pictures) ? ExitSuccess : ExitFailure;
  }

  const bool FromStandardInput = Options.File == "-";
  const std::string SourceName = FromStandardInput ? "<stdin>" : Options.File;
  std::ifstream File;
  if (!FromStandardInput) {
    errno = 0;
    File.open(Options.File, std::ios::binary);
    if (!File) {
      Streams.Err << Program << "cannot read '" << Options.File << "': " << std::strerror(errno)
                  << '\n';
      return ExitFailure;
    }
  }
  std::istream& Source = FromStandardInput ? Streams.In : File;

  TCliRun Run(Options, Streams);
  const bool Read = Options.Replay && FromStandardInput && Streams.InIsTerminal
                        ? Run.ReplayAsRead(Source, SourceName)
                        : Run.ReadThenRun(Source, SourceName);
  return Read && Run.WriteResults(Pictures) ? ExitSuccess : ExitFailure;
}
