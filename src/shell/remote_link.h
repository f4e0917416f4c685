#pragma once

#include <cstdint>
#include <string>

#include "model/prompter.h"
#include "shell/shell_model.h"
#include "shell/standards.h"

namespace delvaris {

// The texts of the "DataExchange" item.
inline constexpr const char* kDataExchangeInitial = "CONNECTED";
inline constexpr const char* kNoValidMapFile = "ERROR: No valid map file";

enum class LinkWindowState { Normal, Minimized, Maximized };

// What the link asks of the window that hosts it.
class LinkHost {
 public:
  virtual ~LinkHost() = default;
  virtual void minimisePlotWindows() = 0;
  // Closes the slot's plot windows except the one of keepPlotType (0: all of them).
  virtual void unloadLinkWindows(int16_t slot, int keepPlotType) = 0;
  // Shows the slot's map in a plot type: creates and draws its window, or maximises
  // the open one and lets it redraw.
  virtual void showLinkPlot(int16_t slot, int plotType) = 0;
  virtual void setMainWindowState(LinkWindowState state) = 0;
  // Tags the main window "QUIT" and ends the program shortly, once the command's
  // answer has gone back to the client.
  virtual void quitSoon() = 0;
};

// A command text split into its word (upper case, with its ":") and its argument
// (blanks at both ends removed, letters as given). No ":" gives an empty word.
struct LinkCommand {
  std::string word;
  std::string argument;
};
LinkCommand SplitLinkCommand(const std::string& text);

// The remote-control link: its conversations, the slot it owns and the command language.
class RemoteLink {
 public:
  // prompter: held while a command runs, so that nothing the command does (a read, a
  // plot's own message) waits for a person.
  RemoteLink(ShellModel& shell, const Standards& standards, HoldablePrompter& prompter, LinkHost& host);

  int16_t DdePlotType = 0;
  int16_t DdeCount = 0;

  // Whether a new conversation would find a slot; the channel answers a refusal
  // before the message of LinkOpen holds the window.
  bool slotAvailable() const { return shell_.GetFreeIndex() <= kSlotCount; }
  void LinkOpen(bool& cancel);
  void LinkExecute(const std::string& command, bool& cancel) { cancel = RunLinkCommand(command) != 0; }
  void LinkClose();
  // 0 accepted, 1 rejected.
  int RunLinkCommand(const std::string& command);

  // The "DataExchange" item: a poke runs its text as a command, a request reads it.
  void pokeDataExchange(const std::string& text);
  const std::string& DataExchange() const { return dataExchange_; }

 private:
  bool loadFile(const std::string& path);
  void choosePlot(const std::string& argument);

  ShellModel& shell_;
  const Standards& standards_;
  HoldablePrompter& prompter_;
  LinkHost& host_;
  std::string dataExchange_ = kDataExchangeInitial;
  bool refusing_ = false;  // the refusal message is showing
};

}  // namespace delvaris
