#pragma once

#include <string_view>
#include <vector>

#include "import/kind_marks.h"

namespace delvaris {

// A site line of the ellipsometer's file: longer than 50 characters, opening with "0".
bool IsPlasmosDataLine(std::string_view line);

// The wafer slots of a lot: the 2-character cells after the line's second "#"; " 1"
// marks a measured wafer. The 1-based slots of the measured ones.
std::vector<int> PlasmosMeasuredSlots(std::string_view line);

// Site lines of x, y and values after the "0", and for a lot the first line's
// "LOT MEASUREMENT" with its row of wafer slots.
int RecognisePlasmos(const FileHead& head);

}  // namespace delvaris
