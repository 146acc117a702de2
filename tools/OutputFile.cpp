// Output files over POSIX: a temporary file in the target's folder, renamed over the target,
// never leaves a half-written file under the target's name. Temporary names are short, so that
// they fit wherever the target's name fits, and say which process wrote them: a later run
// removes those whose writer is gone.
#include "tools/OutputFile.h"

#include "tools/DescriptorStreams.h"
#include "tools/Escaped.h"
#include "tools/SignalCleanup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Names tried for a temporary file before giving up; others are taken only by leftovers.
constexpr int TemporaryNames = 100;
// Links followed to a target, as the system follows them in a path.
constexpr int MaxLinks = 40;
// A temporary file is ".delaunay-cli.PID.N.tmp".
const std::string TemporaryPrefix = ".delaunay-cli.";
const std::string TemporarySuffix = ".tmp";

std::string FolderOf(const std::string& Path) {
  const fs::path Folder = fs::path(Path).parent_path();
  return Folder.empty() ? "." : Folder.string();
}

bool IsLink(const std::string& Path) {
  struct stat Status {};
  return lstat(Path.c_str(), &Status) == 0 && S_ISLNK(Status.st_mode);
}

// A device or a pipe is written to in place; any other file is made anew in its folder.
bool WrittenInPlace(const std::string& Target) {
  struct stat Status {};
  return stat(Target.c_str(), &Status) == 0 && !S_ISREG(Status.st_mode);
}

// The process id in a temporary file's name, or 0 when the name is not a temporary's.
pid_t WriterOf(const std::string& Name) {
  if (Name.compare(0, TemporaryPrefix.size(), TemporaryPrefix) != 0 ||
      Name.size() < TemporaryPrefix.size() + TemporarySuffix.size() ||
      Name.compare(Name.size() - TemporarySuffix.size(), TemporarySuffix.size(), TemporarySuffix) !=
          0)
    return 0;
  long Pid = 0;
  unsigned Attempt = 0;
  char End = 0;
  const std::string Middle = Name.substr(TemporaryPrefix.size());
  if (std::sscanf(Middle.c_str(), "%9ld.%3u.tm%c", &Pid, &Attempt, &End) != 3 || End != 'p')
    return 0;
  return pid_t(Pid);
}

// A temporary file is stale when its writer is no longer running and holds no lock on it (the
// lock covers a writer on another machine sharing the folder).
bool IsStale(const std::string& Path, pid_t Writer) {
  if (Writer == getpid() || kill(Writer, 0) == 0 || errno != ESRCH)
    return false;
  const int Descriptor = open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (Descriptor < 0)
    return false;
  const bool Unlocked = flock(Descriptor, LOCK_EX | LOCK_NB) == 0;
  close(Descriptor);
  return Unlocked;
}

void RemoveStaleTemporaries(const std::string& Folder) {
  DIR* Entries = opendir(Folder.c_str());
  if (!Entries)
    return;
  while (const dirent* Entry = readdir(Entries)) {
    const pid_t Writer = WriterOf(Entry->d_name);
    const std::string Path = Folder + "/" + Entry->d_name;
    if (Writer > 0 && IsStale(Path, Writer))
      unlink(Path.c_str());
  }
  closedir(Entries);
}

// A new, empty file in Folder that no other writer uses, locked while it is written, with the
// permissions of Target when it exists (else those of a new file); its descriptor, or -1.
int CreateTemporaryIn(const std::string& Folder, const std::string& Target, std::string& Name,
                      std::string& Error) {
  struct stat Existing {};
  const bool Exists = stat(Target.c_str(), &Existing) == 0;
  for (int Attempt = 0; Attempt < TemporaryNames; ++Attempt) {
    Name = Folder + "/" + TemporaryPrefix + std::to_string(getpid()) + "." +
           std::to_string(Attempt) + TemporarySuffix;
    const int Descriptor = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Descriptor < 0 && errno == EEXIST)
      continue;
    if (Descriptor < 0)
      break;
    RemoveOnSignal(Name);
    flock(Descriptor, LOCK_EX);
    if (Exists)
      fchmod(Descriptor, Existing.st_mode & 07777);
    return Descriptor;
  }
  Error = std::strerror(errno);
  Name.clear();
  return -1;
}

