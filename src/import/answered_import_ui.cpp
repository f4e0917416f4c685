/*
 * Stands in for the user during an import: each dialog request is answered from the prepared
 * answers and the result is stored in state_, while problems go to the prompter. The free
 * functions below settle the delimiter and the file kind from a given name or from the file's
 * content.
 */
#include "import/answered_import_ui.h"

#include <map>

#include "import/import_options_check.h"
#include "import/kind_detector.h"
#include "model/number_text.h"

namespace delvaris {

// The diameters are dereferenced without a test, so the caller must have checked both texts. A
// fixedWafDiam of 0 means that none is fixed. Kinds other than ASCII store an empty delimiter,
// whatever the answers hold.
bool AnsweredImportUi::askImportOptions(const ImportOptionsRequest& request) {
  const bool delimiterShown = request.kind == ImportKind::Ascii;
  // The caller checked the diameters; a fixed diameter replaces both.
  float test = static_cast<float>(*locale_.toNumber(answers_.testDiam));
  float waf = static_cast<float>(*locale_.toNumber(answers_.wafDiam));
  if (request.fixedWafDiam != 0) test = waf = request.fixedWafDiam;
  state_.StoreImportOptions(test, waf, FlatText(answers_.flat, locale_), 1,
                            delimiterShown ? answers_.delimiter : std::string());
  return true;
}

bool AnsweredImportUi::pick(const PickerTiles& tiles) {
  const auto& all = tiles.tiles();
  // The titles are recorded before any return, so offered() is filled for a listing and for a
  // refused choice as well.
  offered_.clear();
  for (const auto& tile : all) offered_.push_back(tile.title);
  if (answers_.listOnly) return false;
  // chosen counts from 1, and 0 means no tile.
  std::size_t chosen = all.empty() ? 0 : 1;
  if (answers_.select) {
    chosen = 0;
    const std::string& s = *answers_.select;
    // A whole number is only ever taken as a tile number: "2" picks the second tile, and "7" among
    // three tiles is refused without a look at the titles. It is read in the point form, whatever
    // the user's locale.
    if (IsWholeNumberText(s, NumberLocale::point()) && !s.empty()) {
      const double n = *NumberLocale::point().toNumber(s);
      // The range is tested on the double, before the cast, so a huge number cannot overflow.
      if (n >= 1 && n <= static_cast<double>(all.size())) chosen = static_cast<std::size_t>(n);
    } else {
      // The title must match exactly; of equal titles the first wins.
      for (std::size_t i = 0; i < all.size() && chosen == 0; ++i)
        if (all[i].title == s) chosen = i + 1;
    }
  }
  if (chosen == 0) {
    std::string text = "--select " + answers_.select.value_or("") + ": no such " +
                       (tiles.mode() == ImportDialogMode::ColumnPicker ? "column" : "record") + "; the file offers:";
    for (std::size_t i = 0; i < all.size(); ++i) text += "\n  " + std::to_string(i + 1) + ": " + all[i].title;
    selectRefused_ = true;
    prompter_.message({text, "Import"});
    return false;
  }
  // The answer is matched against the title, but the caption is what gets stored.
  state_.StoreSelection(static_cast<int16_t>(chosen), all[chosen - 1].caption);
  return true;
}

void AnsweredImportUi::showErrorListing(const ErrorListingRequest& request) {
  std::string label = request.label;
  // The dialog's line break is CR LF; a message text wants LF.
  if (const auto cr = label.find("\r\n"); cr != std::string::npos) label.replace(cr, 2, "\n");
  prompter_.message({label, "Import Error"});
}

// Names are case-sensitive, and an unknown one is used literally: "tab" gives a tab character,
// "Tab" stays those three letters.
std::string DelimiterByName(const std::string& name) {
  static const std::map<std::string, std::string> named = {
      {"blank", " "}, {"tab", "\t"}, {"comma", ","}, {"semicolon", ";"}};
  const auto it = named.find(name);
  return it == named.end() ? name : it->second;
}

// A named delimiter wins over detection. When the kind was given rather than detected, the file is
// not examined and a blank is used.
std::string ImportDelimiter(const std::optional<std::string>& named, bool detected, ImportKind kind,
                            const std::string& path) {
  if (named) return DelimiterByName(*named);
  if (detected && kind == ImportKind::Ascii) return FileAsciiDelimiter(path).value_or(" ");
  return " ";
}

// Exactly one of the two texts is filled. The empty list must be handled first, because front()
// needs an element; a tie names every candidate so that the user can choose.
AutoImportKind DetectImportKind(const std::string& path) {
  const std::vector<DetectedKind> kinds = DetectFileKinds(path);
  if (kinds.empty()) return {{}, path + ": the kind of the file is unknown; name its FORMAT"};
  if (!ClearlyAhead(kinds)) {
    std::string text = path + " fits several kinds:";
    for (const DetectedKind& k : kinds) text += ' ' + k.name;
    return {{}, text + "; name its FORMAT"};
  }
  return {kinds.front().name, {}};
}

}  // namespace delvaris
