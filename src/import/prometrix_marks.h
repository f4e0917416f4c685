#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "import/kind_marks.h"

namespace delvaris {

// A record separator of the thin-film mapper's file: a field opening with "-------".
bool IsPrometrixSeparator(std::string_view field);

// The UV mapper's sites field, "49 sites": the count before the first blank when the
// rest is exactly "sites"; none otherwise or when the count does not fit 16 bits.
std::optional<int16_t> UvSiteCountOf(std::string_view field);

// The count in field 3, records after "-------" separators, each with a number in
// exponent form before its values.
int RecognisePrometrix(const FileHead& head);

// The "Cassette" column table whose records carry an "N sites" field.
int RecognisePrometrixUv(const FileHead& head);

}  // namespace delvaris
