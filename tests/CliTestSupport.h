// Helpers shared by the command-line tool's tests: running the tool in the test's own process,
// a scratch folder, reading a file whole, and simple press files.
#pragma once

#include "tools/DelaunayCli.h"
#ifdef DELAUNAY_CLI_PICTURES
#include "tools/PictureFile.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

struct TCliResult {
  int Status;
  std::string Out;
  std::string Err;
};

// The tool's picture files where the build has them, over the codec linked in (the program
// loads it as a module); a build without the drawing refuses --png.
inline TPictureFiles ToolPictures() {
#ifdef DELAUNAY_CLI_PICTURES
  return PictureFiles([](std::string&) { return &DrawnPictureCodec(); });
#else
  return {};
#endif
}

inline TCliResult RunCli(const std::vector<std::string>& Args, const std::string& Input,
                         bool InIsStream = false) {
  std::istringstream In(Input);
  std::ostringstream Out, Err;
  const TCliStreams Streams{In, Out, Err, InIsStream};
  const int Status = RunDelaunayCli(Args, Streams, ToolPictures());
  return {Status, Out.str(), Err.str()};
}

// A run of the tool on some input, for tables of cases.
struct TRunCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Input;
};
inline void PrintTo(const TRunCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// A use of the tool it must refuse: its arguments and how its error on standard error begins.
struct TUsageCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Problem;
};
inline void PrintTo(const TUsageCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// The tool refuses the case with exit status 2, its problem and nothing on standard output.
inline void ExpectRefused(const TUsageCase& C) {
  const TCliResult R = RunCli(C.Args, "1 2\n");
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "");
  EXPECT_EQ(R.Err.rfind("delaunay-cli: " + C.Problem, 0), 0u) << R.Err;
}

// A folder of the test's own, removed with everything in it at the end of the test.
class TScratchFolder {
public:
  TScratchFolder() {
    std::string Template = testing::TempDir() + "cli_test.XXXXXX";
    Path = mkdtemp(Template.data());
  }
  ~TScratchFolder() { std::filesystem::remove_all(Path); }
  std::string operator/(const std::string& Name) const { return Path + "/" + Name; }

private:
  std::string Path;
};

inline std::string FileBytes(const std::string& Path) {
  std::ifstream File(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(File), {});
}

// Count presses 'X Y' a line, uniform in [0, Width) x [0, Height) from a fixed seed; a small
// box makes many of them repeats.
inline std::string RandomPresses(int Count, int Width, int Height, unsigned Seed) {
  std::mt19937 Random(Seed);
  std::uniform_int_distribution<int> X(0, Width - 1), Y(0, Height - 1);
  std::string Text;
  for (int I = 0; I < Count; ++I) {
    const int PX = X(Random), PY = Y(Random);
    Text += std::to_string(PX) + ' ' + std::to_string(PY) + '\n';
  }
  return Text;
}
