#pragma once

#include <optional>
#include <string_view>

#include "import/kind_marks.h"

namespace delvaris {

// A plain table of numbers: every line x, y and value, split by one of the delimiters
// the options dialog offers, numbers with "." or ",".
int RecogniseAscii(const FileHead& head);

// The delimiter (" ", "\t", ";" or ",") with which the ASCII reader takes every line of
// the head, in one of the two number forms; none when it takes none.
std::optional<std::string_view> AsciiTableDelimiter(const FileHead& head);

}  // namespace delvaris
