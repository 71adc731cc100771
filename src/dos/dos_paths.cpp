#include "dos/dos_paths.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "text/cp866.h"
#include "text/runtime_error.h"

namespace edrive {

namespace fs = std::filesystem;

namespace {

constexpr unsigned char lowerAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// A DOS name (CP866 bytes) as the host spells names: UTF-8. ASCII and control
// bytes stay themselves; they are no glyphs in a name.
std::string hostSpelling(std::string_view dosName) {
  std::string out;
  for (char c : dosName) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      char byte = c;
      out += toUtf8(TextView(&byte, 1));
    }
  }
  return out;
}

// Lower case of the letters that CP866 has: Latin, Cyrillic А-Я and Ё, Є, Ї, Ў.
constexpr char32_t lowerLetter(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  return cp;
}

// Decodes UTF-8; nullopt when `s` is not UTF-8.
std::optional<std::u32string> decodeStrict(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = lead < 0x80                  ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || i + length > s.size()) return std::nullopt;
    char32_t cp = cp866::decodeUtf8(s, i);
    if (cp == 0xFFFFFFFF) return std::nullopt;
    out.push_back(cp);
  }
  return out;
}

// What names are compared by: their letters in lower case. A host name that is
// not UTF-8 is taken as CP866, as older versions of these programs wrote them.
std::u32string caseKey(std::string_view hostName) {
  std::optional<std::u32string> decoded = decodeStrict(hostName);
  if (!decoded) decoded = decodeStrict(hostSpelling(hostName));
  std::u32string key = decoded.value_or(std::u32string());
  for (char32_t& cp : key) cp = lowerLetter(cp);
  return key;
}

// The DOS name in capitals, as DOS creates names: a-z and the Cyrillic lower case of CP866.
std::string upperDos(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 0x20);
    else if (b >= 0xA0 && b <= 0xAF) b = static_cast<unsigned char>(b - 0x20);  // а-п
    else if (b >= 0xE0 && b <= 0xEF) b = static_cast<unsigned char>(b - 0x50);  // р-я
    else if (b >= 0xF0 && b <= 0xF7 && (b & 1) != 0) b = static_cast<unsigned char>(b - 1);  // ё є ї ў
    c = static_cast<char>(b);
  }
  return out;
}

enum class Kind { directory, file };

bool isKind(const fs::file_status& status, Kind kind) {
  if (!fs::exists(status)) return false;
  return fs::is_directory(status) == (kind == Kind::directory);
}

struct Match {
  std::optional<std::string> name;  // host name of the entry of the wanted kind
  bool otherKind = false;           // an entry of that name exists but is of the other kind
};

// Finds the DOS name `dosName` in `dir` as `kind`, ignoring the case of letters.
Match findEntry(const fs::path& dir, const std::string& dosName, Kind kind) {
  const std::string name = hostSpelling(dosName);
  const std::u32string key = caseKey(name);
  Match match;
  std::error_code ec;
  // The exact name first: it needs no listing, so it also works in a directory
  // that may be searched but not read.
  fs::file_status exact = fs::status(dir / name, ec);
  if (isKind(exact, kind)) {
    match.name = name;
    return match;
  }
  match.otherKind = fs::exists(exact);

  fs::directory_iterator it(dir, ec);
  if (ec) throw RuntimeError(dosErrorNumber(ec), "cannot list " + dir.string() + ": " + ec.message());
  for (const fs::directory_entry& entry : it) {
    std::string host = entry.path().filename().string();
    if (caseKey(host) != key) continue;
    std::error_code statusError;
    fs::file_status status = entry.status(statusError);
    if (isKind(status, kind)) {
      if (!match.name || host < *match.name) match.name = std::move(host);
    } else if (fs::exists(status)) {
      match.otherKind = true;
    }
  }
  return match;
}

// A DOS path taken apart: the drive (0 for none), then the components.
struct DosName {
  char drive = 0;
  std::vector<std::string> parts;
};

