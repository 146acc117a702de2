// The command-line front end's text modes: what it prints for good input, how it refuses bad
// input and bad usage, and how it answers typed presses. The picture files are tested in
// CliPictureTest.cpp.
#include "CliTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

const std::string Triangle = "100 100\n300 100\n200 250\n";

// A run that must end with status 0. Args are the command line, Input is the text on standard
// input, and Out and Err are compared whole. A successful run may still have text in Err, as the
// flat triangle's message shows. Name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct TGoodCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Input;
  std::string Out;
  std::string Err;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TGoodCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const TGoodCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class CliPrints : public testing::TestWithParam<TGoodCase> {};

// Both streams are compared exactly, so an unexpected warning on standard error fails a case even
// when its caption is right.
TEST_P(CliPrints, TheCaptionAndTriangles) {
  const TCliResult R = RunCli(GetParam().Args, GetParam().Input);
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, GetParam().Out);
  EXPECT_EQ(R.Err, GetParam().Err);
}

// The long lines are padded to exactly 65536 bytes before their newline: "100 100" is 7 bytes plus
// 65529 blanks, and "300 100 #" is 9 bytes plus 65527 dashes. Keep the subtraction in step with
// the text if either is edited. The byte order mark is a literal of its own because a hex escape
// takes in every hex digit after it, so "\xBF" followed directly by "1 2" would swallow the 1. In
// the case with repeats, four lines hold numbers but the second 100 100 adds no point, and the
// last line counts without a newline.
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
        // The input is taken in blocks of the longest line's length: these lines cross one.
        TGoodCase{"LinesOfTheLongestLengthAcrossTheReadBlocks",
                  {},
                  "100 100" + std::string(65536 - 7, ' ') + "\n300 100 #" +
                      std::string(65536 - 9, '-') + "\n200 250\n",
                  "Points: 3  Triangles: 1\n",
                  ""},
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
        TGoodCase{"UniquePrefixesOfLongOptions",
                  {"--rep", "--tri", "--form=coords"},
                  "0 0\n10 0\n0 10\n",
                  "Points: 1  Triangles: 0\nPoints: 2  Triangles: 0\nPoints: 3  Triangles: 1\n"
                  "0 0 0 10 10 0\n",
                  ""},
        TGoodCase{"BundledShortOptions",
                  {"-qV"},
                  "",
                  "delaunay-cli (Delaunay demonstration) " DELAUNAY_VERSION "\n",
                  ""},
        TGoodCase{
            "LargestSize",
            {"--svg=-", "--size=16384x1", "-q"},
            "",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "width=\"16384\" height=\"1\" viewBox=\"0 0 16384 1\">\n<rect width=\"16384\" "
            "height=\"1\" fill=\"#c0c0c0\"/>\n<g transform=\"translate(.5 .5)\" fill=\"#008080\" "
            "stroke=\"#000000\" stroke-width=\"1\" stroke-linejoin=\"round\">\n</g>\n</svg>\n",
            ""},
        // The highest pixel's key is the one an empty slot of the set of pixels has.
        TGoodCase{"RepeatsOfTheHighestPixelAreRefused",
                  {"--triangles"},
                  "2147483647 2147483647\n0 0\n2147483647 2147483647\n2147483647 0\n"
                  "2147483647 2147483647\n",
                  "Points: 3  Triangles: 1\n2147483647 0 0 0 2147483647 2147483647\n",
                  ""},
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

