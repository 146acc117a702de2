// Outputs are compared with the input and with each other as files (device and inode, through
// any symbolic link), or by their resolved names while they do not exist yet.
#include "tools/OutputChecks.h"

#include "tools/Escaped.h"
#include "tools/OutputFile.h"

#include <filesystem>
#include <vector>

#include <sys/stat.h>

namespace {

// One file the run writes: the option that names it and its name.
struct TOutput {
  const char* Option;
  std::string Path;
};

std::vector<TOutput> FileOutputs(const TCliOptions& Options) {
  std::vector<TOutput> Files;
  for (const TOutput& Output : {TOutput{"--png", Options.Png}, TOutput{"--svg", Options.Svg},
                                TOutput{"--node", Options.Node}})
    if (!Output.Path.empty() && Output.Path != "-")
      Files.push_back(Output);
  return Files;
}

// A character device (/dev/null) takes any number of writers and replaces nothing.
bool IsCharacterDevice(const std::string& Path) {
  struct stat Status {};
  return stat(Path.c_str(), &Status) == 0 && S_ISCHR(Status.st_mode);
}

// The name Path's target will have, for outputs that do not exist yet.
std::string ResolvedName(const std::string& Path) {
  std::error_code Ignored;
  return std::filesystem::weakly_canonical(TargetOf(Path), Ignored).string();
}

bool SameFile(const std::string& A, const std::string& B) {
  const TFileId IdA = FileIdOf(A), IdB = FileIdOf(B);
  if (IdA.Known || IdB.Known)
    return IdA == IdB && !IsCharacterDevice(A);
  return ResolvedName(A) == ResolvedName(B);
}

std::string CannotWrite(const std::string& Path, const std::string& Problem) {
  return "cannot write '" + Escaped(Path) + "': " + Problem;
}

// Whether each file can be written, before any work.
std::string UnwritableProblem(const TCliOptions& Options, const TPictureFiles& Pictures) {
  std::string Problem;
  if (!Options.Png.empty() && !Pictures.CanWrite(Options.Png, Problem))
    return Options.Png == "-" ? "cannot write standard output: " + Problem
                              : CannotWrite(Options.Png, Problem);
  for (const std::string* Path : {&Options.Svg, &Options.Node})
    if (!Path->empty() && *Path != "-" && !CanWriteFile(*Path, Problem))
      return CannotWrite(*Path, Problem);
  return {};
}

// Whether an output would replace the input or another output.
std::string ClashProblem(const TCliOptions& Options, const TFileId& Input) {
  const std::vector<TOutput> Files = FileOutputs(Options);
  for (size_t I = 0; I < Files.size(); ++I) {
    const TFileId Id = FileIdOf(Files[I].Path);
    if (Input.Known && Id == Input && !IsCharacterDevice(Files[I].Path))
      return CannotWrite(Files[I].Path, "it is the input file");
    for (size_t J = 0; J < I; ++J)
      if (SameFile(Files[J].Path, Files[I].Path))
        return std::string("'") + Files[J].Option + " " + Escaped(Files[J].Path) + "' and '" +
               Files[I].Option + " " + Escaped(Files[I].Path) + "' name the same file";
  }
  return {};
}

} // namespace

std::string OutputProblem(const TCliOptions& Options, const TPictureFiles& Pictures,
                          const TFileId& Input, bool OutIsTerminal) {
  if (!Options.Png.empty() && !Pictures.Write)
    return "this build cannot write PNG pictures";
  if (Options.Png == "-" && OutIsTerminal)
    return "a PNG picture is not written to a terminal: redirect standard output to a file or a "
           "pipe, or give '--png FILE'";
  if (std::string Problem = UnwritableProblem(Options, Pictures); !Problem.empty())
    return Problem;
  return ClashProblem(Options, Input);
}
