// The command-line front end: what it prints for good input, and how it refuses bad input.
#include "tools/DelaunayCli.h"
#include "tools/PictureFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

struct TCliResult {
  int Status;
  std::string Out;
  std::string Err;
};

TCliResult RunCli(const std::vector<std::string>& Args, const std::string& Input) {
  std::istringstream In(Input);
  std::ostringstream Out, Err;
  const int Status = RunDelaunayCli(Args, In, Out, Err, WritePictureFile);
  return {Status, Out.str(), Err.str()};
}

struct TGoodCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Input;
  std::string Out;
  std::string Err;
};
void PrintTo(const TGoodCase& C, std::ostream* Out) { *Out << C.Name; }

class CliPrints : public testing::TestWithParam<TGoodCase> {};

TEST_P(CliPrints, TheCaptionAndTriangles) {
  const TCliResult R = RunCli(GetParam().Args, GetParam().Input);
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, GetParam().Out);
  EXPECT_EQ(R.Err, GetParam().Err);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CliPrints,
    testing::Values(
        TGoodCase{"OneBuild", {}, "100 100\n300 100\n200 250\n", "Points: 3  Triangles: 1\n", ""},
        TGoodCase{"CommasBlanksCommentsAndRepeats",
                  {},
                  "# a triangle\n\n100,100\n  300 ,\t100  \n100 100\r\n200, 250",
                  "Points: 3  Triangles: 1\n",
                  ""},
        TGoodCase{"EmptyInput", {}, "", "Points: 0  Triangles: 0\n", ""},
        TGoodCase{"ByteOrderMark", {}, "\xEF\xBB\xBF" "1 2\n", "Points: 1  Triangles: 0\n", ""},
        TGoodCase{"ReplayPrintsAfterEveryPress",
                  {"--replay"},
                  "0 2\n0 5\n5 5\n3 2\n2 5\n4 6\n",
                  "Points: 1  Triangles: 0\nPoints: 2  Triangles: 0\nPoints: 3  Triangles: 1\n"
                  "Points: 4  Triangles: 2\nPoints: 5  Triangles: 3\nPoints: 6  Triangles: 5\n",
                  ""},
        TGoodCase{"TrianglesInListOrder",
                  {"--triangles"},
                  "19 20\n21 20\n17 26\n23 26\n",
                  "Points: 4  Triangles: 2\n21 20 19 20 23 26\n19 20 17 26 23 26\n",
                  ""},
        TGoodCase{"FlatTriangleMessageGoesToStandardError",
                  {"--replay"},
                  "0 -1\n1 -1\n0 0\n",
                  "Points: 1  Triangles: 0\nPoints: 2  Triangles: 0\nPoints: 3  Triangles: 1\n",
                  "INCIRCUM - F - Points are coincident !!\n"},
        TGoodCase{"ExtremeCoordinatesAreReadWithoutWarning",
                  {},
                  "-2147483648 2147483647\n+5 -0\n",
                  "Points: 2  Triangles: 0\n",
                  ""},
        // The corners lie on one circle; the centre, inside it, joins all four.
        TGoodCase{"CornersOfTheWholeRangeAndTheCentre",
                  {"--triangles"},
                  "-2147483648 -2147483648\n2147483647 -2147483648\n2147483647 2147483647\n"
                  "-2147483648 2147483647\n0 0\n",
                  "Points: 5  Triangles: 4\n"
                  "2147483647 -2147483648 0 0 2147483647 2147483647\n"
                  "0 0 -2147483648 2147483647 2147483647 2147483647\n"
                  "-2147483648 -2147483648 -2147483648 2147483647 0 0\n"
                  "-2147483648 -2147483648 0 0 2147483647 -2147483648\n",
                  ""},
        TGoodCase{"TriangleAtPlusMinusTwoToThe29",
                  {"--triangles"},
                  "-536870912 536870912\n536870912 -536870912\n536870912 536870912\n",
                  "Points: 3  Triangles: 1\n"
                  "-536870912 536870912 536870912 536870912 536870912 -536870912\n",
                  ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TBadCase {
  const char* Name;
  std::string Input;
  std::string Error;
};
void PrintTo(const TBadCase& C, std::ostream* Out) { *Out << C.Name; }

class CliRefuses : public testing::TestWithParam<TBadCase> {};

TEST_P(CliRefuses, ABadLineWithItsNumberAndNothingOnStandardOutput) {
  for (const char* Mode : {"", "--replay"}) {
    const TCliResult R = RunCli(Mode[0] ? std::vector<std::string>{Mode} : std::vector<std::string>{},
                                GetParam().Input);
    EXPECT_EQ(R.Status, 2) << Mode;
    EXPECT_EQ(R.Out, "") << Mode;
    EXPECT_EQ(R.Err, "delaunay-cli: " + GetParam().Error + "\n") << Mode;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CliRefuses,
    testing::Values(
        TBadCase{"OneNumber", "1 2\n3\n", "<stdin>:2: expected two integers 'X Y' or 'X,Y', got '3'"},
        TBadCase{"ThirdNumber", "1 2 3\n", "<stdin>:1: expected two integers 'X Y' or 'X,Y', got '1 2 3'"},
        TBadCase{"NotANumber", "\n\nx y\n", "<stdin>:3: expected two integers 'X Y' or 'X,Y', got 'x y'"},
        TBadCase{"Fraction", "1.5 2\n", "<stdin>:1: expected two integers 'X Y' or 'X,Y', got '1.5 2'"},
        TBadCase{"TooLarge", "2147483648 0\n", "<stdin>:1: number '2147483648' is out of the 32-bit range"},
        TBadCase{"TooSmall", "0 -2147483649\n", "<stdin>:1: number '-2147483649' is out of the 32-bit range"},
        TBadCase{"BinaryBytes", "1 2\n\x01\xff\n", "<stdin>:2: expected two integers 'X Y' or 'X,Y', got '\\x01\\xff'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Cli, NamesTheFileInErrors) {
  const std::string Path = testing::TempDir() + "presses.txt";
  std::ofstream(Path) << "1 2\n3 4 oops\n";
  const TCliResult R = RunCli({Path}, "");
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "");
  EXPECT_EQ(R.Err, "delaunay-cli: " + Path + ":2: expected two integers 'X Y' or 'X,Y', got '3 4 oops'\n");
  std::remove(Path.c_str());
}

TEST(Cli, ReadsPressesFromAFile) {
  const std::string Path = testing::TempDir() + "triangle.txt";
  std::ofstream(Path) << "100 100\n300 100\n200 250\n";
  const TCliResult R = RunCli({"--triangles", Path}, "ignored");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out.substr(0, 24), "Points: 3  Triangles: 1\n");
  std::remove(Path.c_str());
}

TEST(Cli, RefusesBadUsage) {
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"--bogus"}, {"a.txt", "b.txt"}, {"/nonexistent/presses.txt"}}) {
    const TCliResult R = RunCli(Args, "");
    EXPECT_EQ(R.Status, 2) << Args[0];
    EXPECT_EQ(R.Out, "") << Args[0];
    EXPECT_NE(R.Err.find("delaunay-cli: "), std::string::npos) << Args[0];
  }
}

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& Path) {
  std::ifstream File(Path, std::ios::binary);
  unsigned char Header[24] = {};
  File.read(reinterpret_cast<char*>(Header), sizeof Header);
  const auto Word = [&Header](int At) {
    return uint32_t(Header[At]) << 24 | uint32_t(Header[At + 1]) << 16 |
           uint32_t(Header[At + 2]) << 8 | Header[At + 3];
  };
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Header + 1), 3), "PNG") << Path;
  return {Word(16), Word(20)};
}

