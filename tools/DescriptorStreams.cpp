// Buffered reads and writes on descriptors, retried when a signal interrupts them.
#include "tools/DescriptorStreams.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace {
constexpr size_t BufferSize = 64 * 1024;
} // namespace

TDescriptorOutput::TDescriptorOutput(int ADescriptor)
    : Descriptor(ADescriptor), Buffer(BufferSize) {
  // The put area spans the whole buffer, so overflow comes only when it is full, and a drained
  // buffer has room again.
  setp(Buffer.data(), Buffer.data() + Buffer.size());
}

TDescriptorOutput::~TDescriptorOutput() {
  if (Descriptor >= 0)
    Close();
}

int TDescriptorOutput::Close() {
  Drain();
  // The descriptor is closed even when the drain failed, but the earlier error is the one kept. An
  // interrupted close is neither retried nor counted as a failure.
  if (Descriptor >= 0 && close(Descriptor) != 0 && Error == 0 && errno != EINTR)
    Error = errno;
  // With -1 here, a second Close or the destructor does not close the number again, which may by
  // then belong to another file.
  Descriptor = -1;
  return Error;
}

bool TDescriptorOutput::WriteOut(const char* Bytes, size_t Count) {
  while (Error == 0 && Count > 0) {
    const ssize_t Written = write(Descriptor, Bytes, Count);
    if (Written < 0 && errno == EINTR)
      continue;
    if (Written < 0) {
      Error = errno;
      break;
    }
    // A write may take fewer bytes than asked: if 65536 of 100000 go out, the loop comes round for
    // the other 34464.
    Bytes += Written;
    Count -= size_t(Written);
  }
  return Error == 0;
}

// Writes the buffered bytes; the buffer is emptied either way, as nothing more can follow a
// failure.
bool TDescriptorOutput::Drain() {
  const bool Written = WriteOut(pbase(), size_t(pptr() - pbase()));
  setp(Buffer.data(), Buffer.data() + Buffer.size());
  return Written;
}

TDescriptorOutput::int_type TDescriptorOutput::overflow(int_type C) {
  if (!Drain())
    return traits_type::eof();
  // Called with eof there is no character to store, and returning eof itself would signal failure.
  if (traits_type::eq_int_type(C, traits_type::eof()))
    return traits_type::not_eof(C);
  *pptr() = traits_type::to_char_type(C);
  pbump(1);
  return C;
}

std::streamsize TDescriptorOutput::xsputn(const char* Bytes, std::streamsize Count) {
  // Without this check a short write after a failure would be buffered and reported as done.
  if (Error != 0)
    return 0;
  if (Count <= epptr() - pptr()) {
    traits_type::copy(pptr(), Bytes, size_t(Count));
    pbump(int(Count));
    return Count;
  }
  // A large write goes out directly, after what is buffered.
  return Drain() && WriteOut(Bytes, size_t(Count)) ? Count : 0;
}

int TDescriptorOutput::sync() {
  return Drain() ? 0 : -1;
}

TDescriptorInput::TDescriptorInput(int ADescriptor) : Descriptor(ADescriptor), Buffer(BufferSize) {}

TDescriptorInput::int_type TDescriptorInput::underflow() {
  ssize_t Got;
  do
    Got = read(Descriptor, Buffer.data(), Buffer.size());
  while (Got < 0 && errno == EINTR);
  if (Got < 0)
    throw std::system_error(errno, std::system_category());
  if (Got == 0)
    return traits_type::eof();
  setg(Buffer.data(), Buffer.data(), Buffer.data() + Got);
  // The conversion goes through unsigned char, so a byte 0xFF gives 255 and is not mistaken for
  // eof.
  return traits_type::to_int_type(Buffer[0]);
}
