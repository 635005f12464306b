/*
 * Serves files and text conversions from memory for the tests. Reads fail on missing, unreadable
 * or oversized entries, and a replacement is first shown to a test hook, then checked against
 * read_only.
 */
#include "fakes/fakes.h"

#include <functional>

namespace zentick::fakes {

std::optional<std::string> MemoryFileSystem::ReadAll(const std::string& path) {
  // Counted before any check, so failed reads are counted too.
  ++reads[path];
  auto it = files.find(path);
  if (it == files.end() || unreadable.count(path) || it->second.size() > kMaxReadAllBytes) {
    return std::nullopt;
  }
  return it->second;
}

BoundedRead MemoryFileSystem::ReadUpTo(const std::string& path, std::size_t max_bytes) {
  auto it = files.find(path);
  // Missing wins over unreadable, which wins over too large; this read is not counted in reads.
  if (it == files.end()) return {ReadStatus::kMissing, {}};
  if (unreadable.count(path)) return {ReadStatus::kUnreadable, {}};
  if (it->second.size() > max_bytes) return {ReadStatus::kTooLarge, {}};
  return {ReadStatus::kRead, it->second};
}

std::optional<FileStamp> MemoryFileSystem::Stamp(const std::string& path) {
  auto it = files.find(path);
  if (it == files.end() || unreadable.count(path)) return std::nullopt;
  return FileStamp{it->second.size(), std::hash<std::string>{}(it->second), 0};
}

bool MemoryFileSystem::ReplaceAll(const std::string& path, std::string_view bytes) {
  // The hook runs before the read-only check, so refused writes are seen too, and the hook may add
  // the path to read_only to refuse this very write.
  if (on_replace) on_replace(path);
  if (read_only.count(path)) return false;
  files[path] = std::string(bytes);
  ++replacements;
  return true;
}

std::string Latin1Codec::ToUtf8(std::string_view ansi) {
  std::string out;
  for (unsigned char c : ansi) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::optional<std::string> Latin1Codec::FromUtf8(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      // Rebuilds the byte from the lead byte's low two bits: C3 A9 gives 0xE9; any other lead byte
      // lies outside Latin-1.
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace zentick::fakes
