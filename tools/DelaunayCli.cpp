// The run of the command-line front end: the outputs are checked and the input opened before
// any work; a regular file is read and checked whole before any build, so that a bad line
// leaves standard output empty, while presses from a stream are answered as they arrive with
// --replay; results are written as soon as each is known, and every write is checked, standard
// output's to its close.
#include "tools/DelaunayCli.h"

#include "engine/Caption.h"
#include "tools/CliOptions.h"
#include "tools/Escaped.h"
#include "tools/LinkedPresses.h"
#include "tools/MemoryNeed.h"
#include "tools/OutputChecks.h"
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
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 2;
const std::string Program = "delaunay-cli: ";

// The points an engine has room for: every distinct press of the input, and at least what the
// window keeps (with the count unknown, that).
int64_t RoomFor(int64_t DistinctPresses) {
  return std::max<int64_t>(VertexCapacity, DistinctPresses + 3);
}

// Two triangle slots a vertex slot, as the window's arrays have: beyond the window's size too, a
// build left with a few overlapping triangles by a tie is mended around them, as in the window,
// where it would otherwise run out of room and be built again exactly.
static_assert(TriangleCapacity == 2 * VertexCapacity);
std::unique_ptr<TTriangulation> EngineFor(int64_t DistinctPresses) {
  const int64_t Room = RoomFor(DistinctPresses);
  return std::make_unique<TTriangulation>(int32_t(Room), int32_t(2 * Room));
}

// Repeated presses are recognised by their pixel, in constant time: an open-addressing table
// of pixel keys, kept at most half full.
class TPixelSet {
public:
  // True when the pixel of Press was not in the set before.
  bool Insert(const TPress& Press) {
    const uint64_t Key = KeyOf(Press);
    if (Key == Empty) { // the one pixel whose key marks an empty slot is kept apart
      const bool New = !HoldsEmptyKey;
      HoldsEmptyKey = true;
      Count += New;
      return New;
    }
    if (2 * (Count + 1) > Slots.size())
      Grow(2 * (Count + 1));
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
    HoldsEmptyKey = false;
  }
  // Empties the set and gives its memory back.
  void Release() {
    std::vector<uint64_t>().swap(Slots);
    Count = 0;
    HoldsEmptyKey = false;
  }
  size_t Size() const { return Count; }

private:
  // Keys are the pixel's two coordinates shifted by 2^31; all ones, the key of the highest
  // pixel (2147483647, 2147483647), marks an empty slot, and that pixel is held by a flag.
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
  bool HoldsEmptyKey = false;
};

// One run of the tool: its options, its streams and the engine that holds the presses.
class TCliRun {
public:
  TCliRun(const TCliOptions& AOptions, const TCliStreams& AStreams, const TPictureFiles& APictures)
      : Options(AOptions), Streams(AStreams), Pictures(APictures),
        Progress(AStreams.Err, AStreams.ErrIsTerminal) {}

  // Reads the presses and does what is asked; false when something failed (said on the error
  // stream, but for standard output, whose failure the caller reports). Memory running out is
  // said in one line.
  bool Run(std::istream& Source, const std::string& SourceName, bool FromStream);
  // The same for presses already read, a link's.
  bool RunLinked(std::vector<TPress> Presses);

private:
  template <class F> bool Guarded(F Work);
  // Answers each press as it is read: for presses from a stream.
  bool ReplayAsRead(std::istream& Source, const std::string& SourceName);
  // Reads and checks every press first, then adds them, rebuilding as asked.
  bool ReadThenRun(std::istream& Source, const std::string& SourceName);
  // Adds the presses, rebuilding as asked, then writes the results.
  bool RunPresses(std::vector<TPress> Presses);
  // Adds the presses, each pixel's first alone, and builds once; the presses and the set of
  // pixels seen are given back first, as the build needs neither, so that they add nothing to
  // its peak of memory.
  void BuildOnce(std::vector<TPress>& Presses);
  bool ReplayAll(const std::vector<TPress>& Presses);
  bool ReplayInTurn(const std::vector<TPress>& Presses);
  // The outputs that follow the last build: the pictures and the points file, then the text.
  bool WriteResults();
  // Whether memory for PointCount distinct points, built by EngineCount engines at once, may be
  // taken.
  bool Fits(int64_t PointCount, int64_t EngineCount) const {
    return EngineMemoryNeed(PointCount, RoomFor(PointCount), EngineCount) <= MemoryHeadroom();
  }
  void SayOutOfMemory();