DosName split(std::string_view dosPath) {
  DosName name;
  if (dosPath.find('\0') != std::string_view::npos) throw RuntimeError(errnum::pathFileAccess);
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    char letter = static_cast<char>(lowerAscii(static_cast<unsigned char>(dosPath[0])));
    if (letter < 'a' || letter > 'z') throw RuntimeError(errnum::pathNotFound);
    name.drive = letter;
    dosPath.remove_prefix(2);
  }
  std::size_t start = 0;
  while (true) {
    std::size_t end = dosPath.find_first_of("\\/", start);
    name.parts.emplace_back(dosPath.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return name;
}

}  // namespace

DosPaths::DosPaths() { drives_['e' - 'a'] = fs::path("."); }

void DosPaths::mapDrive(char letter, fs::path hostDir) {
  auto c = lowerAscii(static_cast<unsigned char>(letter));
  if (c < 'a' || c > 'z') throw std::invalid_argument("drive letter must be A to Z");
  drives_[c - 'a'] = std::move(hostDir);
}

fs::path DosPaths::resolveExisting(std::string_view dosPath) const {
  return resolve(dosPath, false);
}

fs::path DosPaths::resolveForWrite(std::string_view dosPath) const {
  return resolve(dosPath, true);
}

fs::path DosPaths::resolve(std::string_view dosPath, bool forWrite) const {
  DosName name = split(dosPath);
  const std::string shown = hostSpelling(dosPath);  // for the messages
  fs::path root = fs::path(".");
  if (name.drive != 0) {
    const auto& mapped = drives_[name.drive - 'a'];
    if (!mapped) {
      const char letter = static_cast<char>(name.drive - 'a' + 'A');
      throw RuntimeError(errnum::pathNotFound, shown + ": drive " + letter + ": is not mapped (--drive " + letter + "=DIR)");
    }
    root = *mapped;
  }
  std::error_code ec;
  if (!fs::is_directory(root, ec))
    throw RuntimeError(errnum::pathNotFound, shown + ": " + root.string() + " is not a directory");

  // The last component is the file name; "." and ".." there name a directory.
  std::string fileName = name.parts.back();
  name.parts.pop_back();
  if (fileName == "." || fileName == "..") {
    name.parts.push_back(fileName);
    fileName.clear();
  }

  std::vector<std::string> hostDirs;
  for (const std::string& part : name.parts) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (hostDirs.empty()) throw RuntimeError(errnum::pathNotFound, shown + ": \"..\" leaves the drive's directory");
      hostDirs.pop_back();
      continue;
    }
    fs::path dir = root;
    for (const std::string& d : hostDirs) dir /= d;
    Match match = findEntry(dir, part, Kind::directory);
    if (!match.name)
      throw RuntimeError(errnum::pathNotFound, shown + ": no directory " + hostSpelling(part) + " in " + dir.string());
    hostDirs.push_back(*match.name);
  }
  if (fileName.empty()) throw RuntimeError(errnum::pathFileAccess, shown + ": names a directory, not a file");

  fs::path dir = root;
  for (const std::string& d : hostDirs) dir /= d;
  Match match = findEntry(dir, fileName, Kind::file);
  if (match.name) return dir / *match.name;
  if (match.otherKind)
    throw RuntimeError(errnum::pathFileAccess, shown + ": " + (dir / hostSpelling(fileName)).string() + " is a directory");
  if (!forWrite) throw RuntimeError(errnum::fileNotFound, shown + ": no file " + hostSpelling(fileName) + " in " + dir.string());
  return dir / hostSpelling(upperDos(fileName));
}

int dosErrorNumber(std::error_code error) {
  if (error.category() != std::generic_category() && error.category() != std::system_category())
    return errnum::deviceIoError;
  switch (error.value()) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return errnum::permissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return errnum::diskFull;
    case ENOENT:
    case ENOTDIR:
      return errnum::pathNotFound;
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return errnum::pathFileAccess;
    default:
      return errnum::deviceIoError;
  }
}

}  // namespace edrive
