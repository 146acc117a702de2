// The link format of kept presses: worked examples, every press back as it went in, the forms
// of a link that are read, what is refused and why; and delaunay-cli --from-link, which reads
// a link as it reads a press file.
#include "tools/PressLink.h"
#include "CliTestSupport.h"

#include <cstdint>
#include <limits>
#include <random>

namespace {

// Checks the writer and the reader of press links against fixed texts and against each other, then
// the command-line program that takes such links. Lists of presses go through PressLinkFragment
// and back through ReadPressLink, and ExpectSamePresses compares the two ends. The program's tests
// compare its output with a run given the same presses as plain text, or its error with the
// expected start of a message. A link holds only the coordinates, eight bytes a press, so the
// reader has to number the Line fields afresh from 1.
std::vector<TPress> PressesOf(std::initializer_list<std::pair<int32_t, int32_t>> Points) {
  std::vector<TPress> Presses;
  for (const auto& [X, Y] : Points)
    Presses.push_back({X, Y, int32_t(Presses.size() + 1)});
  return Presses;
}

void ExpectSamePresses(const std::vector<TPress>& Got, const std::vector<TPress>& Expected) {
  // An ASSERT leaves only this helper, not the test that called it; it is here so that the loop
  // does not index past the end of the shorter list.
  ASSERT_EQ(Got.size(), Expected.size());
  for (size_t I = 0; I < Got.size(); ++I) {
    SCOPED_TRACE("press " + std::to_string(I + 1));
    EXPECT_EQ(Got[I].X, Expected[I].X);
    EXPECT_EQ(Got[I].Y, Expected[I].Y);
    // Line is checked against the position, not against Expected, so the Line values a caller puts
    // in Expected do not matter.
    EXPECT_EQ(Got[I].Line, int32_t(I + 1));
  }
}

// Links worked out by hand (and by Python's base64.urlsafe_b64encode without its padding):
// each coordinate four little-endian bytes, X before Y.
TEST(PressLink, WritesTheCoordinatesAsLittleEndianBase64Url) {
  constexpr int32_t Min = std::numeric_limits<int32_t>::min();
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  // The second case in full: -1 and Max are seven bytes FF and one 7F. Their first 54 bits give
  // nine '_' (63), the next six, 110111, give '3' (55), and the last four, padded to 111100, give
  // '8' (60). The third case has 16 bytes, which take 22 characters.
  const struct {
    std::vector<TPress> Presses;
    std::string Fragment;
  } Cases[] = {
      {{}, "#v1:"},
      {PressesOf({{1, 2}}), "#v1:AQAAAAIAAAA"},
      {PressesOf({{-1, Max}}), "#v1:_________38"},
      {PressesOf({{Min, 0}, {100, 100}}), "#v1:AAAAgAAAAABkAAAAZAAAAA"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Fragment);
    EXPECT_EQ(PressLinkFragment(C.Presses), C.Fragment);
    std::vector<TPress> Read;
    std::string Error;
    ASSERT_TRUE(ReadPressLink(C.Fragment, Read, Error)) << Error;
    ExpectSamePresses(Read, C.Presses);
  }
}

TEST(PressLink, GivesBackEveryPressAsItWentIn) {
  std::mt19937 Random(25);
  // The whole range of int32_t, so that negative coordinates and high bytes of all kinds go
  // through the link.
  std::uniform_int_distribution<int32_t> Any(std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max());
  // Every count of presses up to a dozen, so that the text ends at every place in a group.
  for (int Count = 0; Count <= 12; ++Count) {
    std::vector<TPress> Presses;
    for (int I = 0; I < Count; ++I)
      Presses.push_back({Any(Random), Any(Random), I + 1});
    const std::string Fragment = PressLinkFragment(Presses);
    SCOPED_TRACE(Fragment);
    // The search starts at 4, past '#v1:', whose '#' and ':' are not in the alphabet. With no
    // presses it starts at the end of the text and finds nothing, as it should.
    EXPECT_EQ(Fragment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_",
                                         4),
              std::string::npos);
    std::vector<TPress> Read;
    std::string Error;
    ASSERT_TRUE(ReadPressLink("http://127.0.0.1:8000/" + Fragment, Read, Error)) << Error;
    ExpectSamePresses(Read, Presses);
  }
}

TEST(PressLink, ReadsAnAddressOrItsFragmentInEveryForm) {
  const std::vector<TPress> Presses = PressesOf({{1, 2}});
  // Count is how many of Presses the link should give. An address with no fragment, or an empty
  // one, is read as no presses and is not an error, unlike a fragment that lacks the mark.
  const struct {
    const char* Link;
    size_t Count;
  } Cases[] = {
      {"http://127.0.0.1:8000/#v1:AQAAAAIAAAA", 1},
      {"#v1:AQAAAAIAAAA", 1},
      {"v1:AQAAAAIAAAA", 1},
      {"  #v1:AQAAAAIAAAA\r\n", 1}, // as saved in a file
      {"http://127.0.0.1:8000/", 0},
      {"http://127.0.0.1:8000/#", 0},
      {"", 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Link);
    std::vector<TPress> Read;
    std::string Error;
    ASSERT_TRUE(ReadPressLink(C.Link, Read, Error)) << Error;
    ExpectSamePresses(
        Read, std::vector<TPress>(Presses.begin(), Presses.begin() + std::ptrdiff_t(C.Count)));
  }
}

