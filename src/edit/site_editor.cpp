/*
 * Holds the state of the wafer editor: the text boxes, the site rows and the flags that link them.
 * SetActWaferInfo or New_wafer fills it, tabChange checks the boxes and takes over the diameters,
 * and createGrid rebuilds the rows when a grid is pending. okPressed then decides whether writeTo
 * may store the result. Rows are hidden instead of erased; a hidden row has no part in numbering,
 * count_ or the written map. Changes to visibility therefore end in RenumberSites.
 */
#include "edit/site_editor.h"

#include "edit/marker_geometry.h"
#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/text_encoding.h"

namespace delvaris {

SiteEditor::SiteEditor(Prompter& prompter, const NumberLocale& locale, const WaferDefaults& defaults)
    : prompter_(prompter), locale_(locale), defaults_(defaults) {}

void SiteEditor::message(const std::string& text, std::string_view title) {
  prompter_.message({text, std::string(title)});
}

// Empty optional when the text is no number. Code that dereferences it directly relies on an
// earlier CheckNumberField.
std::optional<float> SiteEditor::boxNumber(int box) const {
  const auto v = locale_.toNumber(winfo[static_cast<std::size_t>(box)]);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

int SiteEditor::markerSize() const { return MarkerSize(count_); }

void SiteEditor::decideMarkers() { setShowSites(count_ <= kMaxShownMarkers); }

// Loads an existing map. The order matters: EditorTestDiam must be set before the rows are added,
// since each row is tested against that circle on entry.
void SiteEditor::SetActWaferInfo(const wafer& w) {
  winfo[kBoxWaferId] = w.wafer_;
  winfo[kBoxLot] = w.lot;
  winfo[kBoxOperator] = w.operator_;
  winfo[kBoxEquip] = w.equip;
  winfo[kBoxMeq] = w.meq;
  winfo[kBoxFab] = w.fab;
  winfo[kBoxWafDiam] = LocaleDecimalText(w.WafDiam, locale_);
  winfo[kBoxTestDiam] = LocaleDecimalText(w.test_diam, locale_);
  winfo[kBoxSpecial] = w.special;
  winfo[kBoxUnit] = w.Meas_unit;
  EditorWafDiam = w.WafDiam;
  EditorTestDiam = w.test_diam;
  // Only two styles are kept: a ratio other than 1.0 is held as kFlat, and writeTo stores that
  // constant.
  flatStyle = w.flat_ratio != 1.0f;
  EditorFlatRatio = flatStyle ? kFlat : kNotch;
  rows_.clear();
  const int n = w.siteCount();
  // Provisional, so that decideMarkers can choose before the rows exist; RenumberSites later sets
  // the number of visible rows.
  count_ = static_cast<int16_t>(n);
  showSites = false;
  decideMarkers();
  rows_.reserve(static_cast<std::size_t>(n));
  // Stays off while the rows are filled; RenumberSites switches it on again.
  tableEvents = false;
  for (int i = 1; i <= n; ++i) AddSiteRow(static_cast<int16_t>(i), w.siteX(i), w.siteY(i), w.siteValue(i));
  RenumberSites();
  wafDiamEnabled = false;
  newWafer = false;
  GridPending = false;
  changed = false;
  gridPanelShown = false;
  // Limits that differ from the data's own minimum and maximum must have been set separately, so
  // they are shown as user limits.
  userLimits = !(w.mini == w.minimal && w.maxi == w.maximal);
  // The boxes open holding "0": filling them with other limits counts as an edit.
  minimum = LocaleDecimalText(w.minimal, locale_);
  maximum = LocaleDecimalText(w.maximal, locale_);
  if (minimum != "0" || maximum != "0") changed = true;
  tabCheck = true;
}

// Starts an empty map from the defaults. GridPending makes the first valid change to the sites tab
// open the grid panel.
void SiteEditor::New_wafer() {
  newWafer = true;
  GridPending = true;
  changed = true;
  winfo = {};
  winfo[kBoxWafDiam] = LocaleDecimalText(defaults_.StdWafDia, locale_);
  winfo[kBoxTestDiam] = LocaleDecimalText(defaults_.StdTestDia, locale_);
  // The defaults were typed in "General Wafer Data": stored as a typed remark is.
  winfo[kBoxOperator] = TypedTextBytes(defaults_.StdOp);
  winfo[kBoxEquip] = TypedTextBytes(defaults_.StdEqui);
  winfo[kBoxMeq] = TypedTextBytes(defaults_.StdMeq);
  winfo[kBoxFab] = TypedTextBytes(defaults_.StdFab);
  winfo[kBoxSpecial] = TypedTextBytes(defaults_.StdSpecial);
  winfo[kBoxUnit] = TypedTextBytes(defaults_.StdUnit);
  flatStyle = IsFlatText(defaults_.StdFlat, locale_);
  EditorFlatRatio = flatStyle ? kFlat : kNotch;
  // Zero differs from every diameter tabChange accepts (1 to 1000), so the next check takes both
  // boxes over as new.
  EditorWafDiam = 0.0f;
  EditorTestDiam = 0.0f;
  rows_.clear();
  count_ = 0;
  userLimits = defaults_.StdWafScale == 2;
  minimum = LocaleDecimalText(defaults_.StdWafLCL, locale_);
  maximum = LocaleDecimalText(defaults_.StdWafUCL, locale_);
  tabCheck = true;
}

// Cuts the text after eight characters without rounding; the row keeps its full value.
std::string SiteEditor::cellText(float v) const { return FormatGridNumber(v, locale_).substr(0, 8); }

// A row hidden by the test circle but not deleted still shows the number it last had.
std::string SiteEditor::numberText(std::size_t row) const {
  const SiteRow& r = rows_[row];
  return r.deleted ? std::string("D") : std::to_string(r.number);
}

std::string SiteEditor::cellText(std::size_t row, int column) const {
  const SiteRow& r = rows_[row];
  switch (column) {
    case kColumnX: return cellText(r.x);
    case kColumnY: return cellText(r.y);
    case kColumnValue: return cellText(r.value);
    default: return numberText(row);
  }
}

std::string SiteEditor::hintText(std::size_t row) const {
  const SiteRow& r = rows_[row];
  return "X=" + cellText(r.x) + " Y=" + cellText(r.y) + " V=" + cellText(r.value);
}

// Appends a row and sets its visibility. Numbers and count_ are settled only by RenumberSites,
// which callers run after their last row.
void SiteEditor::AddSiteRow(int16_t number, float x, float y, float value) {
  SiteRow r;
  r.number = number;
  r.x = x;
  r.y = y;
  r.value = value;
  r.marker = showSites;
  rows_.push_back(r);
  PlaceSiteMarker(rows_.size() - 1);
}

// Numbers the visible rows from 1 in row order and makes count_ match: of three rows with the
// second deleted, the others become 1 and 2. writeTo depends on this match. Table events are left
// on, whatever they were before.
void SiteEditor::RenumberSites() {
  tableEvents = false;
  int16_t n = 0;
  for (SiteRow& r : rows_)
    if (!r.hidden) r.number = ++n;
  count_ = n;
  tableEvents = true;
}

void SiteEditor::PlaceSiteMarker(std::size_t row) {
  SiteRow& r = rows_[row];
  // A deleted row stays hidden for good, while one outside the circle can return when the test
  // diameter grows.
  if (r.deleted) return;
  r.hidden = !InsideTestCircle(r.x, r.y, EditorTestDiam);
}

// Visibility comes first, because both the markers and the numbering depend on it.
void SiteEditor::applyTestCircle() {
  tableEvents = false;
  for (std::size_t i = 0; i < rows_.size(); ++i) PlaceSiteMarker(i);
  if (showSites)
    for (SiteRow& r : rows_)
      if (!r.hidden) r.marker = true;
  RenumberSites();
}

void SiteEditor::setShowSites(bool on) {
  showSites = on;
  if (!on) return;
  for (SiteRow& r : rows_)
    if (!r.hidden) r.marker = true;
}

std::size_t SiteEditor::addPoint() {
  changed = true;
  preview = false;
  ++count_;
  // The number is provisional and is replaced at once by RenumberSites. The new site starts at the
  // centre with value 0.
  AddSiteRow(static_cast<int16_t>(rows_.size() + 1), 0.0f, 0.0f, 0.0f);
  RenumberSites();
  return rows_.size() - 1;
}

bool SiteEditor::deletePoint(std::optional<std::size_t> row) {
  if (!row || *row >= rows_.size()) {
    message("No site selected.", kInputError);
    return false;
  }
  changed = true;
  preview = false;
  SiteRow& r = rows_[*row];
  if (!r.hidden) {
    // The row is marked, not erased, so the indexes of the other rows stay valid.
    r.deleted = true;
    r.hidden = true;
    RenumberSites();
  }
  return true;
}

void SiteEditor::setFlatStyle(bool flat) {
  flatStyle = flat;
  EditorFlatRatio = flat ? kFlat : kNotch;
  changed = true;
}

// nullopt means the text may stay; otherwise the result is the default diameter to put into the
// box.
std::optional<std::string> SiteEditor::diameterRule(int box, std::string_view text) const {
  if (IsPlainNumberText(text, false, locale_)) return std::nullopt;
  return LocaleDecimalText(box == kBoxTestDiam ? defaults_.StdTestDia : defaults_.StdWafDia, locale_);
}

std::optional<std::string> SiteEditor::limitRule(std::string_view text) const {
  return GeneralWaferData::limitRule(text, locale_);
}

// Returns false when the tab must not change. The diameters are taken over only after all checks
// pass, so an invalid box leaves the rows as they are.
bool SiteEditor::tabChange(int tab) {
  if (tabCheck) {
    std::string messages;
    bool ok = CheckNumberField(winfo[kBoxWafDiam], 1, 1000, messages, "Wafer diameter ", locale_);
    // "&& ok" stands last so that the check runs even after a failure and one message lists every
    // bad box.
    ok = CheckNumberField(winfo[kBoxTestDiam], 1, 1000, messages, "Test diameter ", locale_) && ok;
    if (userLimits) {
      ok = CheckNumberField(minimum, -32000, 32000, messages, "Lower Limit ", locale_) && ok;
      ok = CheckNumberField(maximum, -32000, 32000, messages, "Upper Limit ", locale_) && ok;
    }
    // The comparisons dereference the numbers, so they wait until each box has passed.
    if (ok) {
      if (*boxNumber(kBoxTestDiam) > *boxNumber(kBoxWafDiam))
        messages += "Test diameter can not be greater than wafer diameter\n";
      if (userLimits && !minimum.empty() && !maximum.empty())
        CheckLimitPair(*locale_.toNumber(minimum), *locale_.toNumber(maximum), messages);
    }
    if (!messages.empty()) {
      // Off while the message is up, so a tab change raised meanwhile does not run the checks
      // again.
      tabCheck = false;
      message(messages, kInputError);
      tabCheck = true;
      return false;
    }
    preview = false;
    bool geometry = false;
    // A new test diameter alone only shows or hides rows. A new wafer diameter asks for a new grid
    // instead.
    if (*boxNumber(kBoxTestDiam) != EditorTestDiam) {
      EditorTestDiam = *boxNumber(kBoxTestDiam);
      geometry = true;
    }
    if (*boxNumber(kBoxWafDiam) != EditorWafDiam) {
      EditorWafDiam = *boxNumber(kBoxWafDiam);
      GridPending = true;
      geometry = true;
    }
    // With a grid pending the rows are due to be replaced, so testing them again is pointless.
    if (geometry && !GridPending) applyTestCircle();
  }
  if (tab == kTabSites && GridPending) PrepareGridCreation();
  return true;
}

// Opens a fresh grid panel and clears the request, so it opens once per request. The old rows stay
// until InitNewGrid replaces them.
void SiteEditor::PrepareGridCreation() {
  wafDiamEnabled = false;
  GridPending = false;
  panel = GridPanel{};
  gridPanelShown = true;
  countCartesianSites();
}

// Returns the text to put back into the box, or nullopt when the typed one stands. The site count
// is not refreshed here: countCartesianSites must follow, because createGrid judges by shownCount.
std::optional<std::string> SiteEditor::setResolution(bool yBox, std::string_view text) {
  const ResolutionEntry e = ResolutionBoxRule(text, locale_);
  (yBox ? panel.resYValue : panel.resXValue) = e.value;
  if (e.replacement) (yBox ? panel.resY : panel.resX) = *e.replacement;
  else (yBox ? panel.resY : panel.resX) = std::string(text);
  return e.replacement;
}

void SiteEditor::countCartesianSites() {
  panel.shownCount = CountCartesianSites(panel.resXValue, panel.resYValue, EditorTestDiam);
  if (panel.shownCount > kMaxCartesianSites) message(std::string(kTooManySites), kGridNotValidTitle);
}

// False keeps the panel open, as with too many Cartesian sites; otherwise the panel closes before
// the rows are built.
bool SiteEditor::createGrid() {
  switch (panel.kind) {
    case GridKind::Circular:
      gridPanelShown = false;
      InitNewGrid(GridKind::Circular, kCircularGridCounts[static_cast<std::size_t>(panel.circularIndex)], 0, 0);
      return true;
    case GridKind::Cartesian:
      if (panel.shownCount > kMaxCartesianSites) {
        message(std::string(kTooManySites), kGridNotValidTitle);
        return false;
      }
      gridPanelShown = false;
      InitNewGrid(GridKind::Cartesian, panel.shownCount, panel.resXValue, panel.resYValue);
      return true;
    case GridKind::User: {
      // An empty box makes no sites; the user adds them with "Add Point".
      const auto n = locale_.toNumber(panel.user);
      gridPanelShown = false;
      // The cast drops the fraction: 12.7 makes 12 sites.
      InitNewGrid(GridKind::User, n ? static_cast<int>(*n) : 0, 0, 0);
      return true;
    }
  }
  return false;
}

// Replaces all rows with a new grid inside the committed test diameter. count is needed early to
// decide on the markers; RenumberSites then sets count_ from the rows actually made.
void SiteEditor::InitNewGrid(GridKind kind, int count, int resX, int resY) {
  count_ = static_cast<int16_t>(count < 0 ? 0 : count);
  rows_.clear();
  showSites = false;
  decideMarkers();
  std::vector<GridPoint> points;
  switch (kind) {
    case GridKind::Circular: points = MakeCircularGrid(count, EditorTestDiam); break;
    case GridKind::Cartesian: points = MakeCartesianGrid(resX, resY, EditorTestDiam); break;
    case GridKind::User: points = MakeUserGrid(count); break;
  }
  rows_.reserve(points.size());
  int16_t number = 0;
  for (const GridPoint& p : points) AddSiteRow(++number, p.x, p.y, 0.0f);
  RenumberSites();
}

// Gathers every objection to storing the map. The diameters start at 49 here but at 1 in
// tabChange, so a diameter of 30 lets the user switch tabs but not apply.
std::string SiteEditor::applyChecks() const {
  std::string messages;
  bool ok = CheckNumberField(winfo[kBoxWafDiam], 49, 1000, messages, "Wafer diameter ", locale_);
  ok = CheckNumberField(winfo[kBoxTestDiam], 49, 1000, messages, "Test diameter ", locale_) && ok;
  if (userLimits) {
    ok = CheckNumberField(minimum, -32000, 32000, messages, "Lower Limit ", locale_) && ok;
    ok = CheckNumberField(maximum, -32000, 32000, messages, "Upper Limit ", locale_) && ok;
  }
  if (count_ == 0) {
    messages += "Number of sites can not be zero\n";
    ok = false;
  }
  // Everything below dereferences numbers, so it is reached only when the single checks have
  // passed.
  if (!ok) return messages;
  if (*boxNumber(kBoxTestDiam) > *boxNumber(kBoxWafDiam))
    messages += "Test diameter can not be greater than wafer diameter\n";
  if (userLimits) CheckLimitPair(*locale_.toNumber(minimum), *locale_.toNumber(maximum), messages);
  return messages;
}

// OK can be pressed without a tab change, so the test diameter is taken over first. This must
// precede applyChecks: a smaller circle may hide every row, and count_ == 0 is refused there.
OkVerdict SiteEditor::okPressed() {
  const auto test = boxNumber(kBoxTestDiam);
  if (test && *test != EditorTestDiam) {
    EditorTestDiam = *test;
    if (!GridPending) applyTestCircle();
  }
  if (!changed) return OkVerdict::CloseUnchanged;
  const std::string messages = applyChecks();
  if (!messages.empty()) {
    message(messages, kInputError);
    return OkVerdict::StayOpen;
  }
  return OkVerdict::Apply;
}

// Call only after okPressed returned Apply: the boxes are dereferenced without a test.
void SiteEditor::writeTo(wafer& w) const {
  w.WafDiam = *boxNumber(kBoxWafDiam);
  w.test_diam = *boxNumber(kBoxTestDiam);
  w.fab = winfo[kBoxFab];
  w.equip = winfo[kBoxEquip];
  w.meq = winfo[kBoxMeq];
  w.operator_ = winfo[kBoxOperator];
  w.wafer_ = winfo[kBoxWaferId];
  w.lot = winfo[kBoxLot];
  w.special = winfo[kBoxSpecial];
  w.Meas_unit = winfo[kBoxUnit];
  w.Save = true;
  w.flat_ratio = EditorFlatRatio;
  w.WaferOrigRad = w.WafDiam / 2.0f;
  // The old sites go first, then the count is set, then exactly count_ visible rows follow in
  // table order.
  w.reset();
  w.SetNop(count_);
  for (const SiteRow& r : rows_)
    if (!r.hidden) w.SetGridValue(r.x, r.y, r.value);
  w.MaxMin();
  // Comes after MaxMin so that the typed limits are the last ones set.
  if (userLimits)
    w.setMaximalMinial(static_cast<float>(*locale_.toNumber(maximum)), static_cast<float>(*locale_.toNumber(minimum)));
}

// Builds a temporary map from the visible rows without the remarks or user limits. The test
// diameter falls back to the committed one while its box holds no number.
wafer SiteEditor::previewWafer() const {
  wafer w;
  w.SetNop(count_);
  w.WafDiam = EditorWafDiam;
  w.test_diam = boxNumber(kBoxTestDiam).value_or(EditorTestDiam);
  w.WaferOrigRad = w.WafDiam / 2.0f;
  w.flat_ratio = EditorFlatRatio;
  for (const SiteRow& r : rows_)
    if (!r.hidden) w.SetGridValue(r.x, r.y, r.value);
  w.MaxMin();
  return w;
}

// Admits a lone "-" so that a negative number can be started; CommitCellEdit does not store it.
bool SiteEditor::editBoxAccepts(std::string_view text) const {
  return text == "-" || IsPlainNumberText(text, false, locale_);
}

// True only when a cell has changed; every refusal leaves the row as it was. The edit flag is set
// first, so a refused entry counts as an edit too.
bool SiteEditor::CommitCellEdit(std::size_t row, int column, std::string_view text) {
  changed = true;
  if (row >= rows_.size() || column < kColumnX || column > kColumnValue) return false;
  if (text.empty() || !IsPlainNumberText(text, false, locale_)) return false;
  const auto number = locale_.toNumber(text);
  if (!number) return false;  // a lone "-"
  const float v = static_cast<float>(*number);
  SiteRow& r = rows_[row];
  const float current = column == kColumnX ? r.x : column == kColumnY ? r.y : r.value;
  if (v == current) return false;
  preview = false;
  if (column != kColumnValue) {
    // Tests the new coordinate with the row's other one: with a test diameter of 150, moving (60,
    // 0) to y = 60 gives a distance of about 85 against a radius of 75 and is refused.
    const bool inside = column == kColumnX ? InsideTestCircle(v, r.y, EditorTestDiam)
                                           : InsideTestCircle(r.x, v, EditorTestDiam);
    if (!inside) {
      message("Test diameter exceeded.", kInputError);
      return false;
    }
  }
  UpdateSiteCell(column, v, row);
  return true;
}

// Stores without any check and leaves the visibility alone, so the circle test in CommitCellEdit
// must come first.
void SiteEditor::UpdateSiteCell(int kind, float v, std::size_t row) {
  SiteRow& r = rows_[row];
  if (kind == kColumnX) r.x = v;
  else if (kind == kColumnY) r.y = v;
  else r.value = v;
}

}  // namespace delvaris
