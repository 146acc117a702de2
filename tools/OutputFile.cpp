// Output files over the standard library and POSIX: a temporary file in the target's folder,
// renamed over the target, never leaves a half-written file under the target's name.
#include "tools/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Names tried for a temporary file before giving up; others are taken only by leftovers.
constexpr int TemporaryNames = 100;

fs::path FolderOf(const std::string& Path) {
  const fs::path Folder = fs::path(Path).parent_path();
  return Folder.empty() ? fs::path(".") : Folder;
}

// A device or a pipe is written to in place; any other file is made anew in its folder.
bool WrittenInPlace(const std::string& Path) {
  std::error_code Ignored;
  return fs::exists(Path, Ignored) && !fs::is_regular_file(Path, Ignored);
}

// Writes Path directly; false with Error set when it cannot be opened or written.
bool WriteDirectly(const std::string& Path, const std::function<void(std::ostream&)>& Write,
                   std::string& Error) {
  errno = 0;
  std::ofstream File(Path, std::ios::binary | std::ios::trunc);
  if (File)
    Write(File);
  if (File)
    File.close();
  if (File)
    return true;
  Error = errno != 0 ? std::strerror(errno) : "it cannot be written";
  return false;
}

// Makes a new, empty file beside Target that no other writer uses, with the permissions a new
// file gets (or Target's own, when it exists); returns its name, or an empty string.
std::string CreateTemporaryBeside(const std::string& Target, std::string& Error) {
  struct stat Existing {};
  const bool Exists = stat(Target.c_str(), &Existing) == 0;
  const std::string Stem =
      (FolderOf(Target) / ("." + fs::path(Target).filename().string())).string();
  for (int Attempt = 0; Attempt < TemporaryNames; ++Attempt) {
    const std::string Name = Stem + "." + std::to_string(getpid()) + "." + std::to_string(Attempt);
    const int Descriptor = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (Descriptor < 0 && errno == EEXIST)
      continue;
    if (Descriptor < 0)
      break;
    if (Exists)
      fchmod(Descriptor, Existing.st_mode & 07777);
    close(Descriptor);
    return Name;
  }
  Error = std::strerror(errno);
  return {};
}

} // namespace

bool CanWriteFile(const std::string& Path, std::string& Error) {
  std::error_code Ignored;
  if (fs::is_directory(Path, Ignored)) {
    Error = "it is a directory";
    return false;
  }
  const fs::path Folder = FolderOf(Path);
  if (!fs::is_directory(Folder, Ignored)) {
    Error = "there is no folder '" + Folder.string() + "'";
    return false;
  }
  const bool InPlace = WrittenInPlace(Path);
  if (access(InPlace ? Path.c_str() : Folder.c_str(), W_OK) != 0) {
    Error = InPlace ? "it cannot be written to"
                    : "the folder '" + Folder.string() + "' cannot be written to";
    return false;
  }
  return true;
}

bool WriteFileWhole(const std::string& Path, const std::function<void(std::ostream&)>& Write,
                    std::string& Error) {
  if (WrittenInPlace(Path))
    return WriteDirectly(Path, Write, Error);
  const std::string Temporary = CreateTemporaryBeside(Path, Error);
  if (Temporary.empty())
    return false;
  if (!WriteDirectly(Temporary, Write, Error)) {
    std::remove(Temporary.c_str());
    return false;
  }
  if (std::rename(Temporary.c_str(), Path.c_str()) == 0)
    return true;
  Error = std::strerror(errno);
  std::remove(Temporary.c_str());
  return false;
}
