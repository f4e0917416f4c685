/*
 * Turns a chosen file into one the readers can take, with CR LF line ends. NormalizeLineEnds reads
 * the file, judges it by its first line break and hands back either the path itself or that of a
 * converted copy in the temporary folder. The returned ImportPath carries the duty to delete the
 * copy, and a move passes that duty on. A failure comes back as an empty ImportPath.
 */
#include "import/line_ends.h"

#include "model/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "import/import_messages.h"
#include "import/instrument_file.h"

namespace delvaris {

ImportPath ImportPath::original(std::string path) { return ImportPath(std::move(path), false); }
ImportPath ImportPath::temporary(std::string path) { return ImportPath(std::move(path), true); }

ImportPath::~ImportPath() { release(); }

ImportPath::ImportPath(ImportPath&& other) noexcept
    : path_(std::move(other.path_)), temporary_(other.temporary_) {
  // The source must give up both path and flag, or its destructor would delete the copy that now
  // belongs to this object.
  other.path_.clear();
  other.temporary_ = false;
}

ImportPath& ImportPath::operator=(ImportPath&& other) noexcept {
  if (this != &other) {
    // The copy held so far is deleted before its path is overwritten, since nothing else remembers
    // it.
    release();
    path_ = std::move(other.path_);
    temporary_ = other.temporary_;
    other.path_.clear();
    other.temporary_ = false;
  }
  return *this;
}

void ImportPath::release() noexcept {
  if (temporary_ && !path_.empty()) ::unlink(path_.c_str());
  path_.clear();
  temporary_ = false;
}

std::optional<std::string> NormalizeLineEndsText(std::string_view text) {
  const std::size_t firstLf = text.find('\n');
  if (firstLf == std::string_view::npos) return std::nullopt;
  const std::size_t firstCr = text.find('\r');
  // The first break decides for the whole text: "a\r\nb\nc" comes back unchanged, lone LF
  // included.
  if (firstCr != std::string_view::npos && firstCr + 1 == firstLf) return std::string(text);

  std::string copy;
  copy.reserve(text.size() + text.size() / 16 + 2);
  std::size_t start = 0;
  std::size_t lf = firstLf;
  for (;;) {
    copy.append(text.substr(start, lf - start));
    copy.append("\r\n");
    // A text that ends in LF is complete here. Otherwise the rest is added below with a line end
    // of its own, so "a\nb" becomes "a\r\nb\r\n".
    if (lf == std::string_view::npos || lf + 1 == text.size()) break;
    start = lf + 1;
    lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      copy.append(text.substr(start));
      copy.append("\r\n");
      break;
    }
  }
  return copy;
}

namespace {

// O_EXCL refuses a name that exists (also a planted link), so a fresh random name is
// tried until one is ours.
std::optional<std::string> writeTemporaryCopy(std::string_view bytes) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::random_device seed;
  std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed());
  static constexpr char kHex[] = "0123456789abcdef";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "delvaris-";
    uint64_t bits = random();
    // Takes the 64 random bits four at a time, lowest first, which gives 16 hex digits.
    for (int i = 0; i < 16; ++i, bits >>= 4) name.push_back(kHex[bits & 15]);
    name += ".IMP";
    const std::string path = (folder / name).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      return std::nullopt;
    }
    const bool written = WriteAllBytes(fd, bytes);
    // A write error may show up at close, so the path is handed out after both succeed; otherwise
    // the partial copy is removed.
    const bool closed = ::close(fd) == 0;
    if (written && closed) return path;
    ::unlink(path.c_str());
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

ImportPath NormalizeLineEnds(const std::string& path, Prompter& prompter, std::string* textRead) {
  const auto fail = [&] {
    ShowImportError(prompter, "Could not open " + path);
    return ImportPath();
  };
  const auto text = ReadInstrumentFile(path, prompter);
  if (!text) return ImportPath();  // reported already
  const std::size_t firstLf = text->find('\n');
  if (firstLf == std::string::npos) return fail();
  if (firstLf > 0 && (*text)[firstLf - 1] == '\r' && text->find('\r') == firstLf - 1) {
    if (textRead) *textRead = std::move(*text);
    return ImportPath::original(path);
  }
  auto copy = NormalizeLineEndsText(*text);
  if (!copy) return fail();
  auto temporary = writeTemporaryCopy(*copy);
  if (!temporary) return fail();
  // The text is moved out last because writing the copy still needs it.
  if (textRead) *textRead = std::move(*copy);
  return ImportPath::temporary(std::move(*temporary));
}

}  // namespace delvaris
