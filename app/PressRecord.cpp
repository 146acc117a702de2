// The record file over the system's own calls: one write per line, no buffer of ours in
// between, and a truncate that takes back a line written only in part.
#include "app/PressRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the last byte of the open file File, of Size bytes, ends a line.
bool LastByteEndsLine(int File, int64_t Size) {
  char Last = '\n';
  return Size == 0 || (pread(File, &Last, 1, Size - 1) == 1 && Last == '\n');
}

} // namespace

TPressRecord::~TPressRecord() {
  if (File >= 0)
    close(File);
}

bool TPressRecord::Open(const std::string& RecordPath, bool Continuing, std::string& Error) {
  Path = RecordPath;
  File = open(Path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  struct stat Status {};
  if (File < 0 || fstat(File, &Status) != 0) {
    Error = "cannot record to '" + Path + "': " + std::strerror(errno);
    return false;
  }
  Size = Status.st_size;
  IsRegular = S_ISREG(Status.st_mode);
  if (Size > 0 && !Continuing) {
    Error = "'" + Path + "' already holds presses; to go on with them, open it too (--open " +
            Path + " --record " + Path + ")";
    return false;
  }
  // A file whose last line has no line end gets one before the first new press.
  EndsInLine = !IsRegular || LastByteEndsLine(File, Size);
  return true;
}

void TPressRecord::Append(int32_t X, int32_t Y) {
  if (File < 0)
    return;
  const std::string Line =
      (EndsInLine ? "" : "\n") + std::to_string(X) + " " + std::to_string(Y) + "\n";
  if (!WriteWhole(Line)) {
    Stop(std::strerror(errno));
    return;
  }
  Size += int64_t(Line.size());
  EndsInLine = true;
}

bool TPressRecord::WriteWhole(const std::string& Text) {
  for (size_t Done = 0; Done < Text.size();) {
    const ssize_t Written = write(File, Text.data() + Done, Text.size() - Done);
    if (Written < 0 && errno == EINTR)
      continue;
    if (Written <= 0) {
      if (Written == 0)
        errno = EIO;
      return false;
    }
    Done += size_t(Written);
  }
  return true;
}

void TPressRecord::Stop(const std::string& Why) {
  if (IsRegular && ftruncate(File, Size) != 0)
    std::fprintf(stderr, "delaunay-demo: cannot take back a part line of '%s': %s\n", Path.c_str(),
                 std::strerror(errno));
  std::fprintf(stderr, "delaunay-demo: cannot write '%s': %s; no further press is recorded\n",
               Path.c_str(), Why.c_str());
  close(File);
  File = -1;
}
