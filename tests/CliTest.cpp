// The command-line front end: what it prints for good input, how it refuses bad input and bad
// usage, the picture files it writes, and how it answers typed presses.
#include "CliTestSupport.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

const std::string Triangle = "100 100\n300 100\n200 250\n";

struct TGoodCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Input;
  std::string Out;
  std::string Err;
};
void PrintTo(const TGoodCase& C, std::ostream* Out) {
  *Out << C.Name;
}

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
        TGoodCase{"OneBuild", {}, Triangle, "Points: 3  Triangles: 1\n", ""},
        TGoodCase{"CommasBlanksCommentsAndRepeats",
                  {},
                  "# a triangle\n\n100,100\n  300 ,\t100  \n100 100\r\n200, 250",
                  "Points: 3  Triangles: 1\n",
                  ""},
        TGoodCase{"EmptyInput", {}, "", "Points: 0  Triangles: 0\n", ""},
        TGoodCase{"ByteOrderMark",
                  {},
                  "\xEF\xBB\xBF"
                  "1 2\n",
                  "Points: 1  Triangles: 0\n",
                  ""},
        TGoodCase{"ColumnNamesWithACommaOnTheFirstLine",
                  {},
                  "x,y\n" + Triangle,
                  "Points: 3  Triangles: 1\n",
                  ""},
        TGoodCase{"ColumnNamesWithBlanksAfterAByteOrderMark",
                  {},
                  "\xEF\xBB\xBF"
                  " X  Y_px\r\n" +
                      Triangle,
                  "Points: 3  Triangles: 1\n",
                  ""},
        TGoodCase{"CommentsAfterTheNumbers",
                  {},
                  "100 100 # first\n300,100# second\n200 250\t#\n",
                  "Points: 3  Triangles: 1\n",
                  ""},
        TGoodCase{"DashIsStandardInput", {"-"}, Triangle, "Points: 3  Triangles: 1\n", ""},
        TGoodCase{"DoubleDashEndsTheOptions",
                  {"--replay", "--", "-"},
                  "1 2\n",
                  "Points: 1  Triangles: 0\n",
                  ""},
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
        TGoodCase{"EdgeOfTheGuaranteedRange",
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
void PrintTo(const TBadCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class CliRefuses : public testing::TestWithParam<TBadCase> {};

TEST_P(CliRefuses, ABadLineWithItsNumberAndNothingOnStandardOutput) {
  for (const char* Mode : {"", "--replay"}) {
    const TCliResult R = RunCli(
        Mode[0] ? std::vector<std::string>{Mode} : std::vector<std::string>{}, GetParam().Input);
    EXPECT_EQ(R.Status, 2) << Mode;
    EXPECT_EQ(R.Out, "") << Mode;
    EXPECT_EQ(R.Err, "delaunay-cli: " + GetParam().Error + "\n") << Mode;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CliRefuses,
    testing::Values(TBadCase{"OneNumber", "1 2\n3\n",
                             "<stdin>:2: expected two integers 'X Y' or 'X,Y', got '3'"},
                    TBadCase{"ThirdNumber", "1 2 3\n",
                             "<stdin>:1: expected two integers 'X Y' or 'X,Y', got '1 2 3'"},
                    TBadCase{"NotANumber", "\n\nx y\n",
                             "<stdin>:3: expected two integers 'X Y' or 'X,Y', got 'x y'"},
                    TBadCase{"Fraction", "1.5 2\n",
                             "<stdin>:1: number '1.5' is a decimal: presses are whole pixels"},
                    TBadCase{"DecimalSecondNumber", "100 100\n300 100.25 # right\n",
                             "<stdin>:2: number '100.25' is a decimal: presses are whole pixels"},
                    TBadCase{"ColumnNamesAfterTheFirstLine", "1 2\nx,y\n",
                             "<stdin>:2: expected two integers 'X Y' or 'X,Y', got 'x,y'"},
                    TBadCase{"ThreeColumnNames", "x,y,z\n1 2\n",
                             "<stdin>:1: expected two integers 'X Y' or 'X,Y', got 'x,y,z'"},
                    TBadCase{"ANumberBesideAName", "x 2\n",
                             "<stdin>:1: expected two integers 'X Y' or 'X,Y', got 'x 2'"},
                    TBadCase{"TextAfterTheNumbersWithoutAHash", "1 2 three\n",
                             "<stdin>:1: expected two integers 'X Y' or 'X,Y', got '1 2 three'"},
                    TBadCase{"TooLarge", "2147483648 0\n",
                             "<stdin>:1: number '2147483648' is out of the 32-bit range"},
                    TBadCase{"TooSmall", "0 -2147483649\n",
                             "<stdin>:1: number '-2147483649' is out of the 32-bit range"},
                    TBadCase{"BinaryBytes", "1 2\n\x01\xff\n",
                             "<stdin>:2: expected two integers 'X Y' or 'X,Y', got '\\x01\\xff'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Cli, NamesTheFileInErrors) {
  const TScratchFolder Folder;
  const std::string Path = Folder / "presses.txt";
  std::ofstream(Path) << "1 2\n3 4 oops\n";
  const TCliResult R = RunCli({Path}, "");
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "");
  EXPECT_EQ(R.Err,
            "delaunay-cli: " + Path + ":2: expected two integers 'X Y' or 'X,Y', got '3 4 oops'\n");
}

TEST(Cli, ReadsPressesFromAFile) {
  const TScratchFolder Folder;
  const std::string Path = Folder / "triangle.txt";
  std::ofstream(Path) << Triangle;
  const TCliResult R = RunCli({"--triangles", Path}, "ignored");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out.substr(0, 24), "Points: 3  Triangles: 1\n");
}

TEST(Cli, SaysWhyAnInputCannotBeRead) {
  const TScratchFolder Folder;
  const std::string Missing = Folder / "missing.txt";
  const std::string Directory = Folder / "presses";
  std::filesystem::create_directory(Directory);
  for (const auto& [Path, Reason] :
       {std::pair{Missing, "No such file or directory"}, std::pair{Directory, "Is a directory"}}) {
    for (const char* Mode : {"--triangles", "--replay"}) {
      SCOPED_TRACE(Path + " " + Mode);
      const TCliResult R = RunCli({Mode, Path}, "1 2\n");
      EXPECT_EQ(R.Status, 2);
      EXPECT_EQ(R.Out, "");
      EXPECT_EQ(R.Err, "delaunay-cli: cannot read '" + Path + "': " + Reason + "\n");
    }
  }
}

struct TUsageCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Problem;
};
void PrintTo(const TUsageCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class CliRefusesUsage : public testing::TestWithParam<TUsageCase> {};

TEST_P(CliRefusesUsage, WithTheProblemAndNothingOnStandardOutput) {
  const TCliResult R = RunCli(GetParam().Args, "1 2\n");
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "");
  EXPECT_EQ(R.Err.rfind("delaunay-cli: " + GetParam().Problem, 0), 0u) << R.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CliRefusesUsage,
    testing::Values(
        TUsageCase{"UnknownOption", {"--bogus"}, "unknown option '--bogus'"},
        TUsageCase{"UnknownShortOption", {"-x"}, "unknown option '-x'"},
        TUsageCase{"TwoInputFiles", {"a.txt", "b.txt"}, "more than one input file given"},
        TUsageCase{"MissingInputFile",
                   {"/nonexistent/presses.txt"},
                   "cannot read '/nonexistent/presses.txt': No such file or directory"},
        TUsageCase{"SizeWithoutAPicture",
                   {"--size", "800x600"},
                   "option '--size' sizes the picture, and needs '--png'"},
        TUsageCase{
            "FitWithoutAPicture", {"--fit"}, "option '--fit' fits the picture, and needs '--png'"},
        TUsageCase{"PictureAndTrianglesBothOnStandardOutput",
                   {"--png", "-", "--triangles"},
                   "'--png -' and '--triangles' would both write to standard output"},
        TUsageCase{"PictureWithoutAName", {"--png="}, "option '--png' needs a file name"},
        TUsageCase{"PictureFormatWithoutAWriter",
                   {"--png", "picture.xyz"},
                   "cannot write 'picture.xyz': no picture format 'xyz' can be written (formats: "},
        TUsageCase{"PictureInAMissingFolder",
                   {"--png=/nonexistent/dir/p.png"},
                   "cannot write '/nonexistent/dir/p.png': there is no folder '/nonexistent/dir'"},
        TUsageCase{
            "PictureOverAFolder", {"--png", "/tmp"}, "cannot write '/tmp': it is a directory"},
        TUsageCase{"PictureWithoutAValue", {"--png"}, "option '--png' needs a value"},
        TUsageCase{"PictureInAMissingFolderAsTwoArguments",
                   {"--png", "/nonexistent/dir/p.png"},
                   "cannot write '/nonexistent/dir/p.png': there is no folder '/nonexistent/dir'"},
        TUsageCase{"SizeOfZero", {"--png", "p.png", "--size", "0x10"}, "bad size '0x10'"},
        TUsageCase{"SizeWithoutAHeight", {"--png", "p.png", "--size", "20x"}, "bad size '20x'"},
        TUsageCase{"SizeTooLarge", {"--png", "p.png", "--size", "99999x10"}, "bad size '99999x10'"},
        TUsageCase{"BadSizeAfterAnEqualsSign",
                   {"--png", "p.png", "--size=20x"},
                   "bad size '20x': expected WxH, each from 1 to 16384"},
        TUsageCase{"UnknownTriangleFormat",
                   {"--format", "ply"},
                   "unknown format 'ply': expected coords, indices or off"},
        TUsageCase{"TriangleFormatWithoutAValue", {"--format"}, "option '--format' needs a value"},
        TUsageCase{"SvgWithoutAName", {"--svg="}, "option '--svg' needs a file name"},
        TUsageCase{"SvgInAMissingFolder",
                   {"--svg", "/nonexistent/dir/p.svg"},
                   "cannot write '/nonexistent/dir/p.svg': there is no folder '/nonexistent/dir'"},
        TUsageCase{"SvgOverAFolder", {"--svg=/tmp"}, "cannot write '/tmp': it is a directory"},
        TUsageCase{"SvgAndTrianglesBothOnStandardOutput",
                   {"--svg", "-", "--triangles"},
                   "'--svg -' and '--triangles' would both write to standard output"},
        TUsageCase{"SvgAndATriangleFormatBothOnStandardOutput",
                   {"--format=off", "--svg=-"},
                   "'--svg -' and '--format' would both write to standard output"},
        TUsageCase{"PngAndSvgBothOnStandardOutput",
                   {"--png=-", "--svg=-"},
                   "'--png -' and '--svg -' would both write to standard output"},
        TUsageCase{"SizeWithoutEitherPicture",
                   {"--size=8x8", "--format=off"},
                   "option '--size' sizes the picture, and needs '--png' or '--svg'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& Bytes) {
  if (Bytes.size() < 24 || Bytes.compare(1, 3, "PNG") != 0) {
    ADD_FAILURE() << "not a PNG";
    return {0, 0};
  }
  const auto Word = [&Bytes](int At) {
    const auto Byte = [&Bytes](int I) { return uint32_t(uint8_t(Bytes[I])); };
    return Byte(At) << 24 | Byte(At + 1) << 16 | Byte(At + 2) << 8 | Byte(At + 3);
  };
  return {Word(16), Word(20)};
}

TEST(Cli, WritesThePictureOfTheDesignSizeOrTheSizeAsked) {
  const TScratchFolder Folder;
  const std::string Path = Folder / "picture.png";
  for (const auto& [Args, Size] :
       {std::pair{std::vector<std::string>{"--png", Path}, std::pair{696u, 480u}},
        std::pair{std::vector<std::string>{"--png", Path, "--size", "320x200"},
                  std::pair{320u, 200u}},
        std::pair{std::vector<std::string>{"--png=" + Path, "--size=64x48"},
                  std::pair{64u, 48u}}}) {
    std::remove(Path.c_str());
    const TCliResult R = RunCli(Args, Triangle);
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out, "Points: 3  Triangles: 1\n");
    EXPECT_EQ(PngSize(FileBytes(Path)), Size);
  }
}

TEST(Cli, WritesTheFormatTheFileNameAsksFor) {
  const TScratchFolder Folder;
  for (const auto& [Name, Magic] :
       {std::pair{"picture.jpg", std::string("\xFF\xD8\xFF")},
        std::pair{"picture.JPEG", std::string("\xFF\xD8\xFF")},
        std::pair{"picture.bmp", std::string("BM")}, std::pair{"picture.ppm", std::string("P6")},
        std::pair{"picture", std::string("\x89PNG")}}) {
    SCOPED_TRACE(Name);
    const TCliResult R = RunCli({"--png", Folder / Name}, Triangle);
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Err, "");
    EXPECT_EQ(FileBytes(Folder / Name).substr(0, Magic.size()), Magic);
  }
}

TEST(Cli, WritesThePictureToStandardOutputInPlaceOfTheCaptions) {
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"--png", "-"}, {"--png", "-", "--replay"}}) {
    SCOPED_TRACE(Args.back());
    const TCliResult R = RunCli(Args, Triangle);
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(PngSize(R.Out), std::pair(696u, 480u));
    EXPECT_EQ(R.Err, "");
  }
}