  void UseEngine(std::unique_ptr<TTriangulation> Built);
  void Add(const TPress& Press);
  void AddDistinct(const TPress& Press);
  // Leaves each pixel's first press alone, in order.
  void KeepFirstPresses(std::vector<TPress>& Presses);
  bool PrintCaption(const std::string& Caption);
  bool WritePng();
  bool WriteSvg();
  bool WriteNodeFile();
  bool WriteFile(const std::string& Path, const std::function<bool(std::ostream&)>& Write);
  bool CaptionsToOut() const {
    return !Options.Quiet && Options.Png != "-" && Options.Svg != "-" &&
           (Options.Captions || !Options.ListsForTools());
  }
  TPictureRequest PictureTo(const std::string& Path) const {
    return {Path, Options.Width, Options.Height, Options.Fit};
  }

  const TCliOptions& Options;
  const TCliStreams& Streams;
  const TPictureFiles& Pictures;
  TProgress Progress;
  TPixelSet Seen;
  std::unique_ptr<TTriangulation> Engine;
  std::vector<TPress> InputOrder; // the engine's points as they were first pressed
  int64_t Points = 0;             // the points of the work in hand, for a lack of memory
  int64_t Engines = 1;            // engines at work at once
};

void TCliRun::UseEngine(std::unique_ptr<TTriangulation> Built) {
  Engine = std::move(Built);
  // The flat-triangle message becomes one line on the error stream.
  Engine->OnFlatTriangle = [this](const std::string& Text) { Progress.Message(Text); };
}

void TCliRun::Add(const TPress& Press) {
  if (Seen.Insert(Press))
    AddDistinct(Press);
}

void TCliRun::AddDistinct(const TPress& Press) {
  const int32_t Before = Engine->VertexCount();
  Engine->AddDistinctVertex(Press.X, Press.Y);
  if (Engine->VertexCount() > Before)
    InputOrder.push_back(Press);
}

// False once standard output fails: the run ends there.
bool TCliRun::PrintCaption(const std::string& Caption) {
  if (!CaptionsToOut())
    return true;
  if (Streams.OutIsTerminal)
    Progress.Hide();
  Streams.Out << Caption << '\n' << std::flush;
  return bool(Streams.Out);
}

bool TCliRun::Run(std::istream& Source, const std::string& SourceName, bool FromStream) {
  return Guarded([&] {
    return Options.Replay && FromStream ? ReplayAsRead(Source, SourceName)
                                        : ReadThenRun(Source, SourceName);
  });
}

bool TCliRun::RunLinked(std::vector<TPress> Presses) {
  return Guarded([&] { return RunPresses(std::move(Presses)); });
}

template <class F> bool TCliRun::Guarded(F Work) {
  try {
    return Work();
  } catch (const std::bad_alloc&) {
    SayOutOfMemory();
    return false;
  }
}

void TCliRun::SayOutOfMemory() {
  Progress.Finish();
  Progress.Message(
      Program + OutOfMemoryMessage(Points, InputMemoryNeed(Points) +
                                               EngineMemoryNeed(Points, RoomFor(Points), Engines)));
}

bool TCliRun::ReplayAsRead(std::istream& Source, const std::string& SourceName) {
  UseEngine(EngineFor(0));
  TPressReader Reader(Source, SourceName);
  TPress Press{};
  std::string Error;
  TPressReader::TResult Got;
  while ((Got = Reader.Next(Press, Error)) == TPressReader::TResult::Press) {
    Add(Press);
    Points = Engine->VertexCount();
    Engine->Rebuild();
    if (!PrintCaption(CountsCaption(*Engine)))
      return false;
  }
  if (Got == TPressReader::TResult::Failed) {
    Progress.Message(Program + Error);
    return false;
  }
  return WriteResults();
}