// An input that must be refused. Error holds only the middle of the message: the test adds the
// "delaunay-cli: " in front and the newline behind, so each entry starts with the source's name
// and the line number.
struct TBadCase {
  const char* Name;
  std::string Input;
  std::string Error;
};
// An overload of its own, since GoogleTest looks the printer up by the parameter's type.
void PrintTo(const TBadCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class CliRefuses : public testing::TestWithParam<TBadCase> {};

// Several of these inputs have good lines before the bad one, yet no caption may appear even with
// --replay. This differs from typed input, where the answers given before the bad line stay on
// standard output.
TEST_P(CliRefuses, ABadLineWithItsNumberAndNothingOnStandardOutput) {
  // The empty string stands for a run without options.
  for (const char* Mode : {"", "--replay"}) {
    // The empty mode has to become an empty argument list. Passing it on as it is would hand the
    // program one argument of zero length, which is a different command line.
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
                    TBadCase{"ALineOneByteLongerThanTheLongest",
                             "1 2\n3 4" + std::string(65536 - 2, ' ') + "\n5 6\n",
                             "<stdin>:2: line longer than 65536 bytes"},
                    TBadCase{"BinaryBytes", "1 2\n\x01\xff\n",
                             "<stdin>:2: expected two integers 'X Y' or 'X,Y', got '\\x01\\xff'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With a file argument the message starts with the path as it was given, where input from a pipe
// is called <stdin>.
TEST(Cli, NamesTheFileInErrors) {
  const TScratchFolder Folder;
  const std::string Path = Folder / "presses.txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program opens it.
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
  // The text on standard input holds no presses, so the three points counted below can only have
  // come from the file.
  const TCliResult R = RunCli({"--triangles", Path}, "ignored");
  EXPECT_EQ(R.Status, 0);
  // The caption line is 24 bytes with its newline. Only that much is compared, as --triangles
  // lists the corners after it.
  EXPECT_EQ(R.Out.substr(0, 24), "Points: 3  Triangles: 1\n");
}

// A missing file and a directory fail at different moments: on POSIX systems a directory can be
// opened for reading, and only the read reports an error. Both must end in the same form of
// message, with the system's own reason.
TEST(Cli, SaysWhyAnInputCannotBeRead) {
  const TScratchFolder Folder;
  const std::string Missing = Folder / "missing.txt";
  const std::string Directory = Folder / "presses";
  std::filesystem::create_directory(Directory);
  for (const auto& [Path, Reason] :
       {std::pair{Missing, "No such file or directory"}, std::pair{Directory, "Is a directory"}}) {
    for (const char* Mode : {"--triangles", "--replay"}) {
      SCOPED_TRACE(Path + " " + Mode);
      // Standard input holds a valid press, so falling back to it after the failure would show up
      // as a caption and a zero status.
      const TCliResult R = RunCli({Mode, Path}, "1 2\n");
      EXPECT_EQ(R.Status, 2);
      EXPECT_EQ(R.Out, "");
      EXPECT_EQ(R.Err, "delaunay-cli: cannot read '" + Path + "': " + Reason + "\n");
    }
  }
}

// A suite apart from CliRefusesPicture, which takes the same kind of case, so that each can be
// listed and run by its own name.
class CliRefusesUsage : public testing::TestWithParam<TUsageCase> {};

TEST_P(CliRefusesUsage, WithTheProblemAndNothingOnStandardOutput) {
  ExpectRefused(GetParam());
}

// The size limits are 1 and 16384, so 0x10 and 99999x10 fall outside, while 16384x1 is accepted in
// CliPrints. "--f" begins both --format and --fit and is refused, whereas "--form" there fits only
// one. In "-qx" the q is known, so the message names just '-x'. In the escaped name the newline
// becomes \x0a and the b after it is the name's own letter. Names such as p.png are relative, so a
// case that stopped being refused would write into the working directory.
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
        TUsageCase{"PictureWithoutAValue", {"--png"}, "option '--png' needs a value"},
        TUsageCase{"SizeOfZero", {"--png", "p.png", "--size", "0x10"}, "bad size '0x10'"},
        TUsageCase{"SizeWithoutAHeight", {"--png", "p.png", "--size", "20x"}, "bad size '20x'"},
        TUsageCase{"SizeTooLarge", {"--png", "p.png", "--size", "99999x10"}, "bad size '99999x10'"},
        TUsageCase{"BadSizeAfterAnEqualsSign",
                   {"--png", "p.png", "--size=20x"},
                   "bad size '20x': expected WxH, each from 1 to 16384"},
        TUsageCase{"UnknownTriangleFormat",
                   {"--format", "ply"},
                   "unknown format 'ply': expected coords, indices, off or ele"},
        TUsageCase{"TriangleFormatWithoutAValue", {"--format"}, "option '--format' needs a value"},
        TUsageCase{"SvgWithoutAName", {"--svg="}, "option '--svg' needs a file name"},
        TUsageCase{"SvgInAMissingFolder",
                   {"--svg", "/nonexistent/dir/p.svg"},
                   "cannot write '/nonexistent/dir/p.svg': there is no folder '/nonexistent/dir'"},
        TUsageCase{"SvgAndTrianglesBothOnStandardOutput",
                   {"--svg", "-", "--triangles"},
                   "'--svg -' and '--triangles' would both write to standard output"},
        TUsageCase{"SvgAndATriangleFormatBothOnStandardOutput",
                   {"--format=off", "--svg=-"},
                   "'--svg -' and '--format' would both write to standard output"},
        TUsageCase{"PngAndSvgBothOnStandardOutput",
                   {"--png=-", "--svg=-"},
                   "'--png -' and '--svg -' would both write to standard output"},
        TUsageCase{"SvgNameWithoutTheSuffix",
                   {"--svg", "victim.txt"},
                   "option '--svg' takes a file name ending in '.svg' or '-', not 'victim.txt'"},
        TUsageCase{"AmbiguousPrefix", {"--f"}, "option '--f' is ambiguous: --format, --fit"},
        TUsageCase{"UnknownOptionInABundle", {"-qx"}, "unknown option '-x'"},
        TUsageCase{"ValueForAFlag", {"--rep=1"}, "option '--replay' takes no value"},
        TUsageCase{"SizeWithALeadingBlank", {"--svg=-", "--size", " 5x5"}, "bad size ' 5x5'"},
        TUsageCase{"SizeWithSigns", {"--svg=-", "--size", "+5x+5"}, "bad size '+5x+5'"},
        TUsageCase{"SizeWithABlankInside", {"--svg=-", "--size", "5x 5"}, "bad size '5x 5'"},
        TUsageCase{"SizeWithATrailingBlank", {"--svg=-", "--size", "5x5 "}, "bad size '5x5 '"},
        TUsageCase{"CaptionsAndQuiet",
                   {"--captions", "-q"},
                   "options '--captions' and '--quiet' ask for opposite things"},
        TUsageCase{"CaptionsAndAPictureOnStandardOutput",
                   {"--captions", "--svg=-"},
                   "'--svg -' and '--captions' would both write to standard output"},
        TUsageCase{"NodeWithoutEle",
                   {"--format=off", "--node=p.node"},
                   "option '--node' writes the points of '--format ele', and needs it"},
        TUsageCase{"NodeOnStandardOutput",
                   {"--format=ele", "--node=-"},
                   "'--node -' and '--format' would both write to standard output"},
        TUsageCase{
            "NamesEscapedInMessages",
            {"--svg", "/nonexistent/a\nb\x1b.svg"},
            "cannot write '/nonexistent/a\\x0ab\\x1b.svg': there is no folder '/nonexistent'"},
        TUsageCase{"SizeWithoutEitherPicture",
                   {"--size=8x8", "--format=off"},
                   "option '--size' sizes the picture, and needs '--png' or '--svg'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The long and the short spelling must both print the help and end with status 0, even beside
// options that would be refused on their own.
TEST(Cli, HelpPrintsTheUsageModesAndExitStatus) {
  for (const char* Flag : {"--help", "-h"}) {
    SCOPED_TRACE(Flag);
    // --size without --png would be refused, but help is asked for.
    const TCliResult R = RunCli({Flag, "--size", "1x1"}, "");
    EXPECT_EQ(R.Status, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text opens with the usage line.
    EXPECT_EQ(R.Out.rfind("Usage: delaunay-cli", 0), 0u);
    // These parts are looked for anywhere in the text, so the help may be reordered or reworded
    // around them.
    for (const char* Part : {"--replay", "--fit", "--format=FORMAT", "--svg=FILE", "--quiet",
                             "What each mode reproduces:", "Exit status:"})
      EXPECT_NE(R.Out.find(Part), std::string::npos) << Part;
  }
}

// DELAUNAY_VERSION is joined to its neighbours as adjacent string literals, so it must expand to a
// quoted string.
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
  // The lines are taken over, but the output stream is kept by reference and must outlive this
  // buffer. Each line has to bring its own newline and must not be empty, because underflow()
  // hands back its first character as the one now available.
  TTypedLines(std::vector<std::string> ALines, const std::ostringstream& AOut)
      : Lines(std::move(ALines)), Out(AOut) {}
  std::vector<std::string> OutBeforeLine;

protected:
  // The stream calls this only when the current line is used up. The output is noted before the
  // next line is handed over, so a caption that came late would be absent from the entry. At the
  // end of the lines nothing is noted, so asking for more adds no entry.
  int_type underflow() override {
    if (Next == Lines.size())
      return traits_type::eof();
    OutBeforeLine.push_back(Out.str());
    Current = Lines[Next++];
    setg(Current.data(), Current.data(), Current.data() + Current.size());
    // The conversion keeps a byte such as 0xFF from being taken for the end of input.
    return traits_type::to_int_type(Current[0]);
  }

private:
  std::vector<std::string> Lines;
  const std::ostringstream& Out;
  // Index of the next line to hand out; once it equals the number of lines, the input is at its
  // end.
  size_t Next = 0;
  // The read pointers point into this string, so it must be a member and stay unchanged until the
  // next underflow() replaces it and sets them again.
  std::string Current;
};

// The replay has to alternate between reading one line and writing its caption. Reading ahead or
// holding captions back would change the notes taken by TTypedLines.
TEST(Cli, AnswersEachTypedPressBeforeTheNextLineAndStopsAtABadOne) {
  std::ostringstream Out, Err;
  TTypedLines Typed({"100 100\n", "300 100\n", "200 250\n", "oops\n", "1 1\n"}, Out);
  std::istream In(&Typed);
  // The true after the three streams has the input treated as typed at a terminal. With piped
  // input, a bad line would leave standard output empty.
  const int Status = RunDelaunayCli({"--replay"}, TCliStreams{In, Out, Err, true}, ToolPictures());
  const std::string One = "Points: 1  Triangles: 0\n", Two = "Points: 2  Triangles: 0\n",
                    Three = "Points: 3  Triangles: 1\n";
  // Five lines are on offer but only four entries are expected: nothing before the first, then one
  // more caption each time. The fourth line is the bad one, so "1 1" is never asked for.
  EXPECT_EQ(Typed.OutBeforeLine, (std::vector<std::string>{"", One, One + Two, One + Two + Three}));
  EXPECT_EQ(Status, 2);
  // The answers already given stand, although the run ends with status 2.
  EXPECT_EQ(Out.str(), One + Two + Three);
  EXPECT_EQ(Err.str(),
            "delaunay-cli: <stdin>:4: expected two integers 'X Y' or 'X,Y', got 'oops'\n");
}

// No output may replace the input or another output: the same file by any name, a link
// included, is refused before any work.
TEST(Cli, RefusesAnOutputThatIsTheInputOrAnotherOutput) {
  const TScratchFolder Folder;
  // Both names end in .svg because --svg refuses other endings, and that refusal would hide the
  // one tested here.
  const std::string Input = Folder / "presses.svg", Link = Folder / "link.svg";
  std::ofstream(Input) << Triangle;
  // The link has another name but leads to the input, so comparing the paths as text would not be
  // enough to refuse it.
  ASSERT_EQ(symlink(Input.c_str(), Link.c_str()), 0);
  // The first three cases set an output against the input, by its own name and through the link.
  // The last sets two outputs against each other while neither file exists yet. In the expected
  // texts the / that joins folder and name binds tighter than the +.
  for (const auto& [Args, Problem] :
       {std::pair{std::vector<std::string>{"--svg", Input, Input},
                  "cannot write '" + Input + "': it is the input file"},
        std::pair{std::vector<std::string>{"--svg", Link, Input},
                  "cannot write '" + Link + "': it is the input file"},
        std::pair{std::vector<std::string>{"--format=ele", "--node", Link, Input},
                  "cannot write '" + Link + "': it is the input file"},
        std::pair{std::vector<std::string>{"--svg", Folder / "a.svg", "--format=ele", "--node",
                                           Folder / "a.svg", Input},
                  "'--svg " + Folder / "a.svg" + "' and '--node " + Folder / "a.svg" +
                      "' name the same file"}}) {
    SCOPED_TRACE(Problem);
    const TCliResult R = RunCli(Args, "");
    EXPECT_EQ(R.Status, 2);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, "delaunay-cli: " + Problem + "\n");
    // The input must still hold its bytes and a.svg must not have appeared, which shows that the
    // refusal came before any output was opened for writing.
    EXPECT_EQ(FileBytes(Input), Triangle);
    EXPECT_FALSE(std::filesystem::exists(Folder / "a.svg"));
  }
}

// Standard output that fails is reported with the reason its closing gives, once, and a
// replay stops at the first failed caption.
class TFailingOutput : public std::streambuf {
public:
  // No put area is ever set up, so the first character written goes straight to overflow() and is
  // counted there. After that failure the stream is marked bad and its later insertions no longer
  // reach the buffer.
  size_t Writes = 0;

protected:
  // Returning the end-of-file value is how a stream buffer reports that a character could not be
  // written.
  int_type overflow(int_type) override {
    ++Writes;
    return traits_type::eof();
  }
};

// The four argument lists cover the separate ways of writing text: captions one by one, a single
// caption, a triangle list and the help. Each must notice the failure and end with status 2, the
// help included.
TEST(Cli, SaysWhyStandardOutputFailedAndStopsAtTheFirstFailure) {
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"--replay"}, {}, {"--format=off"}, {"--help"}}) {
    SCOPED_TRACE(Args.empty() ? "one build" : Args[0]);
    // Made anew for each argument list, since a run uses up its input and a failed output stream
    // stays failed.
    std::istringstream In(RandomPresses(200, 50, 50, 3));
    TFailingOutput Failing;
    std::ostream Out(&Failing);
    std::ostringstream Err;
    TCliStreams Streams{In, Out, Err};
    // A stream buffer has no means of saying why it failed, so the reason comes from this
    // function's result, an errno value. ENOSPC is the one the system words as "No space left on
    // device".
    Streams.CloseOut = [] { return ENOSPC; };
    EXPECT_EQ(RunDelaunayCli(Args, Streams, ToolPictures()), 2);
    EXPECT_EQ(Err.str(), "delaunay-cli: cannot write standard output: No space left on device\n");
    // One failed attempt is all that is allowed: clearing the error and trying the next caption
    // would raise the count.
    EXPECT_EQ(Failing.Writes, 1u);
  }
}

// The same kind of typed input without --replay. There is a single caption for the whole input, so
// nothing can be printed until the last line is read, and the bad fourth line leaves standard
// output empty despite three good presses.
TEST(Cli, ReadsAllOfATerminalsInputFirstForASingleBuild) {
  const TCliResult R = RunCli({}, Triangle + "oops\n", true);
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "");
}

} // namespace
