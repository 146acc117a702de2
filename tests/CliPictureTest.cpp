// The command-line front end's picture files: their size, format and place, standard output,
// pipes, files replaced whole, the fitted picture, and picture requests refused before any work.
#include "CliTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

const std::string Triangle = "100 100\n300 100\n200 250\n";

class CliRefusesPicture : public testing::TestWithParam<TUsageCase> {};

TEST_P(CliRefusesPicture, WithTheProblemAndNothingOnStandardOutput) {
  ExpectRefused(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CliRefusesPicture,
    testing::Values(
        TUsageCase{"PictureFormatWithoutAWriter",
                   {"--png", "picture.xyz"},
                   "cannot write 'picture.xyz': no picture format 'xyz' can be written (formats: "},
        TUsageCase{"PictureNamedAsSvg",
                   {"--png", "picture.svg"},
                   "cannot write 'picture.svg': use '--svg' for SVG pictures"},
        TUsageCase{"PictureInAMissingFolder",
                   {"--png=/nonexistent/dir/p.png"},
                   "cannot write '/nonexistent/dir/p.png': there is no folder '/nonexistent/dir'"},
        TUsageCase{
            "PictureOverAFolder", {"--png", "/tmp"}, "cannot write '/tmp': it is a directory"},
        TUsageCase{"PictureInAMissingFolderAsTwoArguments",
                   {"--png", "/nonexistent/dir/p.png"},
                   "cannot write '/nonexistent/dir/p.png': there is no folder '/nonexistent/dir'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Cli, RefusesAPngPictureOnATerminal) {
  std::istringstream In(Triangle);
  std::ostringstream Out, Err;
  const TCliStreams Streams{In, Out, Err, false, true};
  EXPECT_EQ(RunDelaunayCli({"--png", "-"}, Streams, ToolPictures()), 2);
  EXPECT_EQ(Out.str(), "");
  EXPECT_EQ(Err.str().rfind("delaunay-cli: a PNG picture is not written to a terminal", 0), 0u)
      << Err.str();
}

// Without a codec (the program's module could not be loaded) a picture is refused before any
// work, with the codec's reason, to a file as to standard output; the codec is asked for once a
// picture is asked for, and not otherwise.
TEST(Cli, RefusesAPictureWithoutACodecBeforeAnyWork) {
  int Asked = 0;
  const TPictureFiles Pictures = PictureFiles([&Asked](std::string& Error) {
    ++Asked;
    Error = "no codec here";
    return static_cast<const TPictureCodec*>(nullptr);
  });
  const TScratchFolder Folder;
  const std::string Picture = Folder / "p.png";
  for (const std::string& To : {Picture, std::string("-")}) {
    std::istringstream In(Triangle);
    std::ostringstream Out, Err;
    EXPECT_EQ(RunDelaunayCli({"--png", To}, TCliStreams{In, Out, Err}, Pictures), 2);
    EXPECT_EQ(Out.str(), "");
    EXPECT_EQ(Err.str(), "delaunay-cli: cannot write " +
                             (To == "-" ? "standard output" : "'" + Picture + "'") +
                             ": no codec here\n");
  }
  EXPECT_FALSE(std::filesystem::exists(Picture));
  EXPECT_EQ(Asked, 2);
  std::istringstream In(Triangle);
  std::ostringstream Out, Err;
  EXPECT_EQ(RunDelaunayCli({"--svg", "-"}, TCliStreams{In, Out, Err}, Pictures), 0);
  EXPECT_EQ(Asked, 2);
}

// A picture may not replace the presses it is drawn from, nor the other picture.
TEST(Cli, RefusesAPictureOverTheInputOrTheOtherPicture) {
  const TScratchFolder Folder;
  const std::string Input = Folder / "p.png";
  std::ofstream(Input) << Triangle;
  EXPECT_EQ(RunCli({"--png", Input, Input}, "").Err,
            "delaunay-cli: cannot write '" + Input + "': it is the input file\n");
  EXPECT_EQ(FileBytes(Input), Triangle);
  ASSERT_EQ(symlink((Folder / "a.svg").c_str(), (Folder / "a.png").c_str()), 0);
  EXPECT_EQ(RunCli({"--png", Folder / "a.png", "--svg", Folder / "a.svg"}, Triangle).Err,
            "delaunay-cli: '--png " + Folder / "a.png" + "' and '--svg " + Folder / "a.svg" +
                "' name the same file\n");
}

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& Bytes) {
  if (Bytes.size() < 24 || Bytes.compare(1, 3, "PNG") != 0) {
    ADD_FAILURE() << "not a PNG";
    return {0, 0};
  }
  const auto Word = [&Bytes](int At) {
    const auto Byte = [&Bytes](int I) { return uint32_t(uint8_t(Bytes[size_t(I)])); };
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

// A picture that fails while it is written is reported with the system's reason, and nothing
// follows on standard output; the device is reached through a link named as a picture.
TEST(Cli, ReportsAPictureThatCannotBeWrittenWhole) {
  std::ifstream Full("/dev/full");
  if (!Full)
    GTEST_SKIP() << "no /dev/full";
  const TScratchFolder Folder;
  for (const char* Name : {"full.png", "full.svg"}) {
    SCOPED_TRACE(Name);
    const std::string Link = Folder / Name;
    ASSERT_EQ(symlink("/dev/full", Link.c_str()), 0);
    const TCliResult R =
        RunCli({Name[5] == 'p' ? "--png" : "--svg", Link, "--triangles"}, Triangle);
    EXPECT_EQ(R.Status, 2);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, "delaunay-cli: cannot write '" + Link + "': No space left on device\n");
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

} // namespace
