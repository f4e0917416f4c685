#pragma once

#include <QDialog>
#include <vector>

#include "import/import_kinds.h"
#include "import/import_state.h"
#include "import/picker_tiles.h"
#include "model/number_locale.h"
#include "model/prompter.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace tessal {
class Vistile;
}

namespace delvaris {

class NumberBox;
class PreviewPicture;

// The import options dialog and picker. Loaded afresh for each use: it starts in
// Defaults mode (the Options menu edits the stored defaults); SetRLoc asks for one
// import's options, SetTiles offers records or columns to choose from.
class frmImpOpt final : public QDialog {
  Q_OBJECT

 public:
  // state receives the confirmed options or choice; null in Defaults mode.
  frmImpOpt(const ImportDefaults& defaults, const NumberLocale& locale, Prompter& prompter, ImportState* state,
            QWidget* parent = nullptr);
  ~frmImpOpt() override;

  ImportDialogMode mode() const { return mode_; }
  // One import's options: Cancel hidden; a wafer diameter other than 0 fixes both boxes.
  void SetRLoc(ImportKind kind, int16_t columns, float wafDiam);
  // A picker over the tiles; tile 1 starts selected.
  void SetTiles(const PickerTiles& tiles);

  // After OK in Defaults mode: the new stored defaults.
  const ImportDefaults& confirmedDefaults() const { return defaults_; }
  int selectedTile() const { return selected_; }
  tessal::Vistile* tile(int n) const;  // 1-based
  QScrollBar* scrollBar() const { return VScroll1_; }
  QWidget* board() const { return picBoard_; }

  void reject() override;

 private:
  void buildOptions();
  void buildPicker();
  void chooseStyle(int index);
  void ok();
  void selectTile(int n);
  void confirmTile();

  ImportDefaults defaults_;
  NumberLocale locale_;
  Prompter& prompter_;
  ImportState* state_;
  ImportDialogMode mode_ = ImportDialogMode::Defaults;
  float ratio_ = 1.0f;
  int selected_ = 0;

  QGroupBox* frmoption_ = nullptr;
  NumberBox* txtwaf_ = nullptr;
  NumberBox* txttest_ = nullptr;
  QComboBox* nfbox_ = nullptr;
  QGroupBox* FNLabel_ = nullptr;
  PreviewPicture* FNPic_ = nullptr;
  QGroupBox* frm_del_ = nullptr;
  std::vector<QRadioButton*> delimiters_;
  QLineEdit* txtDel_ = nullptr;
  QGroupBox* frColFile_ = nullptr;
  QWidget* Picture1_ = nullptr;
  QWidget* picBoard_ = nullptr;
  QScrollBar* VScroll1_ = nullptr;
  std::vector<tessal::Vistile*> WinWafer_;  // [0] the invisible template
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace delvaris
