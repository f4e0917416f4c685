#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <map>
#include <memory>

#include "edit/ui/edit_commands.h"
#include "import/import_kinds.h"
#include "import/import_state.h"
#include "model/number_locale.h"
#include "plots/ui/plot_window.h"
#include "model/prompter.h"
#include "shell/recent_files.h"
#include "shell/reg_settings.h"
#include "shell/remote_link.h"
#include "shell/shell_model.h"
#include "shell/standards.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace delvaris {

class InfoPanel;
class StatusArea;
class SettingsStore;
class LinkServer;

// The main window: the plot windows of every open map as child windows, the menus, the
// toolbar, the information panel at the left and the status bar.
class MDIWafer final : public QMainWindow, private ShellHost, private PlotWindowHost, private LinkHost {
  Q_OBJECT

 public:
  // prompter: null for the program's own message boxes and file dialogs. store: where
  // the settings live (the user's settings file when null).
  MDIWafer(const QString& commandLine, Prompter* prompter = nullptr, SettingsStore* store = nullptr);
  ~MDIWafer() override;

  ShellModel& shell() { return shell_; }
  RemoteLink& link() { return link_; }
  // Serves the remote link, unless another program of the user serves it already.
  bool startLinkServer();
  // The plot command of a plot type for the active map: opens its window or maximises it.
  void plotCommand(int plotType);
  void KeepMainSize() override;
  const Standards& standards() const { return standards_; }
  QMdiArea* mdiArea() const { return mdi_; }
  StatusArea* statusArea() const { return status_; }
  QAction* action(const QString& name) const;
  // The tag text: "QUIT" once the remote link has ordered the end.
  void setTag(const QString& tag) { tag_ = tag; }
  // Opens a file of any kind the program reads (a map, an instrument's file); false when
  // no map came of it.
  bool openFile(const std::string& path);
  // Opens the files in turn (dropped, named on the command line).
  void openFiles(const std::vector<std::string>& paths);
  const RecentFiles& recentFiles() const { return recent_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void menusChanged() override;
  void minimisePlotWindows() override;
  void unloadSlotWindows(int16_t slot) override;
  void renameSlotWindows(int16_t slot, const std::string& filename) override;
  int plotWindowCount() const override;
  void fileUsed(const std::string& path) override;
  void showRecentFiles();
  // A recent file chosen: opened, or taken off the list with a message when it is gone.
  void openRecent(const std::string& path);

  void unloadLinkWindows(int16_t slot, int keepPlotType) override;
  void showLinkPlot(int16_t slot, int plotType) override;
  void setMainWindowState(LinkWindowState state) override;
  void quitSoon() override;
  // Creates, draws and shows the slot's window of a plot type.
  void openPlotWindow(int16_t slot, int plotType);

  wafer* mapOf(int16_t slot) override;
  const Standards& plotDefaults() const override { return standards_; }
  Prompter& prompter() override { return prompter_; }
  NumberLocale numberLocale() const override { return locale_; }
  void plotWindowActivated(PlotWindow& window) override;
  // A plot window came to the front: its map becomes the active one.
  void followPlotWindow(QMdiSubWindow* sub);
  // Shows a plot window maximised in front; its map becomes the active one.
  void bringToFront(QMdiSubWindow* sub);
  void plotWindowCaptionChanged(PlotWindow& window, const QString& oldCaption) override;
  void plotWindowClosed(PlotWindow& window) override;
  int toolbarHeight() const override;
  // The slot's window of a plot type, or null.
  QMdiSubWindow* plotWindow(int16_t slot, int plotType) const;
  PlotWindow* createPlotWindow(int16_t slot, int plotType);

  void buildMenus();
  void buildToolbar();
  QAction* addAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key = {});
  void importWafer(ImportKind kind);
  // Options -> Import Options: the stored import defaults.
  void editImportDefaults();
  ImportDefaults importDefaults() const;
  void showAbout();
  void showHelp();

  std::unique_ptr<Prompter> ownPrompter_;
  Prompter& shownPrompter_;
  // Every request of the program goes through it; the link holds it while it works.
  HoldablePrompter prompter_{shownPrompter_};
  std::unique_ptr<SettingsStore> ownStore_;
  CRegSettings settings_;
  Standards standards_;
  RecentFiles recent_{settings_};
  NumberLocale locale_;
  ShellModel shell_;
  ImportState importState_;  // the options and choices of the imports, kept between them
  EditCommands edit_{this, shell_, standards_, settings_, locale_, prompter_};
  QString tag_ = QStringLiteral("Hide");
  RemoteLink link_{shell_, standards_, prompter_, *this};
  std::unique_ptr<LinkServer> linkServer_;

  QMdiArea* mdi_ = nullptr;
  InfoPanel* panel_ = nullptr;
  StatusArea* status_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QTimer* timer1_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* analysisMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QMenu* exportMenu_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  std::map<QString, QAction*> actions_;
  std::array<QAction*, kSlotCount + 2> fileItems_{};
  std::vector<QAction*> windowItems_;
  std::map<int, QAction*> buttons_;  // toolbar buttons by index
};

// The locale the user's numbers follow, from the system.
NumberLocale SystemNumberLocale();

}  // namespace delvaris