bool TCliRun::ReadThenRun(std::istream& Source, const std::string& SourceName) {
  std::vector<TPress> Presses;
  std::string Error;
  bool Read;
  try {
    Read = ReadPresses(Source, SourceName, Presses, Error);
  } catch (const std::bad_alloc&) {
    Points = int64_t(Presses.size());
    throw;
  }
  if (!Read) {
    Progress.Message(Program + Error);
    return false;
  }
  return RunPresses(std::move(Presses));
}

bool TCliRun::RunPresses(std::vector<TPress> Presses) {
  Points = int64_t(Presses.size());
  // The engine is sized to the distinct presses before the first is added. A replay takes every
  // press in turn; one build only the first of each pixel, found here once.
  Seen.Reserve(Presses.size());
  if (Options.Replay)
    for (const TPress& Press : Presses)
      Seen.Insert(Press);
  else
    KeepFirstPresses(Presses);
  Points = int64_t(Seen.Size());
  if (!Fits(Points, 1)) {
    SayOutOfMemory();
    return false;
  }
  UseEngine(EngineFor(Points));
  if (!Options.Replay) {
    BuildOnce(Presses);
  } else {
    Seen.Clear();
    if (!ReplayAll(Presses))
      return false;
  }
  return WriteResults();
}

void TCliRun::KeepFirstPresses(std::vector<TPress>& Presses) {
  size_t Kept = 0;
  for (const TPress& Press : Presses)
    if (Seen.Insert(Press))
      Presses[Kept++] = Press;
  Presses.resize(Kept);
}

void TCliRun::BuildOnce(std::vector<TPress>& Presses) {
  Seen.Release();
  for (const TPress& Press : Presses)
    AddDistinct(Press);
  std::vector<TPress>().swap(Presses);
  Progress.StartBuild(Engine->VertexCount());
  Engine->OnBuildProgress = [this](int32_t Done, int32_t) { Progress.BuildStep(Done); };
  Engine->Rebuild();
  Engine->OnBuildProgress = nullptr;
  Progress.Finish();
}

// A rebuild after every press, in turn, on the one engine: where memory allows no other.
bool TCliRun::ReplayInTurn(const std::vector<TPress>& Presses) {
  Progress.StartReplay(int64_t(Presses.size()));
  int64_t Done = 0;
  for (const TPress& Press : Presses) {
    Add(Press);
    Engine->Rebuild();
    if (!PrintCaption(CountsCaption(*Engine)))
      return false;
    Progress.ReplayStep(++Done);
  }
  Progress.Finish();
  return true;
}

// The builds share the cores, as many at once as memory allows; their captions and messages
// come out in press order.
bool TCliRun::ReplayAll(const std::vector<TPress>& Presses) {
  unsigned Threads = std::max(1u, std::thread::hardware_concurrency());
  while (Threads > 1 && !Fits(Points, Threads + 1))
    --Threads;
  if (!Fits(Points, Threads + 1))
    return ReplayInTurn(Presses);
  Engines = Threads + 1;
  Progress.StartReplay(int64_t(Presses.size()));
  TReplayBuilds Builds(*Engine, Threads);
  int64_t Done = 0;
  const bool Finished = Builds.Run(
      *Engine, Presses.size(), [&](size_t K) { Add(Presses[K]); },
      [&](const TReplayedBuild& Build) {
        for (const std::string& Text : Build.Messages)
          Progress.Message(Text);
        if (!PrintCaption(CountsCaption(Build.Points, Build.Triangles)))
          return false;
        Progress.ReplayStep(++Done);
        return true;
      });
  Progress.Finish();
  return Finished;
}

bool TCliRun::WriteFile(const std::string& Path, const std::function<bool(std::ostream&)>& Write) {
  std::string Problem;
  if (WriteFileWhole(Path, Write, Problem))
    return true;
  Progress.Message(Program + "cannot write '" + Escaped(Path) + "': " + Problem);
  return false;
}

