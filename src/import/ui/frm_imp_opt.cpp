/*
 * Runs one dialog in several roles, chosen by mode_: editing the stored defaults, asking for one
 * import's options, or picking a tile. The constructor builds the options group and the picker
 * group and loads the defaults; SetRLoc or SetTiles, called before the dialog runs, then changes
 * the mode and hides what that role does not need. OK ends in ok(), which checks and stores the
 * options or passes a picker on to confirmTile. Results go to state_, or to defaults_ in Defaults
 * mode.
 */
#include "import/ui/frm_imp_opt.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "import/import_options_check.h"
#include "model/decimal_text.h"
#include "model/number_text.h"
#include "plots/d2_plot.h"
#include "plots/flat_notch.h"
#include "plots/ui/option_fields.h"
#include "plots/ui/screen_picture.h"
#include "tile/vistile.h"

namespace delvaris {

namespace {

constexpr QSize kTilePicture(70, 70);
const QColor kSelectedTile(0x80, 0x80, 0x80);

// The map of a tile as a small 2D plot: raster step a twentieth of the wafer, coloured
// classes, no sigma range, no site marks.
QImage tilePicture(const wafer& map) {
  ScreenPicture picture(kTilePicture);
  // The plot draws from a copy, so the map held by the picker stays unchanged. A diameter of 200
  // gives a raster step of 10.
  wafer copy = map;
  D2Plot(copy, picture, copy.WafDiam / 20.0f, kColouredStyle, 0.0f, false);
  return picture.image();
}

QString diameterText(float v, const NumberLocale& locale) { return qtext(LocaleDecimalText(v, locale)); }

}  // namespace

frmImpOpt::frmImpOpt(const ImportDefaults& defaults, const NumberLocale& locale, Prompter& prompter,
                     ImportState* state, QWidget* parent)
    : QDialog(parent), defaults_(defaults), locale_(locale), prompter_(prompter), state_(state) {
  setObjectName(QStringLiteral("frmImpOpt"));
  setWindowTitle(QStringLiteral("Import Options"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no control box
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // fixed border
  // Both groups must exist before they are laid out and before the defaults are loaded into their
  // boxes below.
  buildOptions();
  buildPicker();
  layout->addWidget(frmoption_);
  layout->addWidget(frColFile_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

  // On load: the stored defaults, Defaults mode.
  txtwaf_->setValueText(diameterText(defaults_.wafDiam, locale_));
  txttest_->setValueText(diameterText(defaults_.testDiam, locale_));
  // Index 0 is the notch and 1 the flat. Setting the index from code does not emit activated, so
  // chooseStyle is called by hand; otherwise ratio_ and the preview would not follow the stored
  // default.
  nfbox_->setCurrentIndex(IsNotchText(defaults_.flat, locale_) ? 0 : 1);
  chooseStyle(nfbox_->currentIndex());
}

frmImpOpt::~frmImpOpt() = default;

void frmImpOpt::buildOptions() {
  frmoption_ = new QGroupBox(qtext(kDefaultsHeading), this);
  frmoption_->setObjectName(QStringLiteral("frmoption"));
  auto* grid = new QGridLayout(frmoption_);

  // Typing that is no plain decimal number puts the stored default back at once.
  const auto diameterBox = [this](const QString& name, float fallback) {
    auto* box = new NumberBox(frmoption_);
    box->setObjectName(name);
    box->setMaxLength(3);
    box->setFixedWidth(50);
    // The rule holds its own copy of the locale, so it does not refer back to the dialog.
    const NumberLocale locale = locale_;
    box->setRule([locale](const QString& text) { return IsPlainNumberText(stdText(text), false, locale); });
    box->setFallback(diameterText(fallback, locale_));
    return box;
  };
  txtwaf_ = diameterBox(QStringLiteral("txtwaf"), defaults_.wafDiam);
  txttest_ = diameterBox(QStringLiteral("txttest"), defaults_.testDiam);
  grid->addWidget(new QLabel(QStringLiteral("Waferdiameter :"), frmoption_), 0, 0);
  grid->addWidget(txtwaf_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("mm"), frmoption_), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Testdiameter :"), frmoption_), 1, 0);
  grid->addWidget(txttest_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("mm"), frmoption_), 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Wafer Style:"), frmoption_), 2, 0);
  nfbox_ = new QComboBox(frmoption_);
  nfbox_->setObjectName(QStringLiteral("nfbox"));
  nfbox_->addItems({QStringLiteral("Notch"), QStringLiteral("Flat")});
  grid->addWidget(nfbox_, 2, 1, 1, 2);
  connect(nfbox_, &QComboBox::activated, this, [this](int index) { chooseStyle(index); });

  FNLabel_ = new QGroupBox(frmoption_);
  FNLabel_->setObjectName(QStringLiteral("FNLabel"));
  auto* preview = new QVBoxLayout(FNLabel_);
  FNPic_ = new PreviewPicture(FNLabel_, QStringLiteral("FNPic"), QSize(69, 69));
  preview->addWidget(FNPic_);
  grid->addWidget(FNLabel_, 0, 3, 3, 1);

  frm_del_ = new QGroupBox(QStringLiteral("Delimiter"), frmoption_);
  frm_del_->setObjectName(QStringLiteral("frm_del"));
  auto* del = new QGridLayout(frm_del_);
  const char* const captions[] = {"Blank", "Tab", "Comma", "Semicolon", "other"};
  // The button's index is later cast to DelimiterChoice in ok(), so the captions must keep the
  // order of that enum. The grid fills downwards in threes: i = 4 lands in row 1, column 1, which
  // leaves row 2 of that column for the text box.
  for (int i = 0; i < 5; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(captions[i]), frm_del_);
    option->setObjectName(QStringLiteral("optDel%1").arg(i));
    delimiters_.push_back(option);
    del->addWidget(option, i % 3, i / 3);
  }
  delimiters_[0]->setChecked(true);
  txtDel_ = new QLineEdit(frm_del_);
  txtDel_->setObjectName(QStringLiteral("txtDel"));
  txtDel_->setFixedWidth(50);
  txtDel_->setEnabled(false);
  del->addWidget(txtDel_, 2, 1);
  // The free text counts for "other" alone, so its box can be edited only while that button is
  // checked.
  connect(delimiters_[4], &QRadioButton::toggled, txtDel_, &QLineEdit::setEnabled);
  grid->addWidget(frm_del_, 3, 0, 1, 4);
  // SetRLoc shows the group again for Ascii imports. ok() reads this visibility to decide whether
  // a delimiter is required.
  frm_del_->hide();
}

void frmImpOpt::buildPicker() {
  frColFile_ = new QGroupBox(QStringLiteral("Select data to import :"), this);
  frColFile_->setObjectName(QStringLiteral("frColFile"));
  auto* line = new QHBoxLayout(frColFile_);
  Picture1_ = new QWidget(frColFile_);
  Picture1_->setObjectName(QStringLiteral("Picture1"));
  // The board is a child of Picture1_, which clips it: Picture1_ is the fixed window and the board
  // is moved behind it.
  picBoard_ = new QWidget(Picture1_);
  picBoard_->setObjectName(QStringLiteral("picBoard"));
  // Element 0 is the invisible template whose size sets the grid.
  auto* tmpl = new tessal::Vistile(picBoard_);
  tmpl->hide();
  WinWafer_.push_back(tmpl);
  Picture1_->setFixedSize(tmpl->width() * kTilesPerRow, tmpl->height() * kVisibleTileRows);
  VScroll1_ = new QScrollBar(Qt::Vertical, frColFile_);
  VScroll1_->setObjectName(QStringLiteral("VScroll1"));
  // The scroll bar counts rows of tiles, not pixels. With tiles 100 pixels high, value 2 moves the
  // board to y = -200.
  VScroll1_->setPageStep(1);
  VScroll1_->hide();
  connect(VScroll1_, &QScrollBar::valueChanged, this,
          [this](int v) { picBoard_->move(0, -v * WinWafer_[0]->height()); });
  line->addWidget(Picture1_);
  line->addWidget(VScroll1_);
  frColFile_->hide();
}

// Sets ratio_, which ok() later turns into the flat text, and redraws the preview. Any index but 1
// counts as notch. The scratch wafer only carries the ratio to the drawing; the caption goes in by
// pointer and is read back afterwards, so the title shows what the drawing left in it.
void frmImpOpt::chooseStyle(int index) {
  ratio_ = index == 1 ? kFlatRatio : kNotchRatio;
  wafer scratch;
  scratch.flat_ratio = ratio_;
  std::string caption = "Flat";
  FNPic_->draw([&](PlotSurface& pic) { FlatNotchShow(scratch, &caption, pic, 34, 34, 30, 0, 90); });
  FNLabel_->setTitle(qtext(caption));
}

// Leaving Defaults mode has two effects elsewhere: ok() stores into state_ instead of defaults_,
// and reject() does nothing, so Escape cannot get round the hidden Cancel button. With a diameter
// of 0 the boxes keep the defaults and stay open to editing.
void frmImpOpt::SetRLoc(ImportKind kind, int16_t /*columns*/, float wafDiam) {
  mode_ = ImportDialogMode::ImportOptions;
  cancel_->hide();
  frmoption_->setFlat(false);
  if (wafDiam != 0) {
    txtwaf_->setValueText(diameterText(wafDiam, locale_));
    txttest_->setValueText(diameterText(wafDiam, locale_));
    txtwaf_->setEnabled(false);
    txttest_->setEnabled(false);
  }
  frmoption_->setTitle(qtext(InfoOf(kind).heading));
  frm_del_->setVisible(kind == ImportKind::Ascii);
}

// Call it once per dialog: tiles are appended behind the template, and the rest of the class
// relies on tile n being WinWafer_[n].
void frmImpOpt::SetTiles(const PickerTiles& tiles) {
  // Override cursors are stacked, so this needs the matching restoreOverrideCursor at the end; a
  // return added in between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  mode_ = tiles.mode();
  setWindowTitle(qtext(PickerCaption(mode_)));
  frmoption_->hide();
  cancel_->hide();  // the picker is left by confirming
  frColFile_->show();

  const tessal::Vistile* tmpl = WinWafer_[0];
  const int w = tmpl->width(), h = tmpl->height();
  const std::size_t count = tiles.tiles().size();
  // The board is at least as high as the visible rows, so a few tiles still fill the window.
  picBoard_->setFixedSize(w * kTilesPerRow, h * std::max(kVisibleTileRows, PickerRowCount(count)));
  for (std::size_t i = 0; i < count; ++i) {
    const PickerTile& source = tiles.tiles()[i];
    const int n = static_cast<int>(i) + 1;
    auto* tile = new tessal::Vistile(picBoard_);
    tile->setObjectName(QStringLiteral("WinWafer%1").arg(n));
    // Tile numbers start at 1, grid places at 0. With four tiles to a row, n = 6 would go to
    // column 1, row 1.
    tile->move(((n - 1) % kTilesPerRow) * w, ((n - 1) / kTilesPerRow) * h);
    tile->SetFileName(qtext(source.title));
    tile->SetCaption(qtext(source.caption));
    tile->SetDelvaris(tilePicture(source.map));
    tile->Refresh();
    tile->show();
    connect(tile, &tessal::Vistile::Click, this, [this, n] { selectTile(n); });
    // The tile is selected first because confirmTile takes its number from selected_.
    connect(tile, &tessal::Vistile::DblClick, this, [this, n] {
      selectTile(n);
      confirmTile();
    });
    WinWafer_.push_back(tile);
  }
  const int scrollMax = PickerScrollMaximum(count);
  // The range is in rows, matching the valueChanged handler; a maximum of 0 means that there is
  // nothing to scroll and hides the bar.
  VScroll1_->setRange(0, scrollMax);
  VScroll1_->setVisible(scrollMax > 0);
  if (count > 0) selectTile(1);
  QApplication::restoreOverrideCursor();
}

// Null for a number outside the tiles. That includes 0, so the hidden template is never handed
// out.
tessal::Vistile* frmImpOpt::tile(int n) const {
  return n >= 1 && n < static_cast<int>(WinWafer_.size()) ? WinWafer_[static_cast<std::size_t>(n)] : nullptr;
}

void frmImpOpt::selectTile(int n) {
  selected_ = n;
  const QColor face = palette().color(QPalette::Button);
  // Starts at 1 to pass over the template. Each tile is recoloured, which also clears the earlier
  // selection.
  for (std::size_t i = 1; i < WinWafer_.size(); ++i)
    WinWafer_[i]->SetBackColor(static_cast<int>(i) == n ? kSelectedTile : face);
}

void frmImpOpt::confirmTile() {
  const tessal::Vistile* chosen = tile(selected_);
  if (!chosen) return;
  // The state must be filled before accept(), since the caller reads it once the dialog has
  // returned. A null state_ skips the storing only.
  if (state_) state_->StoreSelection(static_cast<int16_t>(selected_), stdText(chosen->Caption()));
  accept();
}

void frmImpOpt::ok() {
  if (mode_ == ImportDialogMode::ColumnPicker || mode_ == ImportDialogMode::RecordPicker) {
    confirmTile();
    return;
  }
  const std::string test = stdText(txttest_->text()), waf = stdText(txtwaf_->text());
  // This check has to come before the conversions below: they dereference the result of toNumber
  // untested and so rely on unreadable text having been refused here.
  if (const auto error = DiameterInputError(test, waf, locale_)) {
    prompter_.message({*error, std::string(kInputErrorTitle), MessageButtons::Ok, MessageIcon::None, true});
    return;
  }
  const auto testDiam = static_cast<float>(*locale_.toNumber(test));
  const auto wafDiam = static_cast<float>(*locale_.toNumber(waf));
  // Any ratio other than kNotchRatio is stored as a flat.
  const std::string flat = FlatText(ratio_ != kNotchRatio, locale_);
  if (mode_ == ImportDialogMode::ImportOptions) {
    std::string delimiter;
    // isVisibleTo tells whether the group itself was left shown, whatever the state of the dialog
    // window.
    if (frm_del_->isVisibleTo(this)) {
      for (std::size_t i = 0; i < delimiters_.size(); ++i)
        if (delimiters_[i]->isChecked())
          delimiter = DelimiterText(static_cast<DelimiterChoice>(i), stdText(txtDel_->text()));
      // An empty delimiter ends the confirmation before anything is stored, and the dialog stays
      // open for another choice.
      if (delimiter.empty()) {
        prompter_.message(
            {std::string(kEnterDelimiter), std::string(kInputErrorTitle), MessageButtons::Ok, MessageIcon::None, true});
        return;
      }
    }
    if (state_) state_->StoreImportOptions(testDiam, wafDiam, flat, 1, delimiter);
  } else {
    // Mind the order: the wafer diameter comes first here, while StoreImportOptions takes the test
    // diameter first. Both are floats, so a swap would compile.
    defaults_ = ImportDefaults{wafDiam, testDiam, flat};
  }
  accept();
}

// Qt also calls this for Escape and for closing the window, so the rule holds for those as well as
// for the Cancel button.
void frmImpOpt::reject() {
  // Only the defaults can be left without OK; an import waits for its answer.
  if (mode_ == ImportDialogMode::Defaults) QDialog::reject();
}

}  // namespace delvaris
