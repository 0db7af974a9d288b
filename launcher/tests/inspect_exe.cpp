// Reads the shipped launcher.exe and checks what the player's Windows sees of it before it runs:
// a GUI program of the architecture asked for (x86: PE32, x86-64: PE32+), importing only Windows' own libraries (so it starts without a compiler
// runtime beside it), with one icon group of a 128x128 and a 32x32 image at 32 bits per pixel, a
// manifest that asks for no elevation and declares the program long-path aware, and no version
// resource.
// With `version`, reads a DLL's version resource instead: the fixed file and product versions
// and the texts FileVersion and ProductVersion all name VERSION (x.y.z), and the file has a
// product name and a description.
//
// Usage: inspect_exe x86|x86-64 LAUNCHER.exe
//        inspect_exe version FILE.dll VERSION
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Compared with machine() and, together with the optional header's magic below, decide whether the
// file is the x86 (PE32) or the x86-64 (PE32+) program the first argument asks for.
constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::uint16_t kSubsystemWindowsGui = 2;
// Resource type ids, matched against the first level of the resource tree, which resources()
// reports as the first half of each key.
constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kIconGroupType = 14;
constexpr std::uint32_t kVersionType = 16;
constexpr std::uint32_t kManifestType = 24;

// Holds the whole file in memory and reads little-endian fields at file offsets. The constructor
// finds the headers and the section table, and offset() uses that table to turn a virtual address
// into a file offset. Every read goes through u16, so a short or damaged file throws
// std::runtime_error; main and checkVersion catch it and count it as one failed check.
class PeFile {
 public:
  explicit PeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (u16(0) != 0x5A4D) throw std::runtime_error("no MZ header");
    // The word at 0x3C gives the file offset of the PE signature; header_ keeps it, since the
    // machine, section count and optional header are all found relative to it.
    header_ = u32(0x3C);
    if (u32(header_) != 0x00004550) throw std::runtime_error("no PE header");
    optional_ = header_ + 24;
    // The section table follows the optional header, whose size is the 16-bit field at header_ +
    // 20, so a larger optional header moves the table rather than being misread.
    const std::uint32_t sectionCount = u16(header_ + 6);
    std::uint32_t section = optional_ + u16(header_ + 20);
    for (std::uint32_t i = 0; i < sectionCount; ++i, section += 40) {
      // Each 40-byte entry gives its virtual address at 12 and its file offset at 20. The size is
      // the larger of the virtual size (8) and the raw size (16), so an address inside either one
      // counts as inside the section.
      sections_.push_back({u32(section + 12), std::max(u32(section + 8), u32(section + 16)), u32(section + 20)});
    }
  }

  std::uint16_t machine() const { return u16(header_ + 4); }
  std::uint16_t magic() const { return u16(optional_); }
  std::uint16_t subsystem() const { return u16(optional_ + 68); }

  std::uint32_t directoryRva(int index) const {
    // The data directories follow the fields of the optional header, which are 16 bytes longer in
    // PE32+. Each directory is 8 bytes, an address then a size; index 1 is the import table and
    // index 2 the resource tree.
    const std::uint32_t directories = optional_ + (magic() == kPe32 ? 96 : 112);
    return u32(directories + 8 * index);
  }

  std::vector<std::string> importedLibraries() const {
    std::vector<std::string> names;
    const std::uint32_t rva = directoryRva(1);
    if (rva == 0) return names;
    // Import descriptors are 20 bytes each, with the name's address at +12. The list ends at the
    // first descriptor whose name address is zero, and a library listed twice is returned twice.
    for (std::uint32_t entry = offset(rva); u32(entry + 12) != 0; entry += 20) names.push_back(text(offset(u32(entry + 12))));
    return names;
  }

  // Every resource as (type, id) -> data; named entries are not used by the launcher.
  std::multimap<std::pair<std::uint32_t, std::uint32_t>, std::string> resources() const {
    std::multimap<std::pair<std::uint32_t, std::uint32_t>, std::string> result;
    const std::uint32_t rva = directoryRva(2);
    if (rva == 0) return result;
    const std::uint32_t root = offset(rva);
    // The tree has three levels: type, then id, then language. An entry's second word has its high
    // bit set when it points to a subdirectory, so it is masked to get an offset from the root. At
    // the last level it is the offset of a data entry, whose first word is the data's address and
    // second its size. The key holds each entry's first word exactly as read.
    for (const auto& [type, names] : directory(root, root)) {
      for (const auto& [id, languages] : directory(root, root + (names & 0x7FFFFFFF))) {
        for (const auto& [language, leaf] : directory(root, root + (languages & 0x7FFFFFFF))) {
          (void)language;
          const std::uint32_t dataEntry = root + leaf;
          const std::uint32_t data = offset(u32(dataEntry));
          result.emplace(std::make_pair(type, id), std::string(bytes_.begin() + data, bytes_.begin() + data + u32(dataEntry + 4)));
        }
      }
    }
    return result;
  }

 private:
  struct Section {
    std::uint32_t rva, size, fileOffset;
  };

  // Reads a directory's named-entry and id-entry counts at +12 and +14, then that many 8-byte
  // entries from +16, as raw (first word, second word) pairs. The first parameter is not read.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> directory(std::uint32_t, std::uint32_t at) const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    const std::uint32_t count = u16(at + 12) + u16(at + 14);
    for (std::uint32_t i = 0; i < count; ++i) entries.emplace_back(u32(at + 16 + 8 * i), u32(at + 20 + 8 * i));
    return entries;
  }

  // Returns the offset within the first section that contains the address; an address in no
  // section throws rather than reading unrelated bytes.
  std::uint32_t offset(std::uint32_t rva) const {
    for (const Section& s : sections_) {
      if (rva >= s.rva && rva < s.rva + s.size) return rva - s.rva + s.fileOffset;
    }
    throw std::runtime_error("address outside every section");
  }

  // The one bounds check for every numeric read, since u32 is built from two u16 calls.
  std::uint16_t u16(std::uint32_t at) const {
    if (at + 2 > bytes_.size()) throw std::runtime_error("truncated file");
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::uint32_t u32(std::uint32_t at) const { return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16; }
  // Reads a NUL-terminated name; at() checks only that its first byte lies inside the file.
  std::string text(std::uint32_t at) const { return std::string(reinterpret_cast<const char*>(&bytes_.at(at))); }

  std::vector<unsigned char> bytes_;
  std::uint32_t header_ = 0;
  std::uint32_t optional_ = 0;
  std::vector<Section> sections_;
};

