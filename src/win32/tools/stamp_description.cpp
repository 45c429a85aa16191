// Post-link step: writes the module description as single-byte text with
// its zero byte into the room the program reserves for it (the section
// ".mdesc", found by its marker), points data directory entry 7 at it,
// and brings the header's checksum up to date.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A section name fills eight bytes, padded with zeros. All eight are compared, so a longer name
// with the same beginning does not match.
constexpr char kSectionName[8] = {'.', 'm', 'd', 'e', 's', 'c', 0, 0};
constexpr char kMarker[] = "MIRVALO-DESCRIPTION-SLOT";
constexpr unsigned kDescriptionEntry = 7;

// Little-endian, byte by byte: 50 45 00 00 reads as 0x00004550. Reads past the end throw from
// at(), which main reports as a truncated file.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8 |
         std::uint32_t{b.at(at + 2)} << 16 | std::uint32_t{b.at(at + 3)} << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
void Write32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// The PE checksum: 16-bit sums with the carries folded back, the checksum
// field itself counted as zero, plus the file's length.
std::uint32_t PeChecksum(const std::vector<std::uint8_t>& b, std::size_t checksumAt) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < b.size(); i += 2) {
    // The field spans two words. i is always even, so the skip works only for an even checksumAt.
    if (i == checksumAt || i == checksumAt + 2) continue;
    // In a file of odd length the last byte counts as a word with a zero high half.
    const std::uint32_t word = b[i] | (i + 1 < b.size() ? b[i + 1] << 8 : 0);
    sum += word;
    // For example 0xFFFF + 2 = 0x10001 folds to 2.
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint32_t>(sum + b.size());
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "stamp_description: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: stamp_description IMAGE.exe TEXT\n");
    return 2;
  }
  const std::string path = argv[1];
  const std::string text = argv[2];

  std::vector<std::uint8_t> b;
  {
    // The block closes the input before the same path is opened for writing.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read " + path);
    b.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  try {
    // The DOS header holds the offset of the PE signature at 0x3C.
    const std::size_t pe = Read32(b, 0x3C);
    if (Read32(b, pe) != 0x00004550) return Fail(path + " is not a PE image");
    const std::size_t coff = pe + 4;
    const unsigned sectionCount = Read16(b, coff + 2);
    const std::size_t optional = coff + 20;
    const std::size_t optionalSize = Read16(b, coff + 16);
    const std::uint16_t magic = Read16(b, optional);
    // PE32+ has wider fields ahead of the directories, which moves them 16 bytes on; the checksum
    // stays at 64 in both formats.
    const bool pe32Plus = magic == 0x20B;
    if (!pe32Plus && magic != 0x10B) return Fail("unknown optional header");
    const std::size_t checksumAt = optional + 64;
    const std::size_t directoryCountAt = optional + (pe32Plus ? 108 : 92);
    const std::size_t directories = optional + (pe32Plus ? 112 : 96);
    if (Read32(b, directoryCountAt) <= kDescriptionEntry) return Fail("too few data directories");

    const std::size_t sections = optional + optionalSize;
    for (unsigned i = 0; i < sectionCount; ++i) {
      const std::size_t s = sections + i * 40u;
      if (std::memcmp(&b.at(s), kSectionName, 8) != 0) continue;
      const std::uint32_t virtualSize = Read32(b, s + 8);
      const std::uint32_t rva = Read32(b, s + 12);
      const std::uint32_t rawSize = Read32(b, s + 16);
      const std::uint32_t raw = Read32(b, s + 20);
      // Only bytes that are both stored in the file and mapped into memory can hold the text.
      const std::size_t room = std::min(virtualSize, rawSize);
      const std::size_t needed = text.size() + 1;
      if (needed > room) return Fail("the reserved room is too small for the description");
      if (raw + room > b.size()) return Fail(path + " is truncated");
      char* slot = reinterpret_cast<char*>(&b[raw]);
      const bool fresh = std::memcmp(slot, kMarker, sizeof kMarker) == 0;
      // Stamping the same text again is accepted, but a different text over an earlier one is
      // refused. The zero byte is compared too, so a mere beginning does not pass.
      const bool stamped = std::memcmp(slot, text.c_str(), needed) == 0;
      if (!fresh && !stamped) return Fail("the reserved room does not hold its marker");
      // Clears what a text shorter than the marker would leave of it.
      std::memset(slot, 0, room);
      std::memcpy(slot, text.c_str(), needed);
      // An entry is eight bytes, address then size. The address is the one in memory (rva), not
      // the file offset used for the copy.
      Write32(b, directories + kDescriptionEntry * 8, rva);
      Write32(b, directories + kDescriptionEntry * 8 + 4, static_cast<std::uint32_t>(needed));
      // Must follow every other change to the bytes, as it sums them all.
      Write32(b, checksumAt, PeChecksum(b, checksumAt));

      // The file is opened for writing only now, so a failed check above leaves it untouched.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
      if (!out) return Fail("cannot write " + path);
      return 0;
    }
    return Fail("no reserved room (section .mdesc) in " + path);
  } catch (const std::out_of_range&) {
    return Fail(path + " is truncated");
  }
}
