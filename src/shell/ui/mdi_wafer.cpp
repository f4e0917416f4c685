/*
 * Builds the main window and keeps it in step with the shell model, which holds the map slots and
 * the menu state. Menu items, toolbar buttons, drops and the remote link end in calls to the
 * shell; the shell answers through menusChanged, which copies its state onto the widgets. Plot
 * windows are child windows tagged with slot and plot type, and code here finds them again by
 * those properties. Whichever plot comes to the front passes through followPlotWindow, so that its
 * slot becomes the active one. Menus must be built before the toolbar, whose buttons trigger menu
 * items looked up by name.
 */
#include "shell/ui/mdi_wafer.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHBoxLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <QApplication>
#include <filesystem>

#include "model/file_names.h"

#include "build_info.h"
#include "edit/ui/frm_compare.h"
#include "edit/ui/frm_operation.h"
#include "import/map_export.h"
#include "import/ui/frm_imp_opt.h"
#include "import/ui/qt_import_ui.h"
#include "plots/ui/option_fields.h"
#include "plots/ui/fplot1.h"
#include "plots/ui/fplot2.h"
#include "plots/ui/frm_histo.h"
#include "plots/ui/frm_options.h"
#include "shell/open_file.h"
#include "shell/ui/about_box.h"
#include "shell/ui/dropped_paths.h"
#include "shell/ui/help_window.h"
#include "shell/ui/info_panel.h"
#include "shell/ui/link_server.h"
#include "shell/ui/qt_prompter.h"
#include "shell/ui/qt_settings_store.h"
#include "shell/ui/status_area.h"
#include "shell/ui/toolbar_icons.h"
#include "shell/wafer_import.h"
#include "print/ui/frm_print.h"
#include "print/ui/print_sources.h"
#include "spc/ui/frm_browser.h"

namespace delvaris {

namespace {

// Window sizes of the program in pixels (twips / 15).
constexpr int kStartWidth = 648;    // 9720 twips
constexpr int kStartHeight = 488;   // 7320 twips
// Lower than the start height, so the user may shrink the window to 460 pixels; KeepMainSize
// brings it back to 488.
constexpr int kMinimumHeight = 460;  // 6900 twips

// Plot windows carry these properties: tag "Show", their slot and their plot type.
constexpr const char* kTag = "tag";
constexpr const char* kSlot = "slot";
constexpr const char* kPlotType = "plotType";

// The shell keeps its captions as Latin-1 bytes. Going back, the caption code uses toLatin1, and
// both directions must match because windows and labels are found by comparing captions.
QString fromLatin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// A child window that never got the property yields an empty string here, so windows of other
// kinds, such as the SPC window, are passed over.
bool isPlotWindow(const QMdiSubWindow* w) { return w->property(kTag).toString() == QLatin1String("Show"); }

// Toolbar positions that are separators.
bool isToolbarSeparator(int index) {
  // These seven positions and the sixteen in the table of buildToolbar together fill 1 to 23;
  // moving a button means changing both.
  for (int s : {2, 6, 8, 11, 14, 19, 22})
    if (index == s) return true;
  return false;
}

// The buttons that show while a map is open.
constexpr int kMapButtons[] = {12, 13, 15, 16, 17, 18, 20, 21, 23};

}  // namespace

// Any decimal sign other than a comma counts as a point.
NumberLocale SystemNumberLocale() {
  const QString point = QLocale::system().decimalPoint();
  return point == QLatin1String(",") ? NumberLocale::comma() : NumberLocale::point();
}

// The members initialise in the order of the header, not of this list: the own prompter and store
// must be declared before the references that bind to them, and the settings, standards and locale
// before the shell and the link that receive them. An own object is made just when the caller
// passes null.
MDIWafer::MDIWafer(const QString& commandLine, Prompter* prompter, SettingsStore* store)
    : ownPrompter_(prompter ? nullptr : std::make_unique<QtPrompter>(this)),
      shownPrompter_(prompter ? *prompter : *ownPrompter_),
      ownStore_(store ? nullptr : std::make_unique<QtSettingsStore>()),
      settings_(store ? *store : *ownStore_),
      locale_(SystemNumberLocale()),
      shell_(prompter_, standards_, locale_, *this) {
  resize(kStartWidth, kStartHeight);
  setMinimumSize(kStartWidth, kMinimumHeight);

  // Company and program name say where the settings are kept, so they are set before InitSettings
  // and the recent file list read from them.
  settings_.setCompany(build::kCompany);
  settings_.setAppName("DELVARIS");
  InitSettings(standards_, settings_, locale_);
  recent_.load();

  setWindowTitle(QStringLiteral("DELVARIS for Win95/NT %1").arg(QString::fromLatin1(build::kVersion)));

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  panel_ = new InfoPanel(central);
  mdi_ = new QMdiArea(central);
  // Scroll bars keep the plot windows' minimum sizes out of the main window's: without
  // them Arrange would grow the main window past the screen.
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The map of the plot window in front is the active one, however it came to the front.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) { followPlotWindow(w); });
  layout->addWidget(panel_);
  layout->addWidget(mdi_, 1);
  setCentralWidget(central);

  status_ = new StatusArea(this);
  statusBar()->addWidget(status_, 1);

  timer1_ = new QTimer(this);
  // Ten seconds. The timer is not started here; menusChanged starts and stops it as the shell
  // asks.
  timer1_->setInterval(10000);
  connect(timer1_, &QTimer::timeout, this, [this] { shell_.timerTick(); });

  buildMenus();
  buildToolbar();
  showRecentFiles();
  // The first full transfer of the shell's state; calls before the toolbar exists return without
  // doing anything.
  menusChanged();
  setAcceptDrops(true);
  // Comes last because the shell calls back into this window through ShellHost, and those calls
  // need the finished menus, panel and plot area.
  shell_.startUp(commandLine.toLocal8Bit().toStdString());
}

