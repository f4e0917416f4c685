#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "edit/site_editor.h"
#include "edit/ui/wafer_fields.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace delvaris {

class NumberBox;
class PreviewPicture;
class SitePicture;
class SiteTableModel;

// "Edit Wafer Data": the site editor with its three tabs. The dialog shows the state of
// a SiteEditor and passes every action to it; OK hands the editor to the caller's
// write-back, which places the result and says whether the dialog may close.
class frmEdit final : public QDialog {
  Q_OBJECT

 public:
  using WriteBack = std::function<bool(SiteEditor&)>;
  frmEdit(Prompter& prompter, const NumberLocale& locale, const WaferDefaults& defaults, WriteBack writeBack,
          QWidget* parent = nullptr);
  ~frmEdit() override;

  void SetActWaferInfo(const wafer& w);
  void New_wafer();

  SiteEditor& editor() { return editor_; }
  QTableView* siteTable() const { return fg2_; }
  QLineEdit* editBox() const { return txtEdit_; }
  SitePicture* picture() const { return PLOT_; }
  // Whether OK wrote the map back.
  bool written() const { return written_; }

  // Ctrl+V: the clipboard text into the focused box, or into the site table's selection.
  void mnupaste();
  // Starts editing the current cell as a key press or double-click does: a key code up to
  // 32 takes the cell's text, any other character replaces it.
  void MSFlexGridEdit(int keyCode, const QString& character = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildWaferTab();
  QWidget* buildSitesTab();
  QWidget* buildGridPanel();
  void tabChanged(int tab);
  void showTabPanel();
  void showGridPanel();
  void chooseGridKind(GridKind kind);
  void createGrid();
  void ok();
  void addPoint();
  void deletePoint();
  void preview();
  void toggleShowSites(bool on);
  void chooseStyle(int index);
  void chooseLimits(bool user);
  // The boxes of tabs 1 and 3 show the editor's texts.
  void editorToFields();
  // The table, count, buttons and picture follow the editor's rows.
  void reloadSites();
  void refreshRows(int first, int last);
  // Rows first … last (all by default) hidden or shown as the editor says.
  void showHiddenRows(int first = 0, int last = -1);
  void updateSiteButtons();
  void clearPreview();
  std::optional<std::size_t> currentSite() const;
  void ShowSelectedSite(std::optional<std::size_t> row);
  void selectSite(std::size_t row, int column);
  // The first site that is not hidden, column X.
  void selectFirstSite();
  void CommitCellEdit();
  // Enter, Up and Down in the edit box; true when the key was used.
  bool EditKeyCode(int key);
  void fieldsToEditor();

  SiteEditor editor_;
  WriteBack writeBack_;
  bool written_ = false;
  int shownTab_ = kTabWafer;
  std::optional<std::pair<std::size_t, int>> editing_;  // the cell under the edit box

  QTabWidget* tbsOptions_ = nullptr;
  std::array<QLineEdit*, kWaferBoxCount> winfo_{};
  QComboBox* nfbox_ = nullptr;
  std::unique_ptr<StyleSketch> sketch_;

  QStackedWidget* sitesStack_ = nullptr;
  QTableView* fg2_ = nullptr;
  SiteTableModel* model_ = nullptr;
  QLineEdit* txtEdit_ = nullptr;
  SitePicture* PLOT_ = nullptr;
  QCheckBox* chgrid_ = nullptr;
  QLabel* lblCount_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  QPushButton* cmdPreview_ = nullptr;

  std::array<QRadioButton*, 3> optGrid_{};
  QGroupBox* frCircular_ = nullptr;
  QComboBox* lstCircular_ = nullptr;
  NumberBox* tresx_ = nullptr;
  NumberBox* tresy_ = nullptr;
  QWidget* frCartesian_ = nullptr;
  QLabel* lblGridCount_ = nullptr;
  QGroupBox* frUser_ = nullptr;
  NumberBox* txtUser_ = nullptr;
  QLabel* lblGridSites_ = nullptr;

  LimitFields limits_;

  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace delvaris