// Shared by every call of check, and read at the end for the tally and the exit code.
int passed = 0;
int failed = 0;

// Prints one line per check, for example "FAILED: one manifest -- found 0"; the found text is
// appended only when it is not empty.
void check(const std::string& what, bool ok, const std::string& found = "") {
  (ok ? passed : failed)++;
  std::printf("%s: %s%s%s\n", ok ? "ok" : "FAILED", what.c_str(), found.empty() ? "" : " -- found ", found.c_str());
}

// Builds the value from its highest byte down, so the bytes 34 12 with size 2 give 0x1234. at()
// throws std::out_of_range past the data, which the callers' catch of std::exception counts as a
// failure.
std::uint32_t le(const std::string& data, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(data.at(at + i));
  return value;
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Width, height and bits per pixel of an icon image: a bitmap whose height counts colour and mask
// rows, or a PNG.
std::tuple<std::uint32_t, std::uint32_t, std::uint32_t> iconImageFormat(const std::string& image) {
  // For a PNG, the IHDR chunk gives width and height big-endian at 16 and 20, then bit depth at 24
  // and colour type at 25. Depth 8 with colour type 6 is 8-bit RGBA, reported as 32 bits; any
  // other PNG reports 0, so it fails the comparison.
  if (image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    const auto be = [&](std::size_t at) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(image.at(at)) << 24 |
                                        static_cast<unsigned char>(image.at(at + 1)) << 16 |
                                        static_cast<unsigned char>(image.at(at + 2)) << 8 |
                                        static_cast<unsigned char>(image.at(at + 3)));
    };
    const bool rgba8 = image.at(24) == 8 && image.at(25) == 6;
    return {be(16), be(20), rgba8 ? 32 : 0};
  }
  // A bitmap header stores width at 4, height at 8 and bit count at 14. The height covers both
  // colour and mask rows, so a 128x128 image stores 256 and is halved.
  return {le(image, 4, 4), le(image, 8, 4) / 2, le(image, 14, 2)};
}