bool TCliRun::WritePng() {
  std::string Problem;
  if (Pictures.Write(*Engine, PictureTo(Options.Png), Streams.Out, Problem) && Streams.Out)
    return true;
  // A failure of standard output itself is said once the run ends.
  if (Options.Png == "-" && !Streams.Out)
    return false;
  Progress.Message(Program + "cannot write " +
                   (Options.Png == "-" ? "standard output" : "'" + Escaped(Options.Png) + "'") +
                   ": " + Problem);
  return false;
}

bool TCliRun::WriteSvg() {
  const auto Write = [this](std::ostream& Out) {
    WriteSvgPicture(*Engine, PictureTo(Options.Svg), Out);
    return true;
  };
  if (Options.Svg != "-")
    return WriteFile(Options.Svg, Write);
  Write(Streams.Out);
  return bool(Streams.Out.flush());
}

bool TCliRun::WriteNodeFile() {
  return WriteFile(Options.Node, [this](std::ostream& Out) {
    WriteNodes(InputOrder, Out);
    return true;
  });
}

bool TCliRun::WriteResults() {
  // The files come before the text of a single build, so that one that cannot be written
  // leaves standard output empty.
  if (!Options.Png.empty() && !WritePng())
    return false;
  if (!Options.Svg.empty() && !WriteSvg())
    return false;
  if (!Options.Node.empty() && !WriteNodeFile())
    return false;
  if (!Options.Replay && !PrintCaption(CountsCaption(*Engine)))
    return false;
  if (Options.PrintTriangles())
    WriteTriangles(*Engine, InputOrder, Options.Format, Streams.Out);
  return bool(Streams.Out);
}

// Flushes and closes standard output and says why it failed, when it did; the run's status
// otherwise.
int FinishOutput(const TCliStreams& Streams, int Status) {
  Streams.Out.flush();
  const bool Failed = !Streams.Out;
  int Reason = Streams.CloseOut ? Streams.CloseOut() : 0;
  if (!Failed && Reason == 0)
    return Status;
  if (Reason == 0)
    Reason = EIO;
  Streams.Err << Program << "cannot write standard output: " << std::strerror(Reason) << '\n';
  return ExitFailure;
}

// Whether a named input is a stream (a FIFO, a device) rather than a regular file.
bool IsStream(const std::string& Path) {
  struct stat Status {};
  return stat(Path.c_str(), &Status) == 0 && !S_ISREG(Status.st_mode);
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
    return FinishOutput(Streams, ExitSuccess);
  }
  const bool FromLink = !Options.Link.empty();
  const std::string& InputName = FromLink ? Options.Link : Options.File;
  const bool FromStandardInput = InputName == "-";
  const bool InputIsFile = !FromLink || !IsLinkText(Options.Link);
  const TFileId Input = FromStandardInput ? Streams.InFile
                        : InputIsFile     ? FileIdOf(InputName)
                                          : TFileId{};
  if (const std::string Problem = OutputProblem(Options, Pictures, Input, Streams.OutIsTerminal);
      !Problem.empty()) {
    Streams.Err << Program << Problem << '\n';
    return ExitFailure;
  }

  if (FromLink) {
    std::vector<TPress> Presses;
    std::string Error;
    if (!ReadLinkedPresses(Options.Link, Streams.In, Presses, Error)) {
      Streams.Err << Program << Error << '\n';
      return ExitFailure;
    }
    TCliRun Run(Options, Streams, Pictures);
    return FinishOutput(Streams, Run.RunLinked(std::move(Presses)) ? ExitSuccess : ExitFailure);
  }

  const std::string SourceName = FromStandardInput ? "<stdin>" : Options.File;
  std::ifstream File;
  if (!FromStandardInput) {
    errno = 0;
    File.open(Options.File, std::ios::binary);
    if (!File) {
      Streams.Err << Program << "cannot read '" << Escaped(Options.File)
                  << "': " << std::strerror(errno) << '\n';
      return ExitFailure;
    }
  }
  std::istream& Source = FromStandardInput ? Streams.In : File;
  const bool FromStream = FromStandardInput ? Streams.InIsStream : IsStream(Options.File);

  TCliRun Run(Options, Streams, Pictures);
  const bool Done = Run.Run(Source, SourceName, FromStream);
  return FinishOutput(Streams, Done ? ExitSuccess : ExitFailure);
}
