#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace delvaris {

// Joins whole PDF documents into one holding the pages of each in turn, written out as
// the documents come, so only one of them need be held at a time. The documents are of
// the plain form the program's PDF writer makes: one cross-reference table, a flat page
// tree, no encryption. Every object is kept as it is (streams byte for byte) and
// numbered anew; the page trees become one, and a font subset whose name another
// document already uses is named anew.
class PdfJoiner {
 public:
  // The joined document goes out through write, piece by piece.
  explicit PdfJoiner(std::function<void(std::string_view)> write);
  ~PdfJoiner();
  PdfJoiner(const PdfJoiner&) = delete;
  PdfJoiner& operator=(const PdfJoiner&) = delete;

  // Adds the pages of a whole document. False when it is not of the plain form (why
  // says what): nothing of it was written, and the caller makes the pages another way.
  bool add(std::string_view document, std::string* why = nullptr);
  // Writes the page tree, the table and the trailer; false when nothing was added.
  bool finish(std::string* why = nullptr);

 private:
  struct State;
  std::function<void(std::string_view)> write_;
  std::unique_ptr<State> state_;
};

// The documents joined in memory; nothing when one is not of the plain form.
std::optional<std::string> JoinPdfDocuments(const std::vector<std::string>& documents, std::string* why = nullptr);

}  // namespace delvaris
