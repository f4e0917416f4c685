/*
 * Lets an outside client drive the program through one map slot. LinkOpen fills the slot for the
 * first conversation, commands act on it through DdeIndex, and LinkClose empties it after the
 * last. Command text arrives through LinkExecute or a poke, both of which lead to RunLinkCommand;
 * results reach the screen through ShellModel for menus and LinkHost for windows.
 */
#include "shell/remote_link.h"

#include <memory>

#include "model/map_file.h"

namespace delvaris {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// ASCII only: the command words and arguments are ASCII, and the C library's
// toupper would follow the process locale.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

wafer emptyLinkMapFields(const Standards& standards) {
  wafer w;
  w.WafDiam = standards.StdWafDia;
  w.test_diam = standards.StdTestDia;
  w.filename = "DDE File";
  return w;
}

}  // namespace

LinkCommand SplitLinkCommand(const std::string& text) {
  // Splits at the first colon, so a path may hold others: "file: /a:b.map" gives the word "FILE:"
  // and the argument "/a:b.map".
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return {};
  return {upper(trimmed(text.substr(0, colon))) + ":", trimmed(text.substr(colon + 1))};
}

RemoteLink::RemoteLink(ShellModel& shell, const Standards& standards, HoldablePrompter& prompter, LinkHost& host)
    : shell_(shell), standards_(standards), prompter_(prompter), host_(host) {}

void RemoteLink::LinkOpen(bool& cancel) {
  const int16_t i = shell_.GetFreeIndex();
  if (i > kSlotCount) {
    cancel = true;
    // A flood of refused conversations must not stack message boxes on the window.
    if (refusing_) return;
    refusing_ = true;
    prompter_.message({"Can not open new map file for DDE connection, too many open files.", "Open Error",
                       MessageButtons::Ok, MessageIcon::None, true});
    refusing_ = false;
    return;
  }
  shell_.setLinkShown(true);
  if (DdeCount++ == 0) {
    host_.minimisePlotWindows();
    DdePlotType = kPlot2D;
    // Slot i is still the first free one here, so openInFreeSlot puts the map where DdeIndex then
    // points.
    shell_.openInFreeSlot(std::make_unique<wafer>(emptyLinkMapFields(standards_)), true);
    shell_.DdeIndex = i;
  }
  cancel = false;
}

void RemoteLink::LinkClose() {
  if (DdeCount < 0) return;
  // Going from two conversations to one stops here; from one to none goes on to clear the slot.
  if (DdeCount > 0 && --DdeCount > 0) return;
  shell_.setLinkShown(false);
  const int16_t slot = shell_.DdeIndex;
  if (slot <= 0) return;
  // Made active first: DelFileLabel clears only this slot's tick before it ticks another.
  shell_.makeActive(slot);
  host_.unloadLinkWindows(slot, 0);
  const std::string name = shell_.WaferSlots[slot] ? shell_.WaferSlots[slot]->filename : std::string();
  shell_.DdeIndex = 0;  // the slot is an ordinary free one again before the menus follow
  shell_.DelFileLabel(name, slot);
  shell_.WaferSlots[slot].reset();  // dropped without a save prompt
}

int RemoteLink::RunLinkCommand(const std::string& command) {
  const HoldablePrompter::Hold hold(prompter_);
  const LinkCommand c = SplitLinkCommand(command);
  const int16_t slot = shell_.DdeIndex;
  // Without a link map each command is rejected, QUIT: included; past this point only a failed
  // FILE: is, and unknown words are accepted without effect.
  if (slot <= 0 || !shell_.WaferSlots[slot]) return 1;
  if (c.word == "FILE:") return loadFile(c.argument) ? 0 : 1;
  if (c.word == "PLOT:") {
    choosePlot(upper(c.argument));
  } else if (c.word == "WINDOWSTATE:") {
    const std::string state = upper(c.argument);
    if (state == "NORMAL") host_.setMainWindowState(LinkWindowState::Normal);
    if (state == "MINIMIZE") host_.setMainWindowState(LinkWindowState::Minimized);
    if (state == "MAXIMIZE") host_.setMainWindowState(LinkWindowState::Maximized);
  } else if (c.word == "QUIT:") {
    host_.quitSoon();
  }
  return 0;
}

// The path is used as given: upper-casing it would miss every file on a file system
// whose names are case-sensitive.
bool RemoteLink::loadFile(const std::string& path) {
  const int16_t slot = shell_.DdeIndex;
  wafer& map = *shell_.WaferSlots[slot];
  map.reset();
  const bool ok = ReadMapFile(map, path, prompter_, ReadReport::CallerReports);
  if (ok) {
    map.filename = "DDE-" + map.filename;
    shell_.applyUserScale(map);
  } else {
    // Back to the name, diameters and blank remarks of an empty link map, so a failed read leaves
    // none of its own there.
    const wafer fresh = emptyLinkMapFields(standards_);
    for (std::string* remark : {&map.Meas_unit, &map.special, &map.equip, &map.wafer_, &map.operator_, &map.fab,
                                &map.lot, &map.meq})
      remark->clear();
    map.WafDiam = fresh.WafDiam;
    map.test_diam = fresh.test_diam;
    map.filename = fresh.filename;
  }
  shell_.showInfoOf(map, true);
  shell_.makeActive(slot);
  shell_.SetSaveOpt();
  shell_.renameFile(slot);
  // After a good read the window of the chosen type may stay open for showLinkPlot to reuse; after
  // a failed one all close.
  host_.unloadLinkWindows(slot, ok ? DdePlotType : 0);
  if (ok) host_.showLinkPlot(slot, DdePlotType);
  return ok;
}

void RemoteLink::choosePlot(const std::string& argument) {
  const int16_t slot = shell_.DdeIndex;
  host_.unloadLinkWindows(slot, 0);
  static const char* const kArguments[] = {"2D", "3D", "2DS", "3DS", "2DC"};
  // The table follows the plot type numbers from kPlot2D: "3DS" at index 3 is type 4. An unknown
  // argument keeps the type chosen before.
  for (int type = kPlot2D; type <= kPlotContour; ++type)
    if (argument == kArguments[type - 1]) DdePlotType = static_cast<int16_t>(type);
  if (shell_.WaferSlots[slot]->GetNop() > 0) host_.showLinkPlot(slot, DdePlotType);
}

void RemoteLink::pokeDataExchange(const std::string& text) {
  dataExchange_ = text;
  // The error text is not run: with a link map present its "ERROR:" would be accepted as an
  // unknown word and the item cleared.
  if (text.empty() || text == kNoValidMapFile) return;
  dataExchange_ = RunLinkCommand(text) == 0 ? std::string() : std::string(kNoValidMapFile);
}

}  // namespace delvaris