MDIWafer::~MDIWafer() {
  linkServer_.reset();  // its conversations close before the link they talk to goes
  // The child windows close after this part of the object is gone: their activations
  // must not reach it any more.
  if (mdi_ != nullptr) mdi_->disconnect(this);
}

// Gives null for an unknown name. buildToolbar and menusChanged use the result unchecked, so each
// name they ask for must have been registered in buildMenus.
QAction* MDIWafer::action(const QString& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

// Registers the item under its name, which must be unique: a second item of the same name would
// replace the first in actions_, and the first could no longer be enabled or disabled from
// menusChanged.
QAction* MDIWafer::addAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  actions_[name] = a;
  return a;
}

void MDIWafer::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("MF"));
  connect(addAction(file, "MFN", "New", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
          [this] {
            minimisePlotWindows();
            edit_.newWafer();
          });
  connect(addAction(file, "MFL", "Open", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this, [this] {
    // Without a chosen path the optional is empty and nothing happens.
    if (const auto path = shell_.askOpenPath()) openFile(*path);
  });
  connect(addAction(file, "MFC", "Compare"), &QAction::triggered, this,
          [this] { RunCompare(shell_, prompter_, *status_, [this] { minimisePlotWindows(); }, this); });
  connect(addAction(file, "MFCL", "Close"), &QAction::triggered, this, [this] {
    shell_.Close();
    followPlotWindow(mdi_->activeSubWindow());  // the plot now in front makes its map active
  });
  file->addSeparator();
  connect(addAction(file, "Msave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
          [this] { shell_.Save(); });
  connect(addAction(file, "MsaveAs", "Save As"), &QAction::triggered, this, [this] { shell_.SaveAs(); });
  file->addSeparator();
  QMenu* import = file->addMenu(QStringLiteral("Import"));
  import->setObjectName(QStringLiteral("MFI"));
  for (const ImportKind kind : kImportMenuOrder) {
    const ImportKindInfo& info = InfoOf(kind);
    QAction* item = addAction(import, qtext(info.menuName), qtext(info.caption));
    connect(item, &QAction::triggered, this, [this, kind] {
      minimisePlotWindows();
      importWafer(kind);
    });
  }
  exportMenu_ = file->addMenu(QStringLiteral("Export"));
  exportMenu_->setObjectName(QStringLiteral("MFE"));
  const auto exportItem = [this](const char* name, const char* caption, ExportKind kind) {
    connect(addAction(exportMenu_, QString::fromLatin1(name), QString::fromLatin1(caption)), &QAction::triggered, this,
            [this, kind] {
              // The map is looked up at the click, not when the menu is built, so the export
              // follows the active map and does nothing when there is none.
              if (const wafer* map = shell_.activeMap()) ExportMap(*map, static_cast<int16_t>(kind), prompter_, locale_);
            });
  };
  exportItem("MFEO", "Opus", ExportKind::Opus);
  exportItem("MFEE", "Excel", ExportKind::Excel);
  file->addSeparator();
  connect(addAction(file, "MFP", "Print", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this, [this] {
    MdiPrintSources sources(*mdi_, shell_);
    OpenPrintDialog(this, {sources, standards_, settings_, locale_, prompter_, *status_, {}});
  });
  file->addSeparator();
  // Slots count from 1, so entry 0 of fileItems_ stays null. The item after the last slot exists
  // to match the shell's list, but menusChanged keeps it hidden.
  for (int i = 1; i <= kSlotCount + 1; ++i) {
    QAction* item = addAction(file, QStringLiteral("MFA%1").arg(i), QString());
    item->setCheckable(true);
    item->setVisible(false);
    connect(item, &QAction::triggered, this, [this, i] { shell_.selectFile(static_cast<int16_t>(i)); });
    fileItems_[i] = item;
  }
  file->addSeparator();
  recentMenu_ = file->addMenu(QStringLiteral("Recent Files"));
  recentMenu_->setObjectName(QStringLiteral("MFR"));
  file->addSeparator();
  connect(addAction(file, "Mquit", "Quit"), &QAction::triggered, this, [this] { close(); });
  QAction* line20 = file->addSeparator();
  line20->setObjectName(QStringLiteral("Mline20"));
  // A separator does not go through addAction; it is registered by hand so that menusChanged can
  // show and hide it together with Mreturn.
  actions_["Mline20"] = line20;
  connect(addAction(file, "Mreturn", "Return"), &QAction::triggered, this, [this] { showMinimized(); });

  editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
  editMenu_->setObjectName(QStringLiteral("MED"));
  connect(addAction(editMenu_, "MET", "Wafer Data"), &QAction::triggered, this, [this] { edit_.editWaferData(); });
  connect(addAction(editMenu_, "MEO", "Operations"), &QAction::triggered, this, [this] {
    RunOperations(shell_, prompter_, *status_, locale_, [this] { minimisePlotWindows(); }, this);
  });
  editMenu_->addSeparator();
  connect(addAction(editMenu_, "MEC", "Copy plot to clipboard", QKeySequence(Qt::CTRL | Qt::Key_C)),
          &QAction::triggered, this, [this] {
            QMdiSubWindow* active = mdi_->activeSubWindow();
            // The window in front may be the SPC window, which has no plot to copy.
            if (active == nullptr || !isPlotWindow(active)) return;
            if (auto* window = qobject_cast<PlotWindow*>(active->widget())) window->CopyToClipboard();
          });

  analysisMenu_ = menuBar()->addMenu(QStringLiteral("&Analysis"));
  analysisMenu_->setObjectName(QStringLiteral("MA"));
  const std::pair<const char*, std::pair<const char*, int>> plots[] = {
      {"MAP1", {"1D Plot", kPlot1D}},     {"MADC", {"2D Contour", kPlotContour}}, {"MAP2", {"2D Plot", kPlot2D}},
      {"Map3", {"3D Plot", kPlot3D}},     {"MA2sig", {"2D Sigma Range Plot", kPlot2DSigma}},
      {"MA3DSig", {"3D Sigma Range Plot", kPlot3DSigma}}, {"MAH", {"Histogram", kPlotHistogram}}};
  for (const auto& [name, plot] : plots) {
    // The separators split the seven commands into groups of four, two and one.
    if (QString::fromLatin1(name) == QLatin1String("MA2sig") || QString::fromLatin1(name) == QLatin1String("MAH"))
      analysisMenu_->addSeparator();
    // A plain int, which the lambda can keep after this local table is gone.
    const int type = plot.second;
    connect(addAction(analysisMenu_, name, plot.first), &QAction::triggered, this, [this, type] { plotCommand(type); });
  }

  QAction* spc = menuBar()->addAction(QStringLiteral("&SPC"));
  spc->setObjectName(QStringLiteral("ms"));
  // This entry sits directly in the menu bar and bypasses addAction, yet toolbar button 10 looks
  // it up by name, so it has to be registered here.
  actions_["ms"] = spc;
  connect(spc, &QAction::triggered, this, [this] {
    minimisePlotWindows();
    OpenSpcWindow({shell_, standards_, settings_, locale_, prompter_, *status_, *panel_, *mdi_});
  });

  windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
  windowMenu_->setObjectName(QStringLiteral("MW"));
  connect(addAction(windowMenu_, "MWA", "Arrange"), &QAction::triggered, this, [this] { mdi_->tileSubWindows(); });
  // menusChanged appends the captions of the plot windows below this line as they appear.
  windowMenu_->addSeparator();

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("moptions"));
  connect(addAction(options, "MCo", "General Plot Options"), &QAction::triggered, this, [this] {
    // The wait cursor covers the construction of the dialog. It is taken back before exec, or the
    // user would work in the dialog with an hourglass.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmOptions dialog(standards_, settings_, locale_, prompter_, this);
    QApplication::restoreOverrideCursor();
    dialog.exec();
  });
  connect(addAction(options, "MConf", "General Wafer Data"), &QAction::triggered, this,
          [this] { edit_.editWaferDefaults(); });
  connect(addAction(options, "MCI", "Import Options"), &QAction::triggered, this, [this] { editImportDefaults(); });

  QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
  help->setObjectName(QStringLiteral("MH"));
  connect(addAction(help, "MHI", "DELVARIS Help Topics"), &QAction::triggered, this, [this] { showHelp(); });
  help->addSeparator();
  connect(addAction(help, "MHA", "About DELVARIS"), &QAction::triggered, this, [this] { showAbout(); });
}

void MDIWafer::buildToolbar() {
  toolbar_ = addToolBar(QStringLiteral("Toolbar"));
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setMovable(false);
  toolbar_->setIconSize(QSize(24, 24));
  // Each button does what its menu item does.
  const std::pair<int, std::pair<const char*, const char*>> buttons[] = {
      {1, {"New map file", "MFN"}},       {3, {"Open map file", "MFL"}},
      {4, {"Save map file", "Msave"}},    {5, {"Print plots or map files", "MFP"}},
      {7, {"Copy plot to clipboard", "MEC"}}, {9, {"Compare map files", "MFC"}},
      {10, {"SPC", "ms"}},                {12, {"Edit Wafer Data", "MET"}},
      {13, {"Operations", "MEO"}},        {15, {"1D Plot", "MAP1"}},
      {16, {"2D Contour", "MADC"}},       {17, {"2D Plot", "MAP2"}},
      {18, {"3D Plot", "Map3"}},          {20, {"2D Sigma Range Plot", "MA2sig"}},
      {21, {"3D Sigma Range Plot", "MA3DSig"}}, {23, {"Histogram", "MAH"}}};
  // Walks the table in step with the index, so the table must be sorted by position. Index 1 takes
  // entry 0, index 2 is a separator, index 3 takes entry 1. An entry out of order would never
  // match, and it would block those after it.
  std::size_t next = 0;
  for (int index = 1; index <= 23; ++index) {
    if (isToolbarSeparator(index)) {
      toolbar_->addSeparator();
      continue;
    }
    if (next >= std::size(buttons) || buttons[next].first != index) continue;
    const auto& [tip, same] = buttons[next++].second;
    QAction* button = toolbar_->addAction(ToolbarIcon(index), QString::fromLatin1(tip));
    button->setToolTip(QString::fromLatin1(tip));
    button->setObjectName(QStringLiteral("Button%1").arg(index));
    QAction* item = action(QString::fromLatin1(same));
    // Just the click is passed on. The button does not take over the enabled or visible state of
    // its menu item, which is why menusChanged sets both.
    connect(button, &QAction::triggered, item, &QAction::trigger);
    buttons_[index] = button;
  }
}

// Transfers the complete state each time instead of single changes, so it can be called as often
// as needed. A new flag in ShellMenus has no effect until it is applied here, for the menu item
// and for its button.
void MDIWafer::menusChanged() {
  if (toolbar_ == nullptr) return;  // still building
  const ShellMenus& m = shell_.menus();
  editMenu_->menuAction()->setVisible(m.editMenuVisible);
  analysisMenu_->menuAction()->setVisible(m.editMenuVisible);
  windowMenu_->menuAction()->setVisible(m.windowMenuVisible);
  action("MFCL")->setEnabled(m.closeEnabled);
  action("Msave")->setEnabled(m.saveEnabled);
  // The index must be one that buildToolbar created: for any other, the map would insert a null
  // pointer and the call would go through it. The same holds for kMapButtons.
  buttons_[4]->setEnabled(m.saveEnabled);
  action("MsaveAs")->setEnabled(m.saveAsEnabled);
  exportMenu_->menuAction()->setEnabled(m.exportEnabled);
  action("MFP")->setEnabled(m.printEnabled);
  buttons_[5]->setEnabled(m.printEnabled);
  action("MEC")->setEnabled(m.copyEnabled);
  buttons_[7]->setEnabled(m.copyEnabled);
  action("MWA")->setEnabled(m.arrangeEnabled);
  action("Mline20")->setVisible(m.returnVisible);
  action("Mreturn")->setVisible(m.returnVisible);
  action("Mquit")->setEnabled(m.quitEnabled);
  for (int index : kMapButtons) buttons_[index]->setVisible(m.editMenuVisible);
  toolbar_->setVisible(m.toolbarVisible);
  panel_->setVisible(m.infoPanelVisible);
  // Starting a running timer begins its interval again. Without the check, menu updates less than
  // ten seconds apart would keep putting off the tick.
  if (m.timerRunning && !timer1_->isActive()) timer1_->start();
  if (!m.timerRunning) timer1_->stop();

  for (int i = 1; i <= kSlotCount + 1; ++i) {
    const MenuItem& item = m.files[i];
    fileItems_[i]->setText(fromLatin1(item.caption));
    fileItems_[i]->setVisible(item.visible && i <= kSlotCount);
    fileItems_[i]->setChecked(item.checked);
  }
  // Entry 0 of the shell's list is not used, so entry i belongs to windowItems_[i - 1]. With two
  // items and a list of size 4, i = 3 creates the third item. Items are reused for later captions
  // and hidden when not needed.
  for (std::size_t i = 1; i < m.windows.size(); ++i) {
    if (i > windowItems_.size()) {
      QAction* item = windowMenu_->addAction(QString());
      item->setObjectName(QStringLiteral("MwP%1").arg(i));
      // The lambda holds the item, not its caption: the item may stand for another window by the
      // time it is clicked, so the window is found by the text shown then.
      connect(item, &QAction::triggered, this, [this, item] {
        minimisePlotWindows();
        for (QMdiSubWindow* w : mdi_->subWindowList())
          if (w->windowTitle() == item->text()) bringToFront(w);
      });
      windowItems_.push_back(item);
    }
    windowItems_[i - 1]->setText(fromLatin1(m.windows[i].caption));
    windowItems_[i - 1]->setVisible(m.windows[i].visible);
  }
  status_->setFileLabel(fromLatin1(m.fileLabel));
  status_->setLinkVisible(m.returnVisible);
  panel_->showWaferInfo(shell_.info());
}

void MDIWafer::minimisePlotWindows() {
  // The window in front goes first: minimising a window behind a maximised one makes
  // the area bring that one to the front maximised instead.
  // Behind another maximised window (the SPC window) a further pass may be needed.
  const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
  // One pass more than there are windows, three windows giving at most four passes, so the loop
  // ends even if the area keeps restoring one of them.
  for (qsizetype pass = 0; pass <= windows.size(); ++pass) {
    if (QMdiSubWindow* front = mdi_->activeSubWindow(); front != nullptr && isPlotWindow(front)) front->showMinimized();
    bool all = true;
    for (QMdiSubWindow* w : windows)
      if (isPlotWindow(w) && !w->isMinimized()) {
        w->showMinimized();
        all = false;
      }
    // Reached when the pass found every plot window minimised already; otherwise another pass
    // checks whether minimising one has brought up another.
    if (all) return;
  }
}

void MDIWafer::unloadSlotWindows(int16_t slot) {
  // subWindowList returns its own list, so windows that leave the area while they close do not
  // disturb the loop.
  for (QMdiSubWindow* w : mdi_->subWindowList())
    if (isPlotWindow(w) && w->property(kSlot).toInt() == slot) w->close();
}

// The new file name is not needed: each plot window of the slot works out its caption itself.
void MDIWafer::renameSlotWindows(int16_t slot, const std::string&) {
  for (QMdiSubWindow* w : mdi_->subWindowList()) {
    if (!isPlotWindow(w) || w->property(kSlot).toInt() != slot) continue;
    if (auto* window = qobject_cast<PlotWindow*>(w->widget())) window->updateCaption();
  }
}

int MDIWafer::plotWindowCount() const {
  int count = 0;
  // Minimised plot windows count too.
  for (const QMdiSubWindow* w : mdi_->subWindowList()) count += isPlotWindow(w);
  return count;
}

// Keeps to one window for each pair of slot and plot type: a second command for the same plot
// brings up the existing window instead of opening another.
void MDIWafer::plotCommand(int plotType) {
  if (!shell_.plotCommandPossible()) return;
  const int16_t slot = shell_.ActIndex;
  if (QMdiSubWindow* existing = plotWindow(slot, plotType)) {
    bringToFront(existing);
    return;
  }
  openPlotWindow(slot, plotType);
}

void MDIWafer::openPlotWindow(int16_t slot, int plotType) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PlotWindow* window = createPlotWindow(slot, plotType);
  if (window == nullptr) {
    // Override cursors are stacked, so the early return must take its own back or the wait cursor
    // would stay.
    QApplication::restoreOverrideCursor();
    return;
  }
  QMdiSubWindow* sub = mdi_->addSubWindow(window);
  // Closing then destroys the child window together with the plot inside it, instead of leaving it
  // hidden in the area.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The properties must be set before bringToFront, since followPlotWindow ignores a window
  // without the tag and the map would not become active.
  sub->setProperty(kTag, QStringLiteral("Show"));
  sub->setProperty(kSlot, static_cast<int>(slot));
  sub->setProperty(kPlotType, plotType);
  window->draw_plot();
  bringToFront(sub);
  QApplication::restoreOverrideCursor();
}

bool MDIWafer::startLinkServer() {
  // The server object is kept even when starting fails, so a later call tries again with the same
  // one. A server that is listening already is not started twice.
  if (!linkServer_) linkServer_ = std::make_unique<LinkServer>(link_);
  return linkServer_->isListening() || linkServer_->start();
}

// Used by the remote link: closes the slot's plots except the one of the type to keep.
void MDIWafer::unloadLinkWindows(int16_t slot, int keepPlotType) {
  for (QMdiSubWindow* w : mdi_->subWindowList())
    if (isPlotWindow(w) && w->property(kSlot).toInt() == slot && w->property(kPlotType).toInt() != keepPlotType)
      w->close();
}

void MDIWafer::showLinkPlot(int16_t slot, int plotType) {
  QMdiSubWindow* existing = plotWindow(slot, plotType);
  if (existing == nullptr) {
    openPlotWindow(slot, plotType);
    return;
  }
  // Unlike plotCommand, an existing window is also redrawn, so the link's client sees the current
  // data; a new window has just been drawn by openPlotWindow.
  bringToFront(existing);
  if (auto* window = qobject_cast<PlotWindow*>(existing->widget())) window->redraw_plot();
}

void MDIWafer::setMainWindowState(LinkWindowState state) {
  switch (state) {
    case LinkWindowState::Normal: showNormal(); return;
    case LinkWindowState::Minimized: showMinimized(); return;
    case LinkWindowState::Maximized: showMaximized(); return;
  }
}

void MDIWafer::quitSoon() {
  // closeEvent passes this tag on to closeDown, which can thereby tell an ordered end from the
  // user closing the window.
  setTag(QStringLiteral("QUIT"));
  // Timer2: the end comes after the command's answer has gone back to the client.
  // Once the prompts let the window close, the program ends: no other window (a dialog
  // left open, a tool window) may keep it running with nobody to close it.
  QTimer::singleShot(10, this, [this] {
    // close returns false when closeEvent ignored the event, for a cancelled prompt or a minimise
    // instead; the program then runs on.
    if (close()) QCoreApplication::quit();
  });
}

QMdiSubWindow* MDIWafer::plotWindow(int16_t slot, int plotType) const {
  for (QMdiSubWindow* w : mdi_->subWindowList())
    if (isPlotWindow(w) && w->property(kSlot).toInt() == slot && w->property(kPlotType).toInt() == plotType) return w;
  return nullptr;
}

PlotWindow* MDIWafer::createPlotWindow(int16_t slot, int plotType) {
  // A range test on the constants: every type numbered from kPlot2D to kPlotContour is drawn by
  // FPlot2, which is told the type. Renumbering the constants changes which class is chosen. A
  // type that fits no case gives null, and openPlotWindow then opens nothing.
  if (plotType >= kPlot2D && plotType <= kPlotContour) return new FPlot2(*this, slot, plotType);
  if (plotType == kPlot1D) return new FPlot1(*this, slot);
  if (plotType == kPlotHistogram) return new frmHisto(*this, slot);
  return nullptr;
}

wafer* MDIWafer::mapOf(int16_t slot) {
  // Null for a slot number outside 1 to kSlotCount as well as for an empty slot. The slot keeps
  // ownership of the map.
  return slot >= 1 && slot <= kSlotCount ? shell_.WaferSlots[slot].get() : nullptr;
}

void MDIWafer::plotWindowActivated(PlotWindow& window) {
  if (isMinimized()) return;
  // The slot that is already active is activated again when copying is off, because an icon or a
  // closed plot may have switched it off since.
  if (window.GetIndex() != shell_.ActIndex || !shell_.menus().copyEnabled) shell_.activateSlot(window.GetIndex());
}

void MDIWafer::bringToFront(QMdiSubWindow* sub) {
  sub->showMaximized();
  // The area reports an activation when the active window changes, not when the same one is set
  // again.
  mdi_->setActiveSubWindow(sub);
  followPlotWindow(sub);  // also when it was the active window already
}

void MDIWafer::followPlotWindow(QMdiSubWindow* sub) {
  // The area reports null when no child window is active any more; the last active map then stays
  // active.
  if (sub == nullptr || !isPlotWindow(sub)) return;
  auto* window = qobject_cast<PlotWindow*>(sub->widget());
  // A plot window can outlive the map in its slot for a moment; following it would make an empty
  // slot the active one.
  if (window == nullptr || !shell_.slotInUse(window->GetIndex())) return;
  plotWindowActivated(*window);
  if (sub->isMinimized()) shell_.setCopyEnabled(false);  // an icon has no picture to copy
}

int MDIWafer::toolbarHeight() const { return toolbar_ && toolbar_->isVisible() ? toolbar_->height() : 0; }

void MDIWafer::plotWindowClosed(PlotWindow& window) {
  // The label is found by its text, so the title must still be the one last reported through
  // plotWindowCaptionChanged.
  shell_.DelMenuLabel(window.windowTitle().toLatin1().toStdString());
  shell_.setCopyEnabled(false);
}

void MDIWafer::plotWindowCaptionChanged(PlotWindow& window, const QString& oldCaption) {
  // A window's first caption has no predecessor, so there is no label to remove. On a rename the
  // old label goes before the new one is entered, which leaves one label for the window.
  if (!oldCaption.isEmpty()) shell_.DelMenuLabel(oldCaption.toLatin1().toStdString());
  shell_.SetMenuLabel(window.windowTitle().toLatin1().toStdString());
}

bool MDIWafer::openFile(const std::string& path) {
  // The import dialogs live for this one call, while importState_ belongs to the window and
  // carries the user's choices to the next import.
  QtImportUi ui(this, prompter_, locale_, importState_, importDefaults());
  return OpenAnyFile(shell_, path, ui, standards_);
}

void MDIWafer::openFiles(const std::vector<std::string>& paths) {
  minimisePlotWindows();
  for (const std::string& path : paths) {
    // Once every slot is taken the next file gets the usual refusal, the rest nothing more.
    const bool full = shell_.GetFreeIndex() > kSlotCount;
    openFile(path);
    // The flag was read before the file was opened. With one slot free and three files, the first
    // opens, the second meets the full program and is refused, and the third is not tried.
    if (full) return;
  }
}

void MDIWafer::dragEnterEvent(QDragEnterEvent* event) {
  // A drag without local files is left unaccepted, so no drop follows.
  if (!LocalPathsOf(event->mimeData()).empty()) event->acceptProposedAction();
}

void MDIWafer::dropEvent(QDropEvent* event) {
  // Copied out of the event, whose data does not last until the postponed call. That call is tied
  // to this window and lapses if the window is destroyed first.
  const std::vector<std::string> paths = LocalPathsOf(event->mimeData());
  if (paths.empty()) return;
  event->acceptProposedAction();
  // The drop ends before the files open, so that their dialogs do not run inside it.
  QTimer::singleShot(0, this, [this, paths] { openFiles(paths); });
}

void MDIWafer::fileUsed(const std::string& path) {
  recent_.add(path);
  showRecentFiles();
}

void MDIWafer::showRecentFiles() {
  // Also deletes the old items, which belong to the menu; the numbering then starts again at 1.
  recentMenu_->clear();
  int n = 0;
  for (const std::string& path : recent_.paths()) {
    const QString name = QString::fromLocal8Bit(FileNamePart(path));
    // The number is filled in before the name, so a percent sign in a file name is not taken for a
    // placeholder. The second path, with the file A.MAP, gives "&2 A.MAP", and the ampersand makes
    // the digit the access key.
    QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(name));
    item->setObjectName(QStringLiteral("MFR%1").arg(n));
    item->setToolTip(QString::fromLocal8Bit(FolderPart(path)));
    item->setStatusTip(item->toolTip());
    connect(item, &QAction::triggered, this, [this, path] { openRecent(path); });
  }
  // Menus do not show tool tips by default, and the folder is what tells files of the same name
  // apart.
  recentMenu_->setToolTipsVisible(true);
  recentMenu_->setEnabled(n > 0);
}