TEST(Cli, WritesThePictureOfTheDesignSizeOrTheSizeAsked) {
  const std::string Path = testing::TempDir() + "picture.png";
  for (const auto& [Args, Size] :
       {std::pair{std::vector<std::string>{"--png", Path}, std::pair{696u, 480u}},
        std::pair{std::vector<std::string>{"--png", Path, "--size", "320x200"},
                  std::pair{320u, 200u}}}) {
    std::remove(Path.c_str());
    const TCliResult R = RunCli(Args, "100 100\n300 100\n200 250\n");
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out, "Points: 3  Triangles: 1\n");
    EXPECT_EQ(PngSize(Path), Size);
  }
  std::remove(Path.c_str());
}

TEST(Cli, RefusesABadPictureRequestWithNothingOnStandardOutput) {
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"--png", "/nonexistent/dir/p.png"},
        {"--png", "p.png", "--size", "0x10"},
        {"--png", "p.png", "--size", "20x"},
        {"--png", "p.png", "--size", "99999x10"},
        {"--png"}}) {
    const TCliResult R = RunCli(Args, "1 2\n");
    EXPECT_EQ(R.Status, 2) << Args.back();
    EXPECT_EQ(R.Out, "") << Args.back();
    EXPECT_NE(R.Err.find("delaunay-cli: "), std::string::npos) << Args.back();
  }
}

TEST(Cli, HelpPrintsTheUsage) {
  const TCliResult R = RunCli({"--help"}, "");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out.rfind("usage: delaunay-cli", 0), 0u);
}

} // namespace
