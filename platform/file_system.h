// Whole-file reads, bounded, and atomic whole-file replacement, by UTF-8 path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentick {

// ReadAll reads only the settings file and skin descriptors: a few hundred
// bytes each. A larger file is someone else's or hostile, and reads as if it
// could not be read, so that it costs nothing and is never written over.
inline constexpr std::size_t kMaxReadAllBytes = 1 << 20;

// Tells one version of a file from another: a file written since, or another
// file put in its place, has another stamp.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t written = 0;   // the time of the last write, in the system's units
  std::uint64_t identity = 0;  // which file it is on its volume
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// What a bounded read found; a caller can tell the user which it was.
enum class ReadStatus { kRead, kMissing, kUnreadable, kTooLarge };

struct BoundedRead {
  ReadStatus status = ReadStatus::kMissing;
  std::string bytes;  // the whole file, when kRead
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // nullopt when the file is missing, cannot be read or holds more than
  // kMaxReadAllBytes.
  virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
  // The whole file when it holds at most `max_bytes`; kTooLarge, having read
  // no more than max_bytes + 1, when it holds more. kMissing when neither the
  // file nor its folder is there; kUnreadable when it is there but cannot be
  // opened or read (a folder of that name, a file locked by another program).
  virtual BoundedRead ReadUpTo(const std::string& path, std::size_t max_bytes) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // nullopt when the file is missing or cannot be opened.
  virtual std::optional<FileStamp> Stamp(const std::string& path) = 0;
  // Writes a temporary file beside `path`, then replaces `path` with it, so a
  // crash or a full disk never leaves a truncated file. False when refused.
  virtual bool ReplaceAll(const std::string& path, std::string_view bytes) = 0;
};

// The system's ANSI code page, for settings files written by older versions.
class AnsiCodec {
 public:
  virtual ~AnsiCodec() = default;
  virtual std::string ToUtf8(std::string_view ansi) = 0;
  // nullopt when the text has a character the code page cannot hold.
  virtual std::optional<std::string> FromUtf8(std::string_view utf8) = 0;
};

}  // namespace zentick
