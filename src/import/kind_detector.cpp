#include "import/kind_detector.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <cerrno>

#include "import/ascii_marks.h"
#include "import/fourd_opus_marks.h"
#include "import/jenoptik_marks.h"
#include "import/kind_marks.h"
#include "import/map_marks.h"
#include "import/nicolet_marks.h"
#include "import/plasmos_marks.h"
#include "import/prometrix_marks.h"
#include "import/resmap_marks.h"
#include "import/rs100_marks.h"
#include "import/rudolph_marks.h"
#include "import/thermawave_marks.h"

namespace delvaris {

namespace {

struct KindRecogniser {
  std::string_view name;
  Recogniser recognise;
};

// One recogniser per kind; on equal scores the earlier one is named first.
constexpr KindRecogniser kRecognisers[] = {
    {"map", RecogniseMapFile},
    {"ascii", RecogniseAscii},
    {"rs100", RecogniseRs100},
    {"prometrix", RecognisePrometrix},
    {"prometrix-uv", RecognisePrometrixUv},
    {"thermawave", RecogniseThermawave},
    {"rudolph", RecogniseRudolph},
    {"sopra", RecogniseSopra},
    {"plasmos", RecognisePlasmos},
    {"jenoptik", RecogniseJenoptik},
    {"nicolet", RecogniseNicolet},
    {"resmap", RecogniseResMap},
    {"4d", RecogniseFourDimensions},
    {"opus", RecogniseOpus},
};

// A lead smaller than this leaves the choice to the user.
constexpr int kClearMargin = 20;

// NUL anywhere, or control bytes in more than 1 in 100 bytes (tab, line ends, form
// feed and the old end-of-file mark are text).
bool looksBinary(std::string_view text) {
  std::size_t control = 0;
  for (const unsigned char c : text) {
    if (c == 0) return true;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1a) || c == 0x7f) ++control;
  }
  return control * 100 > text.size();
}

std::vector<DetectedKind> detect(std::string_view text, bool cut) {
  std::vector<DetectedKind> kinds;
  if (text.empty() || looksBinary(text)) return kinds;
  const FileHead head = MakeFileHead(text, cut);
  for (const auto& r : kRecognisers)
    if (const int score = std::clamp(r.recognise(head), 0, 100); score > 0)
      kinds.push_back({std::string(r.name), score});
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const DetectedKind& a, const DetectedKind& b) { return a.score > b.score; });
  return kinds;
}

}  // namespace

std::vector<DetectedKind> DetectKinds(std::string_view head) {
  const bool cut = head.size() >= kDetectHeadBytes;
  return detect(head.substr(0, kDetectHeadBytes), cut);
}

namespace {

// The first kDetectHeadBytes of a regular file, and whether the file goes on; nothing for
// any other file or a failed read.
std::optional<std::pair<std::string, bool>> readHead(const std::string& path) {
  // Non-blocking, so a FIFO or a device cannot hold the detector up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    text.resize(kDetectHeadBytes);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  const bool cut = static_cast<std::size_t>(st.st_size) > text.size();
  return std::make_pair(std::move(text), cut);
}

}  // namespace

std::vector<DetectedKind> DetectFileKinds(const std::string& path) {
  const auto head = readHead(path);
  if (!head) return {};
  return detect(head->first, head->second);
}

std::optional<std::string> FileAsciiDelimiter(const std::string& path) {
  const auto head = readHead(path);
  if (!head || head->first.empty()) return std::nullopt;
  const auto delimiter = AsciiTableDelimiter(MakeFileHead(head->first, head->second));
  if (!delimiter) return std::nullopt;
  return std::string(*delimiter);
}

bool ClearlyAhead(const std::vector<DetectedKind>& kinds) {
  if (kinds.empty()) return false;
  return kinds.size() == 1 || kinds[0].score - kinds[1].score >= kClearMargin;
}

std::optional<ImportKind> ImportKindOfDetected(std::string_view name) {
  const ImportKindInfo* info = FindImportKindByCliName(name);
  if (!info) return std::nullopt;
  return info->kind;
}

std::vector<std::string_view> DetectableKinds() {
  std::vector<std::string_view> names;
  for (const auto& r : kRecognisers) names.push_back(r.name);
  return names;
}

}  // namespace delvaris
