// Reads the resources and header fields back from the built executable,
// through the system's own resource functions where there are some.
#include <gtest/gtest.h>
#include <windows.h>
#include <imagehlp.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Languages compares whole lists with these values, so a resource stored in an extra language
// fails a test just as a missing one does.
constexpr WORD kSlovak = MAKELANGID(LANG_SLOVAK, SUBLANG_SLOVAK_SLOVAKIA);
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// Each byte of the variable becomes one wchar_t without any decoding, so the path has to be plain
// ASCII. An unset variable gives an empty path.
std::wstring ExecutablePath() {
  const char* path = std::getenv("MIRVALO_SCR");
  return path ? std::wstring(path, path + std::strlen(path)) : std::wstring();
}

// The executable is loaded once for all tests of the suite and shared through the static handle. A
// failed load leaves the handle null, and SetUp then fails each test with a message before its
// body runs.
class Resources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Loaded as data, the executable runs no code and resolves no imports. The handle is for
    // resource functions and is not a plain base address.
    module_ = LoadLibraryExW(ExecutablePath().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
  }
  void SetUp() override { ASSERT_NE(module_, nullptr) << "cannot load MIRVALO_SCR"; }

  // An empty vector stands for a resource that was not found, so callers check for emptiness or an
  // exact size before reading. The bytes are copied and do not depend on the module staying
  // loaded.
  static std::vector<std::uint8_t> Data(LPCWSTR type, LPCWSTR name, WORD language) {
    HRSRC found = FindResourceExW(module_, type, name, language);
    if (!found) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module_, found)));
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(module_, found));
  }
  // The callback captures nothing, so that it converts to a plain function pointer; the vector
  // reaches it through the LONG_PTR argument. If the resource is missing, the list stays empty.
  static std::vector<WORD> Languages(LPCWSTR type, LPCWSTR name) {
    std::vector<WORD> languages;
    EnumResourceLanguagesW(
        module_, type, name,
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list) -> BOOL {
          reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
          // TRUE continues the enumeration; stopping here would hide further languages.
          return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
    return languages;
  }

  static HMODULE module_;
};
HMODULE Resources::module_ = nullptr;

TEST_F(Resources, DisplayNameIsTheOnlyStringOfItsBlockInSlovak) {
  // Strings 0 to 15 form block 1: sixteen counted UTF-16 strings.
  EXPECT_EQ(Languages(RT_STRING, MAKEINTRESOURCEW(1)), std::vector<WORD>{kSlovak});
  const std::vector<std::uint8_t> block = Data(RT_STRING, MAKEINTRESOURCEW(1), kSlovak);
  ASSERT_FALSE(block.empty());
  const auto* p = reinterpret_cast<const wchar_t*>(block.data());
  for (int id = 0; id < 16; ++id) {
    // A string is a length word followed by that many characters, with no terminator. String 1 has
    // 11 characters and so takes 12 words, while an empty string is a single zero word and moves p
    // by one.
    const std::wstring text(p + 1, p + 1 + *p);
    EXPECT_EQ(text, id == 1 ? L"Ostrapel..." : L"") << "string " << id;
    p += 1 + *p;
  }
}

TEST_F(Resources, ModuleDescriptionIsUtf16WithOneZeroCharacter) {
  EXPECT_EQ(Languages(RT_RCDATA, L"DESCRIPTION"), std::vector<WORD>{kNeutral});
  const std::vector<std::uint8_t> data = Data(RT_RCDATA, L"DESCRIPTION", kNeutral);
  // The explicit count takes in the literal's terminator: 17 visible characters plus the zero make
  // 18, or 36 bytes. Without the count the string would end before the zero.
  const std::wstring expected(L"CRNSAVE: Ostrapel", 18);  // with its zero
  ASSERT_EQ(data.size(), expected.size() * sizeof(wchar_t));
  EXPECT_EQ(std::memcmp(data.data(), expected.data(), data.size()), 0);
}