// Writes through Write to Descriptor and closes it; false with Error set on any failure.
bool WriteToDescriptor(int Descriptor, const std::function<bool(std::ostream&)>& Write,
                       std::string& Error) {
  TDescriptorOutput Buffer(Descriptor);
  std::ostream Out(&Buffer);
  const bool Made = Write(Out);
  const int Failure = Buffer.Close();
  if (Failure != 0)
    Error = std::strerror(Failure);
  return Made && Failure == 0;
}

// A temporary file that is removed unless it was renamed over its target, also when an
// exception (memory running out) ends the writing.
struct TTemporary {
  std::string Name;
  bool Renamed = false;
  ~TTemporary() {
    if (!Renamed && !Name.empty())
      unlink(Name.c_str());
    KeepTemporary();
  }
};

} // namespace

namespace {
TFileId IdOf(const struct stat& Status) {
  return {uint64_t(Status.st_dev), uint64_t(Status.st_ino), true};
}
} // namespace

TFileId FileIdOf(const std::string& Path) {
  struct stat Status {};
  return stat(Path.c_str(), &Status) == 0 ? IdOf(Status) : TFileId{};
}

TFileId FileIdOfDescriptor(int Descriptor) {
  struct stat Status {};
  return fstat(Descriptor, &Status) == 0 ? IdOf(Status) : TFileId{};
}

std::string TargetOf(const std::string& Path) {
  std::string Target = Path;
  char Link[4096];
  for (int Hop = 0; Hop < MaxLinks && IsLink(Target); ++Hop) {
    const ssize_t Length = readlink(Target.c_str(), Link, sizeof Link);
    if (Length < 0 || size_t(Length) == sizeof Link)
      break;
    const fs::path To(std::string(Link, size_t(Length)));
    Target = To.is_absolute() ? To.string() : (fs::path(FolderOf(Target)) / To).string();
  }
  return Target;
}

bool CanWriteFile(const std::string& Path, std::string& Error) {
  const std::string Target = TargetOf(Path);
  std::error_code Ignored;
  if (IsLink(Target)) {
    Error = std::strerror(ELOOP);
    return false;
  }
  if (fs::is_directory(Target, Ignored)) {
    Error = "it is a directory";
    return false;
  }
  const std::string Folder = FolderOf(Target);
  if (!fs::is_directory(Folder, Ignored)) {
    Error = "there is no folder '" + Escaped(Folder) + "'";
    return false;
  }
  const bool InPlace = WrittenInPlace(Target);
  if (access(InPlace ? Target.c_str() : Folder.c_str(), W_OK) != 0) {
    Error = InPlace ? "it cannot be written to"
                    : "the folder '" + Escaped(Folder) + "' cannot be written to";
    return false;
  }
  return true;
}

bool WriteFileWhole(const std::string& Path, const std::function<bool(std::ostream&)>& Write,
                    std::string& Error) {
  const std::string Target = TargetOf(Path);
  if (WrittenInPlace(Target)) {
    const int Descriptor = open(Target.c_str(), O_WRONLY | O_CLOEXEC);
    if (Descriptor >= 0)
      return WriteToDescriptor(Descriptor, Write, Error);
    Error = std::strerror(errno);
    return false;
  }
  const std::string Folder = FolderOf(Target);
  RemoveStaleTemporaries(Folder);
  TTemporary Temporary;
  const int Descriptor = CreateTemporaryIn(Folder, Target, Temporary.Name, Error);
  if (Descriptor < 0 || !WriteToDescriptor(Descriptor, Write, Error))
    return false;
  if (std::rename(Temporary.Name.c_str(), Target.c_str()) != 0) {
    Error = std::strerror(errno);
    return false;
  }
  Temporary.Renamed = true;
  return true;
}