// The value of the longPathAware setting, read as Windows reads it: an element of that local name
// in the 2016 WindowsSettings namespace, inside windowsSettings inside application; what was found
// instead when it is not there.
std::string longPathAwareness(const std::string& manifest) {
  const std::string kNamespace = "http://schemas.microsoft.com/SMI/2016/WindowsSettings";
  // windowsSettings is searched for only after application starts, so a windowsSettings element
  // before it is not taken.
  const std::size_t application = manifest.find("<application");
  const std::size_t settings = manifest.find("<windowsSettings", application);
  if (application == std::string::npos || settings == std::string::npos) return "no windowsSettings in application";
  const std::size_t settingsEnd = manifest.find("</windowsSettings>", settings);
  const std::size_t name = manifest.find("longPathAware", settings);
  if (name == std::string::npos || name > settingsEnd) return "no longPathAware in windowsSettings";
  // The text between the nearest '<' and the name must be empty or end in ':'. For
  // "<ws2:longPathAware" the prefix is "ws2:", and the declaration sought becomes xmlns:ws2 set to
  // the namespace; an attribute named longPathAware leaves a prefix without ':' and is reported.
  const std::size_t open = manifest.rfind('<', name);
  const std::string prefix = manifest.substr(open + 1, name - open - 1);
  if (!prefix.empty() && prefix.back() != ':') return "not an element: " + prefix;
  const std::size_t tagEnd = manifest.find('>', name);
  // The namespace is declared on the element itself, or for its prefix on windowsSettings.
  const std::string declaration = prefix.empty() ? "xmlns=\"" + kNamespace + "\""
                                                 : "xmlns:" + prefix.substr(0, prefix.size() - 1) + "=\"" + kNamespace + "\"";
  // Each search is confined to an opening tag: the element's own from '<' to its '>', and
  // windowsSettings' from its start to its first '>'.
  const bool onElement = manifest.substr(open, tagEnd - open).find(declaration) != std::string::npos;
  const bool onSettings = manifest.substr(settings, manifest.find('>', settings) - settings).find(declaration) != std::string::npos;
  if (!onElement && !onSettings) return "longPathAware outside the WindowsSettings namespace";
  // The value is the text up to the next '<', trimmed of whitespace and lowercased, so " True "
  // reads as "true".
  const std::size_t valueEnd = manifest.find('<', tagEnd);
  std::string value = manifest.substr(tagEnd + 1, valueEnd - tagEnd - 1);
  value.erase(0, value.find_first_not_of(" \t\r\n"));
  value.erase(value.find_last_not_of(" \t\r\n") + 1);
  return lower(value);
}

// One block of a version resource: its key, its value (text values as UTF-8,
// binary ones as bytes) and its children; see VS_VERSIONINFO.
struct VersionBlock {
  std::string key, value;
  std::vector<VersionBlock> children;
};

// Reads 16-bit units up to a zero unit and accepts only ASCII, throwing on anything else. END
// receives the offset just past the terminator.
std::string utf16Text(const std::string& data, std::size_t at, std::size_t* end) {
  std::string out;
  for (; le(data, at, 2) != 0; at += 2) {
    const std::uint32_t unit = le(data, at, 2);
    if (unit >= 0x80) throw std::runtime_error("a version text outside ASCII");
    out += static_cast<char>(unit);
  }
  *end = at + 2;
  return out;
}