// The opening of the SVG picture of the design size.
const std::string SvgOpening = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"696\" "
                               "height=\"480\" viewBox=\"0 0 696 480\">\n";

TEST(Cli, WritesTheSvgPictureToStandardOutputInPlaceOfTheCaptions) {
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"--svg", "-"}, {"--svg=-", "--replay"}, {"--svg=-", "--quiet"}}) {
    SCOPED_TRACE(Args.back());
    const TCliResult R = RunCli(Args, Triangle);
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out.rfind(SvgOpening, 0), 0u) << R.Out;
    EXPECT_EQ(R.Out.substr(R.Out.size() - 7), "</svg>\n");
    EXPECT_EQ(R.Err, "");
  }
}

// Both pictures of one run, and the captions after them.
TEST(Cli, WritesBothPicturesOfOneBuild) {
  const TScratchFolder Folder;
  const TCliResult R =
      RunCli({"--png", Folder / "picture.png", "--svg", Folder / "picture.svg"}, Triangle);
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "Points: 3  Triangles: 1\n");
  EXPECT_EQ(PngSize(FileBytes(Folder / "picture.png")), std::pair(696u, 480u));
  EXPECT_EQ(FileBytes(Folder / "picture.svg").rfind(SvgOpening, 0), 0u);
}

// A picture that fails while it is written is reported, and nothing follows on standard output.
TEST(Cli, ReportsAPictureThatCannotBeWrittenWhole) {
  std::ifstream Full("/dev/full");
  if (!Full)
    GTEST_SKIP() << "no /dev/full";
  for (const char* Option : {"--png", "--svg"}) {
    SCOPED_TRACE(Option);
    const TCliResult R = RunCli({Option, "/dev/full", "--triangles"}, Triangle);
    EXPECT_EQ(R.Status, 2);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err.rfind("delaunay-cli: cannot write '/dev/full': ", 0), 0u) << R.Err;
  }
}

