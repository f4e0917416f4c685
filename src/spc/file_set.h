#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "model/progress.h"

namespace delvaris {

// A file's modification time in local time, to the minute.
struct FileStamp {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// How file times are read and shown: the window passes the system's date and time
// forms, tests pass fixed times so they never depend on the machine's clock or zone.
struct FileTimeSource {
  std::function<std::optional<FileStamp>(const std::string& path)> stamp;
  std::function<std::string(const FileStamp&)> text;
};
// The file's modification time through std::filesystem, in the local time zone.
std::optional<FileStamp> LocalModificationTime(const std::string& path);
// "YYYYMMDDhhmm": sorts like the time it stands for.
std::string SortKeyOf(const FileStamp& stamp);

// The columns of the summary list.
enum SpcColumn : int {
  kColMinimum = 0, kColMaximum, kColMean, kColStdDev, kColRange, kColHiLo, kColSites,
  kColDateTime, kColFileName, kColFabName, kColEquipInfo, kColOperator, kColSpecial,
  kColIndex, kColSortKey,
  kSpcColumnCount
};
// The header captions ("Minimum" … "dateTimeop"); the last two columns stay hidden.
extern const std::array<std::string_view, kSpcColumnCount> kSpcColumnHeaders;
inline constexpr int kShownSpcColumns = kColIndex;
inline constexpr int kNumericSpcColumns = kColDateTime;

// The numbers of one file as they were when it was read; browser scaling later changes
// the map's range and high/low variation, the list and the trend series must not follow.
struct FileSummary {
  float mini = 0, maxi = 0, mean = 0, StdDev = 0, range = 0, HiLo = 0;
  int sites = 0;
  float value(int column) const;  // a numeric column 0..6
};

// One line of the summary list.
struct SpcRow {
  std::array<std::string, kSpcColumnCount> cells;
  std::array<double, kNumericSpcColumns> shown{};  // the numeric cells as numbers, as they read
  int index = 0;  // 1-based, into the loaded maps
};

// "###0.0##": at least one decimal, at most three.
std::string SummaryNumberText(float v, const NumberLocale& locale);

// The loaded maps of one SPC set with their summary rows.
class SpcFileSet {
 public:
  // Drops the current set and reads the files in order; a file that cannot be read is
  // left out (its reader has said why). Returns the number loaded.
  int load(const std::vector<std::string>& paths, Prompter& prompter, ProgressReporter& progress,
           const FileTimeSource& times, const NumberLocale& locale);
  void clear();

  const std::string& directory() const { return directory_; }
  int count() const { return static_cast<int>(maps_.size()); }
  bool loaded() const { return !maps_.empty(); }
  // 1-based.
  wafer& map(int index) { return *maps_.at(static_cast<std::size_t>(index - 1)); }
  const wafer& map(int index) const { return *maps_.at(static_cast<std::size_t>(index - 1)); }
  std::vector<std::unique_ptr<wafer>>& maps() { return maps_; }
  const std::vector<std::unique_ptr<wafer>>& maps() const { return maps_; }
  // Loading order.
  const std::vector<FileSummary>& summaries() const { return summaries_; }
  // List order.
  std::vector<SpcRow>& rows() { return rows_; }
  const std::vector<SpcRow>& rows() const { return rows_; }

 private:
  std::string directory_;
  std::vector<std::unique_ptr<wafer>> maps_;
  std::vector<FileSummary> summaries_;
  std::vector<SpcRow> rows_;
};

}  // namespace delvaris