// Each block starts with its total length, value length and type (1 for text), then its key at 6.
// The value and each child start on a 4-byte boundary; for example, a key ending at offset 38 puts
// the value at 40.
VersionBlock versionBlock(const std::string& data, std::size_t at) {
  const auto align = [](std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); };
  const std::size_t length = le(data, at, 2), valueLength = le(data, at + 2, 2), type = le(data, at + 4, 2);
  // Fewer than 6 bytes cannot hold the header, and a block reaching past the data would make the
  // reads below leave the resource.
  if (length < 6 || at + length > data.size()) throw std::runtime_error("a version block past its resource");
  VersionBlock block;
  std::size_t next;
  block.key = utf16Text(data, at + 6, &next);
  std::size_t value = align(next);
  if (type == 1) {
    if (valueLength > 0) block.value = utf16Text(data, value, &next);
    // A text value's length counts 16-bit units, so it spans twice as many bytes; a binary value's
    // length counts bytes.
    next = value + 2 * valueLength;
  } else {
    block.value = data.substr(value, valueLength);
    next = value + valueLength;
  }
  // Children fill the rest of the parent's length, each one starting at the aligned end of the one
  // before it.
  for (std::size_t child = align(next); child < at + length; child = align(child + le(data, child, 2))) {
    block.children.push_back(versionBlock(data, child));
    if (le(data, child, 2) == 0) break;
  }
  return block;
}

// The texts of every string table, by name.
void versionTexts(const VersionBlock& block, std::map<std::string, std::string>& texts) {
  // Any block with a non-empty value and no children is recorded, binary values included. A key
  // seen again overwrites the earlier value.
  for (const VersionBlock& child : block.children) {
    if (!child.value.empty() && child.children.empty()) texts[child.key] = child.value;
    versionTexts(child, texts);
  }
}

