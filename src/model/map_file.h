#pragma once

#include <string>
#include <string_view>

#include "model/prompter.h"
#include "model/wafer.h"

namespace delvaris {

inline constexpr std::string_view kMapFileMagic = "DELVARIS 3.0 Data File";
inline constexpr std::string_view kMapHeading1 = " #  |    x     |    y     |  values";
inline constexpr std::string_view kMapHeading2 = "      |   [mm]   |   [mm]   | [Angstrom]";

// Who may speak when a read fails: while a remote link owns the slot its caller
// reports the failure alone.
enum class ReadReport { ShowMessage, CallerReports };

// Fills w (new, or just reset) from the map file at path; true on success. On failure
// shows "No valid map file <path>" unless the caller reports; w may then be partly filled.
bool ReadMapFile(wafer& w, const std::string& path, Prompter& prompter,
                 ReadReport report = ReadReport::ShowMessage);
// The same on a text already in memory; path names the file in the wafer and the message.
bool ReadMapText(wafer& w, std::string_view text, const std::string& path, Prompter& prompter,
                 ReadReport report = ReadReport::ShowMessage);

// Writes w to path, replacing the file only once everything was written. On success
// clears Save and NewFile; on failure shows the write error and changes nothing.
bool SaveMapFile(wafer& w, const std::string& path, Prompter& prompter);
// Appends the whole file text (CR LF line ends) for w saved as path.
void WriteMapBody(const wafer& w, const std::string& path, std::string& out);

}  // namespace delvaris
