// The link format of kept presses: its version marker and base64url (RFC 4648, section 5) of
// the coordinates, eight bytes a press. The page writes its fragment with it and the tool reads
// links with it, so both keep to one definition.
#include "tools/PressLink.h"

#include <cstdint>

namespace {

const std::string Marker = "v1:";
constexpr size_t BytesPerPress = 8;
const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The six bits a base64url character stands for, or -1 for a character outside the alphabet.
int SextetOf(char C) {
  if (C >= 'A' && C <= 'Z')
    return C - 'A';
  if (C >= 'a' && C <= 'z')
    return C - 'a' + 26;
  if (C >= '0' && C <= '9')
    return C - '0' + 52;
  return C == '-' ? 62 : C == '_' ? 63 : -1;
}

void AppendLittleEndian(std::string& Bytes, int32_t Value) {
  const uint32_t Bits = uint32_t(Value);
  for (int Shift = 0; Shift < 32; Shift += 8)
    Bytes += char((Bits >> Shift) & 0xFF);
}

int32_t LittleEndianAt(const std::string& Bytes, size_t At) {
  uint32_t Bits = 0;
  for (int I = 3; I >= 0; --I)
    Bits = Bits << 8 | uint8_t(Bytes[At + size_t(I)]);
  return int32_t(Bits);
}

std::string Base64Url(const std::string& Bytes) {
  std::string Text;
  uint32_t Pending = 0;
  int PendingBits = 0;
  for (const char Byte : Bytes) {
    Pending = (Pending << 8 | uint8_t(Byte)) & 0xFFFF;
    PendingBits += 8;
    for (; PendingBits >= 6; PendingBits -= 6)
      Text += Alphabet[(Pending >> (PendingBits - 6)) & 63];
  }
  if (PendingBits > 0)
    Text += Alphabet[(Pending << (6 - PendingBits)) & 63];
  return Text;
}

// Decodes base64url Text into Bytes; false with Error saying where it is not base64url.
bool FromBase64Url(const std::string& Text, std::string& Bytes, std::string& Error) {
  uint32_t Pending = 0;
  int PendingBits = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    const int Sextet = SextetOf(Text[I]);
    if (Sextet < 0) {
      Error = "character " + std::to_string(I + 1) + " of the presses, '" + Text[I] +
              "', is not base64url (A-Z, a-z, 0-9, '-', '_', no '=' padding)";
      return false;
    }
    Pending = (Pending << 6 | uint32_t(Sextet)) & 0xFFFF;
    PendingBits += 6;
    if (PendingBits >= 8) {
      PendingBits -= 8;
      Bytes += char((Pending >> PendingBits) & 0xFF);
    }
  }
  // What is left over must be the zero bits that pad the last byte out to whole characters.
  if (PendingBits >= 6 || (Pending & ((1u << PendingBits) - 1)) != 0) {
    Error =
        "the presses end in the middle of a byte (" + std::to_string(Text.size()) + " characters)";
    return false;
  }
  return true;
}

// The fragment of Link without its '#'; empty for an address without one.
std::string FragmentOf(const std::string& Link) {
  const size_t Hash = Link.find('#');
  if (Hash != std::string::npos)
    return Link.substr(Hash + 1);
  return Link.find("://") == std::string::npos ? Link : std::string();
}

std::string Trimmed(const std::string& Text) {
  const char* const Blanks = " \t\r\n";
  const size_t First = Text.find_first_not_of(Blanks);
  if (First == std::string::npos)
    return {};
  return Text.substr(First, Text.find_last_not_of(Blanks) - First + 1);
}

} // namespace

std::string PressLinkFragment(const std::vector<TPress>& Presses) {
  std::string Bytes;
  Bytes.reserve(Presses.size() * BytesPerPress);
  for (const TPress& Press : Presses) {
    AppendLittleEndian(Bytes, Press.X);
    AppendLittleEndian(Bytes, Press.Y);
  }
  return "#" + Marker + Base64Url(Bytes);
}

bool ReadPressLink(const std::string& Link, std::vector<TPress>& Presses, std::string& Error) {
  Presses.clear();
  const std::string Fragment = FragmentOf(Trimmed(Link));
  if (Fragment.empty())
    return true;
  if (Fragment.compare(0, Marker.size(), Marker) != 0) {
    Error = "the fragment does not start with '" + Marker + "', the mark of presses";
    return false;
  }
  std::string Bytes;
  if (!FromBase64Url(Fragment.substr(Marker.size()), Bytes, Error))
    return false;
  if (Bytes.size() % BytesPerPress != 0) {
    Error = "the presses take " + std::to_string(Bytes.size()) +
            " bytes, which is not a multiple of the 8 bytes of a press";
    return false;
  }
  for (size_t At = 0; At < Bytes.size(); At += BytesPerPress)
    Presses.push_back({LittleEndianAt(Bytes, At), LittleEndianAt(Bytes, At + 4),
                       int32_t(At / BytesPerPress + 1)});
  return true;
}
