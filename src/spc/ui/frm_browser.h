#pragma once

#include <QWidget>
#include <vector>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/progress.h"
#include "shell/reg_settings.h"
#include "shell/shell_model.h"
#include "shell/standards.h"
#include "spc/file_set.h"
#include "spc/spc_session.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QScrollBar;
class QTableView;

namespace tessal {
class Vistile;
}

namespace delvaris {

class InfoPanel;
class TrendChartView;
class TrendListModel;

// What the SPC window uses of the main window.
struct SpcContext {
  SpcContext(ShellModel& shell_, Standards& standards_, CRegSettings& settings_, NumberLocale locale_,
             Prompter& prompter_, ProgressReporter& progress_, InfoPanel& panel_, QMdiArea& mdi_,
             FileTimeSource times_ = {})
      : shell(shell_), standards(standards_), settings(settings_), locale(locale_), prompter(prompter_),
        progress(progress_), panel(panel_), mdi(mdi_), times(std::move(times_)) {}

  ShellModel& shell;
  Standards& standards;
  CRegSettings& settings;
  NumberLocale locale;
  Prompter& prompter;
  ProgressReporter& progress;
  InfoPanel& panel;
  QMdiArea& mdi;
  FileTimeSource times;  // empty: the files' own times in the system's date and time forms
};

// The main menu's "&SPC": brings the SPC window to the front, or creates it, which asks
// for the map files first. Null when the user cancelled that question.
QMdiSubWindow* OpenSpcWindow(const SpcContext& context);

// One tile of the browser: the map drawn small (raster step a twentieth of the wafer,
// coloured classes), titled with its file name and captioned with its file time.
tessal::Vistile* MakeBrowserTile(QWidget* board, wafer& map);

// The SPC window (caption "SPC"): a set of map files as a browser of tiles, a trend
// chart and a trend list, with the statistics in the main window's information panel.
class frmBrowser final : public QWidget {
  Q_OBJECT
 public:
  explicit frmBrowser(const SpcContext& context, QWidget* parent = nullptr);
  ~frmBrowser() override;

  bool loaded() const { return session_.loaded(); }
  int GetIndex() const { return -1; }
  const SpcSession& session() const { return session_; }

  // "&Load SPC Files": false when the user cancelled the file question.
  bool loadFiles();
  // Loads the files as the set (dropped on the window); false when there are none.
  bool loadPaths(const std::vector<std::string>& paths);
  void showBrowser();
  void showTrendChart();
  void showTrendList();
  // "SPC Options", and what follows an accepted dialog.
  void showOptions();
  void applyOptions(const SpcSettings& settings, bool clChanged, bool showChanged, bool analysisChanged = false);
  // The panel's SPC page and tab strip, the toolbar hidden.
  void enterSpcLayout();

  // Tile k (from 1), null when there is none.
  tessal::Vistile* tile(int k) const;
  int tileCount() const { return static_cast<int>(tiles_.size()) - 1; }
  int selectedTile() const { return selected_; }
  TrendChartView* chartView() const { return chart_; }
  QTableView* list() const { return fgrid_; }
  QComboBox* viewBox() const { return cboView_; }
  QComboBox* sortBox() const { return cboSort_; }
  QScrollBar* scrollBar() const { return VScroll1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Map files or a folder of them dropped on the window load as the file set.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  enum class Mode { None, Browser, Chart, List };

  void buildMenus();
  void buildTiles();
  void destroyTiles();
  void layoutTiles();
  void clickTile(int k);
  void doubleClickTile(int k);
  void showFileInfo(int fileIndex);
  void sortChosen(int key);
  void viewChosen(int view);
  void fillGlobalPanel();
  void fillViewPanel(int view);
  void clearPanel();
  void refreshList();
  QMdiSubWindow* subWindow() const;
  // What the Edit menu and the context menus offer follows the view shown.
  void updateActions();
  void copyChart();
  void saveChart();
  void copyList();

  SpcContext ctx_;
  SpcSession session_;
  Mode mode_ = Mode::None;
  bool tilesBuilt_ = false;
  int selected_ = 0;
  std::vector<tessal::Vistile*> tiles_{nullptr};  // [1..n]
  std::vector<int> tileFile_{0};                   // the map each tile shows

  QWidget* picBrowser_;
  QWidget* board_;
  QScrollBar* VScroll1_;
  QWidget* picChart_;
  TrendChartView* chart_;
  QTableView* fgrid_;
  TrendListModel* model_;
  QWidget* frmView_;
  QLabel* lblView_;
  QComboBox* cboView_;
  QComboBox* cboSort_;
  QAction* copyChart_ = nullptr;
  QAction* saveChart_ = nullptr;
  QAction* copyList_ = nullptr;
  QAction* resetZoom_ = nullptr;
};

}  // namespace delvaris
