#include "app/settings_file.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "app/utf.h"
#include "platform/error.h"

namespace zentick {
namespace {

constexpr std::size_t kMaxValueChars = 2047;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Bom = "\xFF\xFE";

enum class Encoding { kUtf8, kUtf8Bom, kUtf16Le, kAnsi };

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The text of an INI file, decoded to UTF-8 as a whole for reading. Line breaks
// are ASCII in every encoding the file can have, so decoding before splitting
// gives the lines that decoding each line would.
std::string DecodedText(std::string_view bytes, AnsiCodec& ansi) {
  if (bytes.starts_with(kUtf16Bom)) return Utf16LeToUtf8(bytes.substr(2));
  if (bytes.starts_with(kUtf8Bom)) return std::string(bytes.substr(3));
  return IsValidUtf8(bytes) ? std::string(bytes) : ansi.ToUtf8(bytes);
}

// One line as stored: `body` and `eol` (its terminator, empty on the last
// line) in the file's own bytes, so that a write leaves every line it does not
// change exactly as it was.
struct Line {
  std::string body;
  std::string eol;
};

// kNote: a blank line or a comment; kOther: any other line that is no entry.
enum class Kind { kOther, kNote, kSection, kEntry };

struct Parsed {
  Kind kind = Kind::kOther;
  std::string_view name;   // section name or key
  std::string_view value;  // raw value text after "="
};

Parsed ParseLine(std::string_view text) {
  Parsed p;
  const std::string_view t = Trim(text);
  if (t.empty() || t.front() == ';' || t.front() == '#') {
    p.kind = Kind::kNote;
    return p;
  }
  if (t.front() == '[') {
    const std::size_t close = t.find(']');
    p.kind = Kind::kSection;
    p.name = Trim(t.substr(1, close == std::string_view::npos ? t.npos : close - 1));
    return p;
  }
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return p;
  p.kind = Kind::kEntry;
  p.name = Trim(t.substr(0, eq));
  p.value = t.substr(eq + 1);
  return p;
}

// The file for a write: its lines in their own bytes, re-encoding only the line
// written or added.
class Document {
 public:
  Document(std::string_view bytes, AnsiCodec& ansi) : ansi_(ansi) {
    if (bytes.starts_with(kUtf16Bom)) {
      encoding_ = Encoding::kUtf16Le;
      prefix_ = kUtf16Bom;
      bytes.remove_prefix(2);
      // A stray last byte is no code unit; it stays the file's last byte.
      if (bytes.size() % 2 != 0) {
        tail_ = bytes.substr(bytes.size() - 1);
        bytes.remove_suffix(1);
      }
      eol_ = std::string("\r\0\n\0", 4);
      Split(bytes, 2);
    } else if (bytes.starts_with(kUtf8Bom)) {
      encoding_ = Encoding::kUtf8Bom;
      prefix_ = kUtf8Bom;
      Split(bytes.substr(3), 1);
    } else {
      encoding_ = IsValidUtf8(bytes) ? Encoding::kUtf8 : Encoding::kAnsi;
      Split(bytes, 1);
    }
  }