// A finished picture is renamed over its target only when that is a plain file: a pipe (or a
// device such as /dev/null) stays what it is.
// Each kind of picture file, and whether some bytes are a whole picture of the design size.
struct TPictureKind {
  const char* Option;
  const char* Name;
  bool (*IsWhole)(const std::string& Bytes);
};
const TPictureKind PictureKinds[] = {
    {"--png", "picture.png",
     [](const std::string& Bytes) { return PngSize(Bytes) == std::pair(696u, 480u); }},
    {"--svg", "picture.svg", [](const std::string& Bytes) {
       return Bytes.rfind(SvgOpening, 0) == 0 && Bytes.size() > 7 &&
              Bytes.compare(Bytes.size() - 7, 7, "</svg>\n") == 0;
     }}};

TEST(Cli, WritesIntoAPipeWithoutReplacingIt) {
  for (const TPictureKind& Kind : PictureKinds) {
    SCOPED_TRACE(Kind.Option);
    const TScratchFolder Folder;
    const std::string Pipe = Folder / Kind.Name;
    ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
    std::string Received;
    std::thread Reader([&] { Received = FileBytes(Pipe); });
    const TCliResult R = RunCli({Kind.Option, Pipe}, Triangle);
    Reader.join();
    EXPECT_EQ(R.Status, 0);
    EXPECT_TRUE(Kind.IsWhole(Received));
    struct stat Status {};
    ASSERT_EQ(stat(Pipe.c_str(), &Status), 0);
    EXPECT_TRUE(S_ISFIFO(Status.st_mode));
  }
}

