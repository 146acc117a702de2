// Files the tool writes: the checks made before any work, and writing a file whole, so that an
// existing file is replaced only by a complete one.
#pragma once

#include <functional>
#include <ostream>
#include <string>

// Whether a file can be written at Path: not a directory, in a folder that exists and can take a
// new file, or a device or pipe that can be written to. False with Error saying why not.
bool CanWriteFile(const std::string& Path, std::string& Error);

// Writes Path through Write. A plain file is written under a temporary name beside it and renamed
// over it once complete; a device or a pipe is written in place. False with Error set when the
// file cannot be written; no temporary file is then left behind.
bool WriteFileWhole(const std::string& Path, const std::function<void(std::ostream&)>& Write,
                    std::string& Error);