TEST(PressLink, RefusesWhatIsNotALinkOfPressesSayingWhy) {
  // Positions in the messages count from 1 after the mark. Thirteen characters are 78 bits, nine
  // bytes and a whole character left over. Eleven are 66 bits, eight bytes and two spare bits,
  // which must be zero: a final 'A' passes and a final 'B' leaves 01. Six characters give four
  // bytes, only half a press.
  const struct {
    const char* Link;
    const char* Problem;
  } Cases[] = {
      {"#v2:AQAAAAIAAAA", "the fragment does not start with 'v1:', the mark of presses"},
      {"http://127.0.0.1:8000/#top", "the fragment does not start with 'v1:'"},
      {"#v1:AQAAAAIAAAA=", "character 12 of the presses, '=', is not base64url"},
      {"#v1:AQAA AIAAAA", "character 5 of the presses, ' ', is not base64url"},
      {"#v1:AQAAAAIAAAAAA", "the presses end in the middle of a byte (13 characters)"},
      {"#v1:AQAAAAIAAAB", "the presses end in the middle of a byte (11 characters)"},
      {"#v1:AQAAAA", "the presses take 4 bytes, which is not a multiple of the 8 bytes"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Link);
    // Starts with a press in it, so that the check for an empty list below shows that a refusal
    // clears what was there.
    std::vector<TPress> Read = PressesOf({{5, 5}});
    std::string Error;
    EXPECT_FALSE(ReadPressLink(C.Link, Read, Error));
    // True only if Error starts with Problem, so a case may give just the beginning of a longer
    // message.
    EXPECT_EQ(Error.rfind(C.Problem, 0), 0u) << Error;
    EXPECT_TRUE(Read.empty());
  }
}

// The second and fourth presses are the same, so a repeated press goes through the link too.
const std::string Presses = "100 100\n300 100\n200 250\n300 100\n100 300\n";

// The link of the presses of a press file's text.
std::string LinkOf(const std::string& Text) {
  std::vector<TPress> Read;
  std::string Error;
  std::istringstream Source(Text);
  // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(ReadPresses(Source, "presses", Read, Error)) << Error;
  return "http://127.0.0.1:8000/" + PressLinkFragment(Read);
}

TEST(CliFromLink, GivesWhatThePressesGiveFromAnAddressAFileOrStandardInput) {
  const TScratchFolder Folder;
  const std::string Link = LinkOf(Presses);
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // program reads it. The newline also checks that space after a link in a file does no harm.
  std::ofstream(Folder / "link.txt") << Link << '\n';
  for (const std::vector<std::string>& Mode :
       {std::vector<std::string>{"--replay"}, {"--triangles"}, {"--replay", "--format=off"}}) {
    // The yardstick: the same mode without the option, with the presses as text on standard input.
    const TCliResult Expected = RunCli(Mode, Presses);
    ASSERT_EQ(Expected.Status, 0);
    for (const std::string& Source : {Link, Folder / "link.txt", std::string("-")}) {
      SCOPED_TRACE(Mode[0] + " from " + Source);
      std::vector<std::string> Args = Mode;
      Args.push_back("--from-link=" + Source);
      // Standard input is empty unless it is the source, so a run that read it by mistake would
      // get no presses and differ from Expected.
      const TCliResult R = RunCli(Args, Source == "-" ? Link : "");
      EXPECT_EQ(R.Status, 0) << R.Err;
      EXPECT_EQ(R.Out, Expected.Out);
      EXPECT_EQ(R.Err, "");
    }
  }
}

TEST(CliFromLink, RefusesABadLinkOrFileWithTheReasonAndNothingOnStandardOutput) {
  const TScratchFolder Folder;
  std::ofstream(Folder / "bad.txt") << "#v1:AQAAAA\n";
  // The messages tell a link given directly ('bad link:') from one read out of a file, which is
  // named. Joining the folder with an empty name gives the folder itself, which exists but cannot
  // be read as a file.
  const struct {
    std::string Link;
    std::string Problem;
  } Cases[] = {
      {"http://127.0.0.1:8000/#v9:AQAAAAIAAAA", "bad link: the fragment does not start with 'v1:'"},
      {Folder / "bad.txt", "bad link in '" + (Folder / "bad.txt") + "': the presses take 4 bytes"},
      {Folder / "absent.txt",
       "cannot read '" + (Folder / "absent.txt") + "': No such file or directory"},
      {Folder / "", "cannot read '" + (Folder / "") + "': Is a directory"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Link);
    // Here the link is an argument of its own; the test above joins it to the option with '='.
    // Both spellings have to work.
    const TCliResult R = RunCli({"--replay", "--from-link", C.Link}, "");
    EXPECT_EQ(R.Status, 2);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err.rfind("delaunay-cli: " + C.Problem, 0), 0u) << R.Err;
  }
}

TEST(CliFromLink, RefusesALinkBesideAFileOfPresses) {
  // '#v1:' alone is a good link of no presses, so the refusal can only come from naming two
  // sources.
  ExpectRefused({"both",
                 {"--from-link", "#v1:", "presses.txt"},
                 "both '--from-link' and FILE name the presses"});
  ExpectRefused({"empty", {"--from-link="}, "option '--from-link' needs a link"});
}

} // namespace
