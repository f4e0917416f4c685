#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace delvaris {

// The start of a file as every recogniser sees it, split once for all of them.
struct FileHead {
  std::string_view text;
  // The file goes on beyond text: a count may run past its end, and the partial last
  // line or field is left out of lines and fields.
  bool cut = false;
  // The fields as the readers' ReadField gives them (commas and line ends separate).
  std::vector<std::string> fields;
  // The lines without their line ends (CR LF, a lone LF or a lone CR).
  std::vector<std::string_view> lines;
};

FileHead MakeFileHead(std::string_view text, bool cut);

// A recogniser's verdict on a head: 0 when the text is not of its kind, otherwise how
// sure it is, up to 100. Roughly: 90 and more for a mark no other kind carries with
// the layout behind it; 60 to 89 for the whole layout the reader relies on; below that
// a layout with a defect the reader refuses, or one that other kinds share.
using Recogniser = int (*)(const FileHead& head);

// A number as instruments write it, with "." or "," as the decimal separator.
bool IsWrittenNumber(std::string_view text);

// The 16-bit count at the start of a text as the readers take it; 0 when it does not fit.
int LeadingCount(std::string_view text);

}  // namespace delvaris