TEST(Cli, ReplacesAnExistingPictureWhole) {
  for (const TPictureKind& Kind : PictureKinds) {
    SCOPED_TRACE(Kind.Option);
    const TScratchFolder Folder;
    const std::string Path = Folder / Kind.Name;
    std::ofstream(Path) << "an older file, longer than nothing";
    const TCliResult R = RunCli({Kind.Option, Path}, Triangle);
    EXPECT_EQ(R.Status, 0);
    EXPECT_TRUE(Kind.IsWhole(FileBytes(Path)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder / ""),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
  }
}

// A new picture gets the permissions of any new file; a replaced one keeps its own.
TEST(Cli, SvgPictureKeepsTheModeOfTheFileItReplaces) {
  const TScratchFolder Folder;
  const std::string Path = Folder / "picture.svg";
  const mode_t Mask = umask(022);
  EXPECT_EQ(RunCli({"--svg", Path}, Triangle).Status, 0);
  struct stat Status {};
  ASSERT_EQ(stat(Path.c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 0777, 0644u);
  ASSERT_EQ(chmod(Path.c_str(), 0640), 0);
  EXPECT_EQ(RunCli({"--svg", Path}, Triangle).Status, 0);
  ASSERT_EQ(stat(Path.c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 0777, 0640u);
  umask(Mask);
}

// The fitted picture of large coordinates is, pixel for pixel, the plain picture of the same
// presses scaled down by hand: a wide box fills the width and is centred in the height.
TEST(Cli, FitScalesTheBoundingBoxOntoThePicture) {
  const TScratchFolder Folder;
  const std::string Fitted = Folder / "fitted.png", Plain = Folder / "plain.png";
  const TCliResult Large = RunCli({"--png", Fitted, "--size", "201x201", "--fit"},
                                  "0 0\n100000000 0\n50000000 50000000\n100000000 50000000\n");
  const TCliResult Small =
      RunCli({"--png", Plain, "--size", "201x201"}, "0 50\n200 50\n100 150\n200 150\n");
  EXPECT_EQ(Large.Status, 0);
  EXPECT_EQ(Large.Out, Small.Out);
  EXPECT_EQ(Small.Out, "Points: 4  Triangles: 2\n");
  EXPECT_EQ(FileBytes(Fitted), FileBytes(Plain));
}

TEST(Cli, HelpPrintsTheUsageModesAndExitStatus) {
  for (const char* Flag : {"--help", "-h"}) {
    SCOPED_TRACE(Flag);
    // --size without --png would be refused, but help is asked for.
    const TCliResult R = RunCli({Flag, "--size", "1x1"}, "");
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out.rfind("Usage: delaunay-cli", 0), 0u);
    for (const char* Part : {"--replay", "--fit", "--format=FORMAT", "--svg=FILE", "--quiet",
                             "What each mode reproduces:", "Exit status:"})
      EXPECT_NE(R.Out.find(Part), std::string::npos) << Part;
  }
}

TEST(Cli, VersionIsTheProjectVersion) {
  for (const char* Flag : {"--version", "-V"}) {
    const TCliResult R = RunCli({Flag}, "");
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out, "delaunay-cli (Delaunay demonstration) " DELAUNAY_VERSION "\n") << Flag;
  }
}

// Standard input that hands out one line at a time and notes what had been written to Out by
// the time each line was asked for, as a person typing at a terminal sees it.
class TTypedLines : public std::streambuf {
public:
  TTypedLines(std::vector<std::string> Lines, const std::ostringstream& Out)
      : Lines(std::move(Lines)), Out(Out) {}
  std::vector<std::string> OutBeforeLine;

protected:
  int_type underflow() override {
    if (Next == Lines.size())
      return traits_type::eof();
    OutBeforeLine.push_back(Out.str());
    Current = Lines[Next++];
    setg(Current.data(), Current.data(), Current.data() + Current.size());
    return traits_type::to_int_type(Current[0]);
  }

private:
  std::vector<std::string> Lines;
  const std::ostringstream& Out;
  size_t Next = 0;
  std::string Current;
};

TEST(Cli, AnswersEachTypedPressBeforeTheNextLineAndStopsAtABadOne) {
  std::ostringstream Out, Err;
  TTypedLines Typed({"100 100\n", "300 100\n", "200 250\n", "oops\n", "1 1\n"}, Out);
  std::istream In(&Typed);
  const int Status = RunDelaunayCli({"--replay"}, TCliStreams{In, Out, Err, true}, PictureFiles());
  const std::string One = "Points: 1  Triangles: 0\n", Two = "Points: 2  Triangles: 0\n",
                    Three = "Points: 3  Triangles: 1\n";
  EXPECT_EQ(Typed.OutBeforeLine, (std::vector<std::string>{"", One, One + Two, One + Two + Three}));
  EXPECT_EQ(Status, 2);
  EXPECT_EQ(Out.str(), One + Two + Three);
  EXPECT_EQ(Err.str(),
            "delaunay-cli: <stdin>:4: expected two integers 'X Y' or 'X,Y', got 'oops'\n");
}

TEST(Cli, ReadsAllOfATerminalsInputFirstForASingleBuild) {
  const TCliResult R = RunCli({}, Triangle + "oops\n", true);
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "");
}

} // namespace