void MDIWafer::openRecent(const std::string& path) {
  std::error_code ec;
  // With the error code the test does not throw: a failed lookup gives false, and so does a
  // folder, and both are treated as a file that is gone.
  if (!std::filesystem::is_regular_file(path, ec)) {
    prompter_.message({"The file " + path + " no longer exists; it is taken off the list.", "Recent Files",
                       MessageButtons::Ok, MessageIcon::Exclamation, false});
    recent_.remove(path);
    showRecentFiles();
    return;
  }
  // Done after the test, so a missing file leaves the plots as they were.
  minimisePlotWindows();
  openFile(path);
}

ImportDefaults MDIWafer::importDefaults() const {
  return ImportDefaults{standards_.StdImpWafdiam, standards_.StdImpTestDiam, standards_.StdImpFlat};
}

void MDIWafer::importWafer(ImportKind kind) {
  QtImportUi ui(this, prompter_, locale_, importState_, importDefaults());
  ImportWafer(shell_, kind, ui, standards_);
}

void MDIWafer::editImportDefaults() {
  frmImpOpt dialog(importDefaults(), locale_, prompter_, nullptr, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const ImportDefaults& chosen = dialog.confirmedDefaults();
  // Written to the shared standards first, where importDefaults picks them up for the next import;
  // then just the import section is saved.
  standards_.StdImpWafdiam = chosen.wafDiam;
  standards_.StdImpTestDiam = chosen.testDiam;
  standards_.StdImpFlat = chosen.flat;
  SaveSection(standards_, SettingsSection::Imp, settings_, locale_);
}

void MDIWafer::showAbout() {
  AboutBox about(this, prompter_);
  about.exec();
}

void MDIWafer::showHelp() { ShowHelp(this, prompter_, DefaultHelpFile()); }

void MDIWafer::KeepMainSize() {
  // In these states the current size is not the normal one, and a resize would interfere with the
  // state.
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  // Each side grows on its own and is never reduced: 700 x 460 becomes 700 x 488.
  if (height() < kStartHeight || width() < kStartWidth)
    resize(std::max(width(), kStartWidth), std::max(height(), kStartHeight));
}

// A close event counts as accepted until it is ignored, so the two verdicts that keep the program
// running must call ignore.
void MDIWafer::closeEvent(QCloseEvent* event) {
  switch (shell_.closeDown(tag_ == QLatin1String("QUIT"))) {
    case CloseVerdict::Close:
      for (std::size_t i = 1; i < shell_.menus().windows.size(); ++i) shell_.DelMenuLabel(shell_.menus().windows[i].caption);
      event->accept();
      return;
    case CloseVerdict::MinimiseInstead:
      event->ignore();
      showMinimized();
      return;
    case CloseVerdict::Cancelled:
      event->ignore();
      return;
  }
}

}  // namespace delvaris