#pragma pack(push, 2)
// Packing to 2 keeps the entry at its stored 14 bytes; default alignment would pad it to 16 and
// break the size check and the copy below.
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST_F(Resources, IconIsOne32By32TrueColourImageWithoutTransparency) {
  EXPECT_EQ(Languages(RT_GROUP_ICON, L"MAINICON"), std::vector<WORD>{kSlovak});
  const std::vector<std::uint8_t> group = Data(RT_GROUP_ICON, L"MAINICON", kSlovak);
  ASSERT_EQ(group.size(), 6 + sizeof(GroupIconEntry));
  const auto* header = reinterpret_cast<const WORD*>(group.data());
  EXPECT_EQ(header[1], 1);  // icons, not cursors
  EXPECT_EQ(header[2], 1);  // one image
  // The entry follows three header words, at offset 6. Copying it out avoids reading a DWORD
  // through a misaligned pointer.
  GroupIconEntry entry;
  std::memcpy(&entry, group.data() + 6, sizeof entry);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.bitCount, 24);
  // This id is the name under which the RT_ICON image is looked up next.
  EXPECT_EQ(entry.id, 1);

  const std::vector<std::uint8_t> image = Data(RT_ICON, MAKEINTRESOURCEW(1), kSlovak);
  // 40 bytes of header, 3072 of colour and 128 of mask make 3240. Rows need no padding, since 96
  // colour bytes and 4 mask bytes are already multiples of four.
  ASSERT_EQ(image.size(), 40u + 32 * 32 * 3 + 32 * 4);
  BITMAPINFOHEADER info;
  std::memcpy(&info, image.data(), sizeof info);
  EXPECT_EQ(info.biWidth, 32);
  EXPECT_EQ(info.biHeight, 64);  // colour rows and mask rows
  EXPECT_EQ(info.biBitCount, 24);
  const std::uint8_t* colours = image.data() + 40;
  const std::uint8_t* mask = colours + 32 * 32 * 3;
  // A zero mask bit leaves the colour pixel opaque, so the whole mask must be zero.
  for (int i = 0; i < 32 * 4; ++i) ASSERT_EQ(mask[i], 0) << "mask byte " << i;

  // Rows are stored bottom first, blue green red.
  auto pixel = [&](int x, int y) {
    // Pixel (16, 3) is in stored row 31 - 3 = 28, at byte (28 * 32 + 16) * 3 = 2736. The bytes are
    // passed in reverse because RGB takes red first.
    const std::uint8_t* p = colours + ((31 - y) * 32 + x) * 3;
    return RGB(p[2], p[1], p[0]);
  };
  EXPECT_EQ(pixel(0, 0), RGB(0xFF, 0xFF, 0xFF));    // white ground
  EXPECT_EQ(pixel(16, 3), RGB(0x00, 0x00, 0xFF));   // blue bar at the top
  EXPECT_EQ(pixel(4, 16), RGB(0xFF, 0x00, 0x00));   // red bar at 9 o'clock
  EXPECT_EQ(pixel(16, 16), RGB(0xFF, 0x00, 0xFF));  // magenta hub
}

TEST_F(Resources, VersionRecord) {
  EXPECT_EQ(Languages(RT_VERSION, MAKEINTRESOURCEW(1)), std::vector<WORD>{kSlovak});
  ASSERT_FALSE(Data(RT_VERSION, MAKEINTRESOURCEW(1), kSlovak).empty());
  const std::wstring path = ExecutablePath();
  // The size is 0 when there is no version record, which the next check catches.
  std::vector<std::uint8_t> data(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  ASSERT_FALSE(data.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(data.size()), data.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  // VerQueryValueW returns pointers into data, so data must stay alive and unresized while fixed,
  // translation and the string values are in use.
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const DWORD parts[] = {MIRVALO_VERSION_PARTS};
  // Each DWORD packs two parts, the first in the high word: 1 and 2 would give 0x00010002.
  EXPECT_EQ(fixed->dwFileVersionMS, parts[0] << 16 | parts[1]);
  EXPECT_EQ(fixed->dwFileVersionLS, parts[2] << 16 | parts[3]);
  EXPECT_EQ(fixed->dwProductVersionMS, parts[0] << 16 | parts[1]);
  EXPECT_EQ(fixed->dwProductVersionLS, parts[2] << 16 | parts[3]);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, 4u);
  EXPECT_EQ(fixed->dwFileType, 1u);
  EXPECT_EQ(fixed->dwFileSubtype, 0u);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &size));
  // Four bytes are exactly one pair of language and code page. The pair, written as hex digits,
  // names the string block 040904E4 queried below.
  ASSERT_EQ(size, 4u);
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 0x04E4);

  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } strings[] = {{L"FileVersion", MIRVALO_VERSION_TEXT}, {L"ProductVersion", L"1.0.0.0"},
                 {L"LegalTrademarks", L""},     {L"ProductName", L""},
                 {L"Comments", L""}};
  for (const auto& s : strings) {
    wchar_t* value = nullptr;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904E4\\") + s.name;
    ASSERT_TRUE(VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &size))
        << "no " << std::string(s.name, s.name + wcslen(s.name));
    // The reported size can include the terminator; wcsnlen drops it and never reads past the
    // value.
    EXPECT_EQ(std::wstring(value, wcsnlen(value, size)), s.value);
  }
}

