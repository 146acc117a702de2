// Stream buffers over POSIX file descriptors that keep the system's reason when a read or a
// write fails, which the standard streams do not: the tool says why, not only that, an output
// could not be written or an input read.
#pragma once

#include <streambuf>
#include <vector>

// Writes to a descriptor through a buffer. The first failed write (or close) is kept, and every
// write after it fails at once, so that a run can stop at the first error.
class TDescriptorOutput : public std::streambuf {
public:
  explicit TDescriptorOutput(int Descriptor);
  ~TDescriptorOutput() override;
  TDescriptorOutput(const TDescriptorOutput&) = delete;
  TDescriptorOutput& operator=(const TDescriptorOutput&) = delete;

  // errno of the first failure, 0 while there was none.
  int Failure() const { return Error; }
  // Writes what is buffered and closes the descriptor; returns Failure().
  int Close();

protected:
  int_type overflow(int_type C) override;
  std::streamsize xsputn(const char* Bytes, std::streamsize Count) override;
  int sync() override;

private:
  bool WriteOut(const char* Bytes, size_t Count);
  bool Drain();

  int Descriptor;
  int Error = 0;
  std::vector<char> Buffer;
};

// Reads from a descriptor. A failed read throws std::system_error with the system's reason,
// which an istream turns into its bad state and a direct reader of the buffer can catch.
class TDescriptorInput : public std::streambuf {
public:
  explicit TDescriptorInput(int Descriptor);

protected:
  int_type underflow() override;

private:
  int Descriptor;
  std::vector<char> Buffer;
};