  void Set(std::string_view section, std::string_view key, std::string_view value) {
    std::optional<std::size_t> section_line;
    std::size_t insert_at = lines_.size();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::string text = Text(lines_[i]);
      const Parsed p = ParseLine(text);
      if (p.kind == Kind::kSection) {
        if (section_line) break;
        if (SameName(p.name, section)) {
          section_line = i;
          insert_at = i + 1;
        }
      } else if (section_line && p.kind == Kind::kEntry) {
        if (SameName(p.name, key)) {
          // Keep the key as the file spells it (AutoRun stays AutoRun).
          lines_[i].body = Encode(std::string(p.name) + "=" + std::string(value));
          return;
        }
        insert_at = i + 1;
      }
    }
    std::vector<Line> added;
    if (!section_line) added.push_back({Encode("[" + std::string(section) + "]"), eol_});
    added.push_back({Encode(std::string(key) + "=" + std::string(value)), eol_});
    if (insert_at > 0 && lines_[insert_at - 1].eol.empty()) lines_[insert_at - 1].eol = eol_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), added.begin(),
                  added.end());
  }

  // Removes every section of that name: its header and its lines down to the
  // last one before the next header that is neither blank nor a comment. The
  // comments above the header and those that close it stay: they may speak of
  // the section before, the next one or the whole file, and a stray comment
  // costs nothing where a lost one cannot be had back. False when there is none.
  bool EraseSection(std::string_view section) {
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    bool erased = false;
    std::size_t i = 0;
    while (i < lines_.size()) {
      const std::string text = Text(lines_[i]);
      const Parsed p = ParseLine(text);
      if (p.kind != Kind::kSection || !SameName(p.name, section)) {
        kept.push_back(std::move(lines_[i++]));
        continue;
      }
      erased = true;
      std::size_t end = ++i;  // one past the section's last line of substance
      for (; i < lines_.size(); ++i) {
        const Kind kind = ParseLine(Text(lines_[i])).kind;
        if (kind == Kind::kSection) break;
        if (kind != Kind::kNote) end = i + 1;
      }
      i = end;
    }
    lines_ = std::move(kept);
    return erased;
  }

  std::string Bytes() {
    std::string out = Joined();
    // An ANSI file whose bytes have become valid UTF-8 (the line that held its
    // only other bytes rewritten or erased) would read as UTF-8 from now on,
    // every character past ASCII a different one: it is stored as UTF-8.
    if (encoding_ == Encoding::kAnsi && IsValidUtf8(out) && !IsAscii(out)) {
      for (Line& line : lines_) line.body = ansi_.ToUtf8(line.body);
      encoding_ = Encoding::kUtf8;
      out = Joined();
    }
    return out;
  }

 private:
  std::string Joined() const {
    std::string out = prefix_;
    for (const Line& line : lines_) out += line.body + line.eol;
    return out + tail_;
  }

  static bool IsAscii(std::string_view bytes) {
    for (char c : bytes) {
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
  }

  // Splits at each line feed of `unit` bytes (a UTF-16 unit starts at an even
  // offset); a carriage return just before it belongs to the terminator.
  void Split(std::string_view bytes, std::size_t unit) {
    auto is = [&](std::size_t at, char c) {
      return bytes[at] == c && (unit == 1 || bytes[at + 1] == '\0');
    };
    std::size_t start = 0;
    for (std::size_t at = 0; at < bytes.size(); at += unit) {
      if (!is(at, '\n')) continue;
      const std::size_t body_end = (at >= start + unit && is(at - unit, '\r')) ? at - unit : at;
      lines_.push_back({std::string(bytes.substr(start, body_end - start)),
                        std::string(bytes.substr(body_end, at + unit - body_end))});
      start = at + unit;
    }
    if (start < bytes.size()) lines_.push_back({std::string(bytes.substr(start)), ""});
    for (const Line& line : lines_) {
      if (!line.eol.empty()) {
        eol_ = line.eol;
        break;
      }
    }
  }

  // The decoded (UTF-8) text of a line, for parsing.
  std::string Text(const Line& line) const {
    switch (encoding_) {
      case Encoding::kAnsi:
        return ansi_.ToUtf8(line.body);
      case Encoding::kUtf16Le:
        return Utf16LeToUtf8(line.body);
      default:
        return line.body;
    }
  }

  // A new line in the file's encoding. An ANSI file that cannot hold the text
  // becomes UTF-8 as a whole, so the user's value is never garbled.
  std::string Encode(const std::string& utf8) {
    if (encoding_ == Encoding::kUtf16Le) return Utf8ToUtf16Le(utf8);
    if (encoding_ != Encoding::kAnsi) return utf8;
    if (auto ansi = ansi_.FromUtf8(utf8)) return *ansi;
    for (Line& line : lines_) line.body = ansi_.ToUtf8(line.body);
    encoding_ = Encoding::kUtf8;
    return utf8;
  }

  AnsiCodec& ansi_;
  Encoding encoding_ = Encoding::kUtf8;
  std::string prefix_;  // the byte-order mark
  std::string tail_;
  std::vector<Line> lines_;
  std::string eol_ = "\r\n";
};

// Digits of `text` in `base`; nullopt when empty, not all digits, or > max.
std::optional<std::uint64_t> ParseDigits(std::string_view text, int base, std::uint64_t max) {
  if (text.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && Lower(c) >= 'a' && Lower(c) <= 'f') {
      d = Lower(c) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    n = n * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (n > max) return std::nullopt;
  }
  return n;
}

std::string OneLine(std::string_view value) {
  // A line break in a value would split the entry and plant foreign keys.
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// Reads the file, lets `change` edit it (false: nothing to write) and
// replaces it in one write, or raises "Unable to write to <path>".
template <typename Change>
void Rewrite(FileSystem& fs, AnsiCodec& ansi, const std::string& path, Change change) {
  const auto bytes = fs.ReadAll(path);
  // A file that is there but cannot be read must not be replaced by one entry.
  if (!bytes && fs.Exists(path)) throw Error("Unable to write to " + path);
  Document doc(bytes ? std::string_view(*bytes) : std::string_view(), ansi);
  if (!change(doc)) return;
  const std::string out = doc.Bytes();
  // Past the cap the file would read as missing from then on, every choice in
  // it lost: the write is refused and the file stays readable.
  if (out.size() > kMaxReadAllBytes || !fs.ReplaceAll(path, out)) {
    throw Error("Unable to write to " + path);
  }
}

}  // namespace

