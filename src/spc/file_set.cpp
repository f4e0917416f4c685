/*
 * Loads a list of map files into one SPC set and prepares the texts of its summary list. For each
 * file that can be read, load keeps the map itself, a copy of its numbers and a list row, held in
 * three vectors that grow together. The vectors share one order after loading, but the rows can be
 * reordered later, so a row finds its map and numbers through its 1-based index and not through
 * its position.
 */
#include "spc/file_set.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "model/decimal_text.h"
#include "model/map_file.h"

namespace delvaris {

const std::array<std::string_view, kSpcColumnCount> kSpcColumnHeaders = {
    "Minimum",  "Maximum",  "Mean",       "StdDev",   "Range",   "Hi/Low Var.", "Sites",     "Date Time",
    "File-Name", "Fab-Name", "Equip-Info", "Operator", "Special", "ind",         "dateTimeop"};

std::optional<FileStamp> LocalModificationTime(const std::string& path) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before it becomes a time_t.
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return std::nullopt;
  // The tm structure counts years from 1900 and months from 0.
  return FileStamp{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::string SortKeyOf(const FileStamp& s) {
  char buf[32];
  // Zero padding gives each field a fixed width, which is what makes text order equal time order:
  // 4 March 2026, 10:30 becomes "202603041030". A stamp left at its defaults gives twelve zeros
  // and sorts first.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d", s.year, s.month, s.day, s.hour, s.minute);
  return buf;
}

float FileSummary::value(int column) const {
  switch (column) {
    case kColMinimum: return mini;
    case kColMaximum: return maxi;
    case kColMean: return mean;
    case kColStdDev: return StdDev;
    case kColRange: return range;
    case kColHiLo: return HiLo;
    // The site count answers for kColSites and for any column not listed above.
    default: return static_cast<float>(sites);
  }
}

std::string SummaryNumberText(float v, const NumberLocale& locale) {
  // At most two zeros go, so one decimal stays: "2.000" becomes "2.0", "1.250" becomes "1.25".
  std::string s = FormatPattern(v, "0.000", locale);
  // The two optional places drop their trailing zeros.
  for (int i = 0; i < 2 && s.size() > 1 && s.back() == '0'; ++i) s.pop_back();
  return s;
}

namespace {

SpcRow rowOf(const wafer& w, const FileSummary& s, int index, const std::string& sortKey,
             const NumberLocale& locale) {
  SpcRow row;
  row.index = index;
  for (int c = 0; c < kColSites; ++c) row.cells[c] = SummaryNumberText(s.value(c), locale);
  row.cells[kColSites] = std::to_string(s.sites);
  row.cells[kColDateTime] = w.FileDT;
  row.cells[kColFileName] = w.filename;
  row.cells[kColFabName] = w.fab;
  row.cells[kColEquipInfo] = w.meq;
  row.cells[kColOperator] = w.operator_;
  row.cells[kColSpecial] = w.special;
  row.cells[kColIndex] = std::to_string(index);
  row.cells[kColSortKey] = sortKey;
  // The numbers are parsed back from the cell texts, so they carry the list's rounding;
  // FileSummary holds the unrounded values. A text that does not parse counts as 0.
  for (int c = 0; c < kNumericSpcColumns; ++c)
    row.shown[c] = locale.toNumber(row.cells[c]).value_or(0.0);
  return row;
}

}  // namespace

// The directory is kept; only a load with at least one path replaces it.
void SpcFileSet::clear() {
  maps_.clear();
  summaries_.clear();
  rows_.clear();
}

int SpcFileSet::load(const std::vector<std::string>& paths, Prompter& prompter, ProgressReporter& progress,
                     const FileTimeSource& times, const NumberLocale& locale) {
  clear();
  if (paths.empty()) return 0;
  const std::filesystem::path first(paths.front());
  directory_ = first.parent_path().string();
  if (directory_.empty() || directory_.back() != std::filesystem::path::preferred_separator)
    directory_.push_back(std::filesystem::path::preferred_separator);

  const int total = static_cast<int>(paths.size());
  progress.begin("Loading ...", 0, total);
  progress.setLabel("Count Files ...");
  // This pass only moves the progress display; no file is opened yet.
  for (int k = 1; k <= total; ++k) {
    progress.setLabel("Count Files " + std::to_string(k));
    progress.setValue(k);
  }
  maps_.reserve(paths.size());
  summaries_.reserve(paths.size());
  rows_.reserve(paths.size());
  for (int k = 0; k < total; ++k) {
    const std::string& path = paths[static_cast<std::size_t>(k)];
    const std::string name = std::filesystem::path(path).filename().string();
    progress.setLabel("Load File: " + name);
    progress.setValue(k + 1);
    auto w = std::make_unique<wafer>();
    // Either function of the source may be unset, and calling an empty std::function would throw.
    // Without a stamp the file still loads, with an all-zero time.
    const std::optional<FileStamp> stamp = times.stamp ? times.stamp(path) : std::nullopt;
    const FileStamp when = stamp.value_or(FileStamp{});
    // Skipping before anything is stored keeps the three vectors the same length.
    if (!ReadMapFile(*w, path, prompter)) continue;
    w->FileDT = times.text ? times.text(when) : std::string();
    FileSummary s{w->mini, w->maxi, w->mean, w->StdDev, w->range, w->HiLo.toSingle(), w->siteCount()};
    // Numbered by maps loaded, not by position in paths: if the second of three files fails, the
    // third gets index 2. It must be taken before the map is appended below.
    const int index = static_cast<int>(maps_.size()) + 1;
    rows_.push_back(rowOf(*w, s, index, SortKeyOf(when), locale));
    summaries_.push_back(s);
    maps_.push_back(std::move(w));
  }
  return count();
}

}  // namespace delvaris