TEST_F(Resources, FormDescriptionHoldsTheLayout) {
  EXPECT_EQ(Languages(RT_RCDATA, L"TSCRNSAVE"), std::vector<WORD>{kNeutral});
  const std::vector<std::uint8_t> data = Data(RT_RCDATA, L"TSCRNSAVE", kNeutral);
  const std::string text(data.begin(), data.end());
  const char* lines[] = {
      "object scrnsave: Tscrnsave\n",
      "  BorderStyle = bsNone\n",
      "  Caption = 'Ostrapel'\n",
      "  ClientHeight = 560\n",
      "  ClientWidth = 744\n",
      "  Color = clBlack\n",
      "  Font.Charset = EASTEUROPE_CHARSET\n",
      "  Font.Color = clGreen\n",
      "  Font.Height = -32\n",
      "  Font.Name = 'Verdana'\n",
      "  FormStyle = fsStayOnTop\n",
      "  KeyPreview = True\n",
      "  TextHeight = 38\n",
      "  object imaHodiny: TImage\n    Left = 0\n    Top = 0\n    Width = 377\n    Height = 201\n",
      "  object tirvolab: TLabel\n    Left = 16\n    Top = 16\n",
      "    Hint = ' meracia technika '\n",
      "    Font.Color = $00B00070\n    Font.Height = -13\n",
      "  object datepan: TPanel\n    Left = 472\n    Top = 530\n    Width = 272\n    Height = 30\n",
      "    Anchors = [akRight, akBottom]\n",
      "    Caption = 'datepan'\n",
      "    Font.Charset = DEFAULT_CHARSET\n    Font.Color = clSilver\n",
      "  object casovac: TTimer\n    Interval = 400\n",
  };
  // Each entry may occur anywhere in the text, so their order is not checked, but lines joined in
  // one entry must follow each other directly. A missing resource gives empty text and reports
  // every entry.
  for (const char* line : lines) EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(Resources, ManifestAsksForPerMonitorDpi) {
  const std::vector<std::uint8_t> data = Data(RT_MANIFEST, MAKEINTRESOURCEW(1), kNeutral);
  const std::string text(data.begin(), data.end());
  EXPECT_NE(text.find("PerMonitorV2"), std::string::npos);
}

// The header fields, read from the file itself.
class ImageHeader : public ::testing::Test {
 protected:
  // The bytes are the file as stored, not as mapped, so addresses from the headers must go through
  // OffsetOf. nt points into bytes, which must not be resized afterwards.
  void SetUp() override {
    std::ifstream in(ExecutablePath().c_str(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1024u);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(bytes.data() + dos->e_lfanew);
    ASSERT_EQ(nt->Signature, IMAGE_NT_SIGNATURE);
  }
  // The file offset of an address in the image.
  std::size_t OffsetOf(DWORD rva) const {
    const IMAGE_SECTION_HEADER* s = IMAGE_FIRST_SECTION(nt);
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++s) {
      // Only the part of a section backed by file data counts. For example, with a section at
      // address 0x2000 stored at 0x600, address 0x2010 gives offset 0x610.
      if (rva >= s->VirtualAddress && rva < s->VirtualAddress + s->SizeOfRawData) {
        return rva - s->VirtualAddress + s->PointerToRawData;
      }
    }
    // Zero can mean "not found" because the file begins with its DOS header, not with section
    // data.
    return 0;
  }
  std::vector<char> bytes;
  const IMAGE_NT_HEADERS64* nt = nullptr;
};

TEST_F(ImageHeader, SingleByteDescriptionAtDataDirectoryEntry7) {
  const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[7];
  const std::string expected("CRNSAVE: Ostrapel", 18);  // with its zero byte
  ASSERT_EQ(entry.Size, expected.size());
  const std::size_t at = OffsetOf(entry.VirtualAddress);
  ASSERT_NE(at, 0u);
  // Building the string with the entry's size keeps the zero byte in the comparison.
  EXPECT_EQ(std::string(bytes.data() + at, entry.Size), expected);
}

TEST_F(ImageHeader, GuiSubsystemAndAValidChecksum) {
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  DWORD stored = 0, computed = 0;
  std::wstring path = ExecutablePath();
  // The checksum is computed over the whole file and compared with the header's field, so a step
  // that changes the finished executable must also update that field.
  ASSERT_EQ(MapFileAndCheckSumW(path.data(), &stored, &computed), CHECKSUM_SUCCESS);
  EXPECT_EQ(stored, computed);
}

}  // namespace
