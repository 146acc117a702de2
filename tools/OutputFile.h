// Files the tool writes: the checks made before any work, and writing a file whole, so that an
// existing file is replaced only by a complete one.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

// A file as the system knows it, whatever names lead to it.
struct TFileId {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  bool Known = false; // false: no such file
  bool operator==(const TFileId& Other) const {
    return Known && Other.Known && Device == Other.Device && Inode == Other.Inode;
  }
};
// The file at Path (through symbolic links), or on an open descriptor.
TFileId FileIdOf(const std::string& Path);
TFileId FileIdOfDescriptor(int Descriptor);

// The file that writing to Path writes: Path with the symbolic links it names followed, as
// editors and compilers follow them; a dangling link gives the name it points to.
std::string TargetOf(const std::string& Path);

// Whether a file can be written at Path: not a directory, in a folder that exists and can take a
// new file, or a device or pipe that can be written to. False with Error saying why not.
bool CanWriteFile(const std::string& Path, std::string& Error);

// Writes Path's target through Write, which returns false, with its own reason in Error, when it
// cannot make what it writes. A plain file is written under a temporary name beside it and
// renamed over it once complete and closed; a device or a pipe is written in place. False with
// Error set (the system's reason) when the file cannot be written: an existing file then stays
// as it was, and no temporary file is left behind, also when a signal ends the run meanwhile.
// Temporary files left by a run that was killed are removed.
bool WriteFileWhole(const std::string& Path, const std::function<bool(std::ostream&)>& Write,
                    std::string& Error);