int ParseIniInteger(std::string_view text, int fallback) {
  std::string s(text);
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s = "$" + s.substr(2);
  std::string_view t(s);
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (!t.empty() && (t.front() == '$' || t.front() == 'x' || t.front() == 'X')) {
    // Hexadecimal fills all 32 bits: $FFFFFFFF is -1.
    const auto n = ParseDigits(t.substr(1), 16, 0xFFFFFFFFu);
    if (!n) return fallback;
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(*n)
                                                          : static_cast<std::uint32_t>(*n));
    return static_cast<int>(static_cast<std::int32_t>(bits));
  }
  const auto n = ParseDigits(t, 10, negative ? 2147483648u : 2147483647u);
  if (!n) return fallback;
  return negative ? static_cast<int>(-static_cast<std::int64_t>(*n)) : static_cast<int>(*n);
}

IniSnapshot::IniSnapshot(std::string_view bytes, AnsiCodec& ansi)
    : text_(DecodedText(bytes, ansi)) {}

std::optional<std::string_view> IniSnapshot::FindValue(std::string_view section,
                                                       std::string_view key) const {
  const std::string_view text(text_);
  bool in_section = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    const Parsed p = ParseLine(text.substr(start, end - start));
    start = end + 1;
    if (p.kind == Kind::kSection) {
      if (in_section) return std::nullopt;  // the first matching section only
      in_section = SameName(p.name, section);
    } else if (in_section && p.kind == Kind::kEntry && SameName(p.name, key)) {
      return p.value;
    }
  }
  return std::nullopt;
}

std::vector<IniSnapshot::Section> IniSnapshot::Sections() const {
  std::vector<Section> sections;
  const std::string_view text(text_);
  std::size_t open = text.size();  // where the current section's header starts
  const auto close = [&](std::size_t end) {
    if (open < end) sections.back().lines.text_ = text.substr(open, end - open);
  };
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    const Parsed p = ParseLine(text.substr(start, end - start));
    if (p.kind == Kind::kSection) {
      close(start);
      sections.push_back({std::string(p.name), IniSnapshot()});
      open = start;
    }
    start = end;
  }
  close(text.size());
  return sections;
}

std::string IniSnapshot::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  const auto raw = FindValue(section, key);
  if (!raw) return std::string(fallback);
  std::string_view v = Trim(*raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v.substr(0, Utf8PrefixBytes(v, kMaxValueChars)));
}

int IniSnapshot::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  return ParseIniInteger(ReadString(section, key, ""), fallback);
}

bool IniSnapshot::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

SettingsFile::SettingsFile(FileSystem& fs, AnsiCodec& ansi, std::string path)
    : fs_(fs), ansi_(ansi), path_(std::move(path)) {}

IniSnapshot SettingsFile::Snapshot() const {
  const auto bytes = fs_.ReadAll(path_);
  return bytes ? IniSnapshot(*bytes, ansi_) : IniSnapshot();
}

std::string SettingsFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
  return Snapshot().ReadString(section, key, fallback);
}

int SettingsFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  return Snapshot().ReadInteger(section, key, fallback);
}

bool SettingsFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return Snapshot().ReadBool(section, key, fallback);
}

void SettingsFile::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
  Rewrite(fs_, ansi_, path_, [&](Document& doc) {
    doc.Set(section, key, OneLine(value));
    return true;
  });
}

void SettingsFile::WriteEntries(std::string_view section, const std::vector<Entry>& entries) {
  Rewrite(fs_, ansi_, path_, [&](Document& doc) {
    for (const Entry& e : entries) doc.Set(section, e.key, OneLine(e.value));
    return true;
  });
}

void SettingsFile::EraseSection(std::string_view section) {
  Rewrite(fs_, ansi_, path_, [&](Document& doc) { return doc.EraseSection(section); });
}

void SettingsFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void SettingsFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void ReadAnnounceEvery(const SettingsFile& settings, int& announce_every) {
  switch (settings.Read(keys::kGivetime)) {
    case 1:
      announce_every = 60;
      break;
    case 2:
      announce_every = 30;
      break;
    case 3:
      announce_every = settings.Read(keys::kTailorMinutes);
      break;
    default:
      break;
  }
}

}  // namespace zentick