int checkVersion(const std::string& path, const std::string& version) {
  try {
    const PeFile file(path);
    std::vector<std::string> found;
    for (const auto& [key, data] : file.resources()) {
      if (key.first == kVersionType) found.push_back(data);
    }
    check("one version resource", found.size() == 1, std::to_string(found.size()));
    if (found.size() == 1) {
      const VersionBlock root = versionBlock(found[0], 0);
      check("a VS_VERSION_INFO block", root.key == "VS_VERSION_INFO", root.key);
      const std::string& fixed = root.value;
      // The fixed file information is at least 52 bytes and starts with the signature 0xFEEF04BD.
      const bool hasFixedInfo = fixed.size() >= 52 && le(fixed, 0, 4) == 0xFEEF04BD;
      check("fixed file information", hasFixedInfo);
      if (hasFixedInfo) {
        const auto dotted = [&](std::size_t at) {
          return std::to_string(le(fixed, at + 2, 2)) + "." + std::to_string(le(fixed, at, 2)) + "." +
                 std::to_string(le(fixed, at + 6, 2)) + "." + std::to_string(le(fixed, at + 4, 2));
        };
        check("file version " + version + ".0", dotted(8) == version + ".0", dotted(8));
        check("product version " + version + ".0", dotted(16) == version + ".0", dotted(16));
      }
      std::map<std::string, std::string> texts;
      versionTexts(root, texts);
      // operator[] inserts an empty text for a missing key, so an absent FileVersion is reported
      // with nothing found.
      check("FileVersion text " + version, texts["FileVersion"] == version, texts["FileVersion"]);
      check("ProductVersion text " + version, texts["ProductVersion"] == version, texts["ProductVersion"]);
      check("a product name", !texts["ProductName"].empty());
      check("a file description", !texts["FileDescription"].empty());
    }
  } catch (const std::exception& e) {
    check(std::string("readable version resource: ") + e.what(), false);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "version") return checkVersion(argv[2], argv[3]);
  // Without exactly two arguments the architecture is empty, which falls through to the usage
  // message and exit code 2; otherwise 0 means every check passed and 1 that any failed.
  const std::string architecture = argc == 3 ? argv[1] : "";
  if (architecture != "x86" && architecture != "x86-64") {
    std::fprintf(stderr, "usage: %s x86|x86-64 LAUNCHER.exe | version FILE.dll VERSION\n", argv[0]);
    return 2;
  }
  try {
    const PeFile exe(argv[2]);
    if (architecture == "x86") {
      check("32-bit x86 program", exe.machine() == kMachineI386 && exe.magic() == kPe32);
    } else {
      check("x86-64 program", exe.machine() == kMachineAmd64 && exe.magic() == kPe32Plus);
    }
    check("GUI subsystem", exe.subsystem() == kSubsystemWindowsGui, std::to_string(exe.subsystem()));

    // Names are compared lowercased, as imports may spell them in any case. There is one check per
    // imported library, so the number of checks depends on the file.
    const std::set<std::string> windowsLibraries = {"kernel32.dll", "user32.dll", "shlwapi.dll", "msvcrt.dll"};
    for (const std::string& library : exe.importedLibraries()) {
      check("imports only Windows' own libraries", windowsLibraries.count(lower(library)) == 1, library);
    }

    const auto resources = exe.resources();
    // Collects (id, data) for every resource of one type, whatever its language.
    const auto ofType = [&](std::uint32_t type) {
      std::vector<std::pair<std::uint32_t, std::string>> found;
      for (const auto& [key, data] : resources) {
        if (key.first == type) found.emplace_back(key.second, data);
      }
      return found;
    };

    const auto groups = ofType(kIconGroupType);
    check("one icon group", groups.size() == 1, std::to_string(groups.size()));
    if (groups.size() == 1) {
      const std::string& group = groups[0].second;
      // The group holds an image count at 4, then 14-byte entries from 6: width and height bytes
      // (0 meaning 256), bit count at +6, and the id of the icon resource at +12. Multisets keep a
      // repeated size counted twice, and an id with no icon leaves stored short of listed.
      const std::uint32_t count = le(group, 4, 2);
      std::multiset<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> listed, stored;
      const auto icons = ofType(kIconType);
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 14 * i;
        const std::uint32_t width = le(group, entry, 1), height = le(group, entry + 1, 1);
        listed.emplace(width == 0 ? 256 : width, height == 0 ? 256 : height, le(group, entry + 6, 2));
        const std::uint32_t id = le(group, entry + 12, 2);
        for (const auto& [iconId, image] : icons) {
          if (iconId == id) stored.insert(iconImageFormat(image));
        }
      }
      const std::multiset<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> wanted = {{128, 128, 32}, {32, 32, 32}};
      check("icon group lists 128x128 and 32x32 at 32 bits per pixel", listed == wanted, std::to_string(listed.size()) + " images");
      check("icon images are 128x128 and 32x32 at 32 bits per pixel", stored == wanted, std::to_string(stored.size()) + " images");
    }

    const auto manifests = ofType(kManifestType);
    check("one manifest", manifests.size() == 1, std::to_string(manifests.size()));
    if (manifests.size() == 1) {
      const std::string& manifest = manifests[0].second;
      // The attributes are the text of the tag up to its first '>'. Without the element they are
      // empty, so both checks below fail and show nothing found.
      const std::size_t element = manifest.find("<requestedExecutionLevel");
      const std::string attributes =
          element == std::string::npos ? "" : manifest.substr(element, manifest.find('>', element) - element);
      check("manifest requests asInvoker", attributes.find("level=\"asInvoker\"") != std::string::npos, attributes);
      check("manifest requests no UI access", attributes.find("uiAccess=\"false\"") != std::string::npos, attributes);
      const std::string longPaths = longPathAwareness(manifest);
      check("manifest declares the program long-path aware", longPaths == "true", longPaths);
    }

    // The program file must carry no version resource; only DLLs are checked for one, in version
    // mode.
    check("no version resource", ofType(kVersionType).empty());
  } catch (const std::exception& e) {
    check(std::string("readable program file: ") + e.what(), false);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
