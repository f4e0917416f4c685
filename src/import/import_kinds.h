#pragma once

#include <cstdint>
#include <string_view>

namespace delvaris {

// The import kinds as the Import menu numbers them (10 and 13 unused).
enum class ImportKind : int16_t {
  FourDimensions = 1,
  Opus = 2,
  Prometrix = 3,
  PrometrixUv = 4,
  Rudolph = 5,
  Thermawave = 6,
  Plasmos = 7,
  Jenoptik = 8,
  Nicolet = 9,
  Sopra = 11,
  ResMap = 12,
  Rs100 = 14,
  Ascii = 15,
};

struct ImportKindInfo {
  ImportKind kind;
  std::string_view menuName;     // the menu item's name
  std::string_view caption;      // the menu item's caption
  std::string_view dialogTitle;  // title of the file dialog
  std::string_view heading;      // caption of the options frame
  std::string_view cliName;      // FORMAT of delvaris-cli import
  bool dispatcherShowsOptions;   // otherwise the reader shows them itself
};

// Null for codes that name no import kind.
const ImportKindInfo* FindImportKind(int16_t code);
const ImportKindInfo* FindImportKindByCliName(std::string_view name);
const ImportKindInfo& InfoOf(ImportKind kind);

// The kinds in the order of the Import menu.
inline constexpr ImportKind kImportMenuOrder[] = {
    ImportKind::FourDimensions, ImportKind::Ascii,     ImportKind::ResMap,    ImportKind::Jenoptik,
    ImportKind::Rs100,          ImportKind::Opus,      ImportKind::Nicolet,   ImportKind::Prometrix,
    ImportKind::PrometrixUv,    ImportKind::Plasmos,   ImportKind::Rudolph,   ImportKind::Sopra,
    ImportKind::Thermawave,
};

// Heading of the options frame when the dialog edits the stored defaults.
inline constexpr std::string_view kDefaultsHeading = "4 Dimensions Import Options";

}  // namespace delvaris
