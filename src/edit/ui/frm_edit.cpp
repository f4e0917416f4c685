/*
 * Runs a modal dialog that edits one wafer's remarks, geometry, sites and plot limits on three
 * tabs. editor_ holds the data: editorToFields shows it in the boxes, and fieldsToEditor carries
 * typed texts back before a tab change, a preview or OK. Site values take another path, through
 * one edit box laid over the current table cell, whose text CommitCellEdit hands to the editor.
 * Table, buttons, count and picture are then updated by hand, with editor_.tableEvents off during
 * a reload so that selection signals are ignored. OK closes the dialog once the editor agrees and,
 * if there is something to apply, the write-back succeeds.
 */
#include "edit/ui/frm_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "edit/ui/site_picture.h"
#include "edit/ui/site_table_model.h"
#include "model/number_text.h"
#include "plots/palette.h"
#include "plots/ui/number_box.h"
#include "plots/ui/option_fields.h"
#include "plots/ui/return_key.h"

namespace delvaris {

namespace {

constexpr QSize kPlotSize(241, 241);
// One more than the size of 80 that drawGridKind works in, so that coordinates 0 and 80 both fall
// inside the picture.
constexpr QSize kKindPicture(81, 81);

// The remark boxes in their order on the tab: caption and winfo index.
const std::pair<const char*, int> kRemarkBoxes[] = {
    {"Wafer ID:", kBoxWaferId}, {"Lot:", kBoxLot},         {"Operator ID:", kBoxOperator}, {"Meas Equip:", kBoxEquip},
    {"Equip Info:", kBoxMeq},   {"FAB Name:", kBoxFab},    {"Special:", kBoxSpecial},       {"Unit:", kBoxUnit}};

// A small picture of a grid kind: the outline and the sites it makes.
void drawGridKind(PlotSurface& pic, GridKind kind) {
  const float size = 80.0f;
  const float c = size / 2.0f;
  const float r = c - 4.0f;
  pic.Circle(c, c, r, PaletteColour(0));
  std::vector<GridPoint> points;
  if (kind == GridKind::Circular) points = MakeCircularGrid(25, 2.0f * r);
  if (kind == GridKind::Cartesian) points = MakeCartesianGrid(12, 12, 2.0f * r);
  if (kind == GridKind::User) points = {{-12, 20}, {15, 8}, {-20, -10}, {5, -22}, {0, 0}};
  // Grid points have their origin at the wafer centre with y pointing up, while the picture counts
  // y downwards, hence the minus. With c = 40 the user point {-12, 20} becomes a box from (27, 19)
  // to (29, 21).
  for (const GridPoint& p : points) pic.FilledBox(c + p.x - 1, c - p.y - 1, c + p.x + 1, c - p.y + 1, PaletteColour(1));
}

}  // namespace

// Builds the widgets but puts no wafer into them: SetActWaferInfo or New_wafer has to be called to
// fill the boxes and the table.
frmEdit::frmEdit(Prompter& prompter, const NumberLocale& locale, const WaferDefaults& defaults, WriteBack writeBack,
                 QWidget* parent)
    : QDialog(parent), editor_(prompter, locale, defaults), writeBack_(std::move(writeBack)) {
  setObjectName(QStringLiteral("frmEdit"));
  setWindowTitle(QStringLiteral("Edit Wafer Data"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  tbsOptions_ = new QTabWidget(this);
  tbsOptions_->setObjectName(QStringLiteral("tbsOptions"));
  tbsOptions_->addTab(buildWaferTab(), QStringLiteral("Wafer"));
  tbsOptions_->setTabToolTip(kTabWafer, QStringLiteral("General information about Wafer"));
  tbsOptions_->addTab(buildSitesTab(), QStringLiteral("Values, Sites"));
  tbsOptions_->setTabToolTip(kTabSites, QStringLiteral("Edit Values, Sites"));
  limits_ = LimitFields::build(editor_.locale());
  tbsOptions_->addTab(limits_.page, QStringLiteral("Upper and lower plot limits"));
  connect(limits_.optAuto, &QRadioButton::clicked, this, [this] { chooseLimits(false); });
  connect(limits_.optUser, &QRadioButton::clicked, this, [this] { chooseLimits(true); });
  // textEdited comes from typing and not from setText, so a limit shown by the program is not
  // taken for an edit here.
  for (NumberBox* box : {limits_.txtMin, limits_.txtMax})
    connect(box, &QLineEdit::textEdited, this, [this] { editor_.changed = true; });
  layout->addWidget(tbsOptions_);
  // Connected after the tabs are in, because QTabWidget already emits currentChanged when its
  // first tab is added.
  connect(tbsOptions_, &QTabWidget::currentChanged, this, [this](int tab) { tabChanged(tab); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // one of them. The other buttons of this dialog switch it off as well, which leaves the key to
  // PressOnReturn below.
  cmdOK_->setAutoDefault(false);
  cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel_->setAutoDefault(false);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { ok(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });

  auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
  connect(nextTab, &QShortcut::activated, this,
          [this] { tbsOptions_->setCurrentIndex((tbsOptions_->currentIndex() + 1) % tbsOptions_->count()); });
  auto* paste = new QShortcut(QKeySequence::Paste, this);
  connect(paste, &QShortcut::activated, this, [this] { mnupaste(); });
  // Enter in the edit box over a cell ends that edit.
  PressOnReturn(this, cmdOK_, {txtEdit_});
}

frmEdit::~frmEdit() {
  // Hidden while the editor state its table reads still lives: the dialog's own
  // destructor hides its children too late, after that state has gone.
  hide();
}

// Both loops store their boxes in winfo_ under the editor's own index, not the position on screen.
// Between them they must fill every slot, since editorToFields and fieldsToEditor walk the whole
// array without testing for null.
QWidget* frmEdit::buildWaferTab() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  auto* remarks = new QGroupBox(QStringLiteral("Wafer Remarks"), page);
  auto* grid = new QGridLayout(remarks);
  int line = 0;
  for (const auto& [caption, index] : kRemarkBoxes) {
    auto* box = new QLineEdit(remarks);
    box->setObjectName(QStringLiteral("winfo%1").arg(index));
    box->installEventFilter(this);
    winfo_[static_cast<std::size_t>(index)] = box;
    grid->addWidget(new QLabel(QString::fromLatin1(caption), remarks), line, 0);
    grid->addWidget(box, line++, 1);
  }
  layout->addWidget(remarks);

  auto* geometry = new QGroupBox(QStringLiteral("Wafer Geometry"), page);
  auto* g = new QGridLayout(geometry);
  for (int index : {static_cast<int>(kBoxWafDiam), static_cast<int>(kBoxTestDiam)}) {
    // The fallback text is left empty here because it depends on the loaded wafer; editorToFields
    // sets it.
    NumberBox* box = DiameterBox(geometry, QStringLiteral("winfo%1").arg(index), editor_.locale(), QString());
    box->installEventFilter(this);
    winfo_[static_cast<std::size_t>(index)] = box;
    const int row = index == kBoxWafDiam ? 0 : 1;
    g->addWidget(new QLabel(index == kBoxWafDiam ? QStringLiteral("Wafer Diameter:") : QStringLiteral("Test Diameter:"),
                            geometry),
                 row, 0);
    g->addWidget(box, row, 1);
    g->addWidget(new QLabel(QStringLiteral("mm"), geometry), row, 2);
  }
  g->addWidget(new QLabel(QStringLiteral("Wafer Style:"), geometry), 2, 0);
  nfbox_ = new QComboBox(geometry);
  nfbox_->setObjectName(QStringLiteral("nfbox"));
  nfbox_->addItems({QStringLiteral("Notch"), QStringLiteral("Flat")});
  g->addWidget(nfbox_, 2, 1, 1, 2);
  connect(nfbox_, &QComboBox::activated, this, [this](int index) { chooseStyle(index); });
  sketch_ = std::make_unique<StyleSketch>(geometry);
  g->addWidget(sketch_->frame(), 3, 0, 1, 3);
  layout->addWidget(geometry);
  return page;
}

QWidget* frmEdit::buildSitesTab() {
  // Page 0 of the stack is the grid panel and page 1 the site table. showTabPanel, showGridPanel
  // and createGrid switch by these numbers, so the order of the two addWidget calls matters.
  sitesStack_ = new QStackedWidget;
  sitesStack_->setObjectName(QStringLiteral("sitesStack"));
  sitesStack_->addWidget(buildGridPanel());

  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("frSites"));
  auto* layout = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  model_ = new SiteTableModel(editor_, this);
  fg2_ = new QTableView(page);
  fg2_->setObjectName(QStringLiteral("fg2"));
  fg2_->setModel(model_);
  // The view's own cell editors stay off; editing goes through txtEdit_ and MSFlexGridEdit, so
  // that the editor's rules apply to the text.
  fg2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Keeps a selection in one block, which mnupaste can describe by its top, bottom, left and
  // right.
  fg2_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  fg2_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fg2_->verticalHeader()->setDefaultSectionSize(fg2_->fontMetrics().height() + 4);
  fg2_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fg2_->horizontalHeader()->setDefaultSectionSize(fg2_->fontMetrics().horizontalAdvance(QStringLiteral("-0000.0000")));
  fg2_->setMinimumWidth(300);
  fg2_->installEventFilter(this);
  connect(fg2_, &QTableView::doubleClicked, this, [this] { MSFlexGridEdit(0); });
  // Must follow setModel, which gives the view a new selection model. An open edit belongs to the
  // cell being left, so it is committed before anything else, even while tableEvents is off. An
  // invalid index is ignored, so code that clears the current cell has to unmark the site in the
  // picture itself.
  connect(fg2_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (txtEdit_->isVisible()) CommitCellEdit();
            if (!editor_.tableEvents || editor_.count() == 0 || !current.isValid()) return;
            ShowSelectedSite(static_cast<std::size_t>(current.row()));
          });
  // A child of the table and not of its viewport, so it keeps its place beside the headers'
  // coordinates; MSFlexGridEdit converts the cell rectangle to match.
  txtEdit_ = new NumberBox(fg2_);
  txtEdit_->setObjectName(QStringLiteral("txtEdit"));
  txtEdit_->hide();
  txtEdit_->installEventFilter(this);
  {
    const SiteEditor* editor = &editor_;
    static_cast<NumberBox*>(txtEdit_)->setRule(
        [editor](const QString& text) { return editor->editBoxAccepts(stdText(text)); });
  }
  left->addWidget(fg2_);
  auto* buttons = new QHBoxLayout;
  cmdAdd_ = new QPushButton(QStringLiteral("Add Point"), page);
  cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
  cmdDelete_ = new QPushButton(QStringLiteral("Delete Point"), page);
  cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
  cmdPreview_ = new QPushButton(QStringLiteral("Preview"), page);
  cmdPreview_->setObjectName(QStringLiteral("cmdPreview"));
  for (QPushButton* b : {cmdAdd_, cmdDelete_, cmdPreview_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  left->addLayout(buttons);
  connect(cmdAdd_, &QPushButton::clicked, this, [this] { addPoint(); });
  connect(cmdDelete_, &QPushButton::clicked, this, [this] { deletePoint(); });
  connect(cmdPreview_, &QPushButton::clicked, this, [this] { preview(); });
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  PLOT_ = new SitePicture(page, editor_, kPlotSize);
  // A click on a marker goes straight to editing that site's value; the key code 0 makes the edit
  // start with the text already in the cell.
  connect(PLOT_, &SitePicture::markerClicked, this, [this](int row) {
    selectSite(static_cast<std::size_t>(row), kColumnValue);
    MSFlexGridEdit(0);
  });
  right->addWidget(PLOT_);
  chgrid_ = new QCheckBox(QStringLiteral("Show Sites"), page);
  chgrid_->setObjectName(QStringLiteral("chgrid"));
  connect(chgrid_, &QCheckBox::clicked, this, [this](bool on) { toggleShowSites(on); });
  right->addWidget(chgrid_);
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel(QStringLiteral("Number of Sites:"), page));
  lblCount_ = new QLabel(QStringLiteral("0"), page);
  lblCount_->setObjectName(QStringLiteral("lblCount"));
  count->addWidget(lblCount_);
  count->addStretch();
  right->addLayout(count);
  right->addStretch();
  layout->addLayout(right);
  sitesStack_->addWidget(page);
  sitesStack_->setCurrentIndex(1);
  return sitesStack_;
}

// The loop index doubles as grid column, caption index, optGrid_ index and GridKind value. The
// enumerators must therefore run 0, 1, 2 in the order of the captions.
QWidget* frmEdit::buildGridPanel() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("frGrid"));
  auto* layout = new QGridLayout(page);
  const char* const captions[] = {"Circular Grid", "Cartesian Grid", "User Defined Grid"};
  for (int k = 0; k < 3; ++k) {
    auto* pic = new PreviewPicture(page, QStringLiteral("picGrid%1").arg(k), kKindPicture);
    pic->draw([k](PlotSurface& s) { drawGridKind(s, static_cast<GridKind>(k)); });
    layout->addWidget(pic, 0, k, Qt::AlignHCenter);
    optGrid_[static_cast<std::size_t>(k)] = new QRadioButton(QString::fromLatin1(captions[k]), page);
    optGrid_[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("optGrid%1").arg(k));
    layout->addWidget(optGrid_[static_cast<std::size_t>(k)], 1, k);
    connect(optGrid_[static_cast<std::size_t>(k)], &QRadioButton::clicked, this,
            [this, k] { chooseGridKind(static_cast<GridKind>(k)); });
  }
  const NumberLocale locale = editor_.locale();
  // Makes a narrow box for whole numbers that falls back to "1". The length limits the size: two
  // characters allow 99 at most, four allow 9999. The rule captures the locale by copy because it
  // lives on in the box after this method has returned.
  const auto wholeBox = [&](QWidget* parent, const QString& name, int length) {
    auto* box = new NumberBox(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setFixedWidth(45);
    box->setRule([locale](const QString& text) { return IsWholeNumberText(stdText(text), locale); });
    box->setFallback(QStringLiteral("1"));
    return box;
  };

  frCircular_ = new QGroupBox(QStringLiteral("Number of Grid Points"), page);
  frCircular_->setObjectName(QStringLiteral("frCircular"));
  auto* circular = new QVBoxLayout(frCircular_);
  lstCircular_ = new QComboBox(frCircular_);
  lstCircular_->setObjectName(QStringLiteral("lstCircular"));
  for (int16_t n : kCircularGridCounts) lstCircular_->addItem(QString::number(n));
  circular->addWidget(lstCircular_);
  layout->addWidget(frCircular_, 2, 0, Qt::AlignTop);
  // Connected after the list is filled: adding the first item moves the index from -1 to 0, and
  // that would overwrite the editor's circularIndex.
  connect(lstCircular_, &QComboBox::currentIndexChanged, this, [this](int i) { editor_.panel.circularIndex = i; });

  frCartesian_ = new QWidget(page);
  frCartesian_->setObjectName(QStringLiteral("frCartesian"));
  auto* cart = new QGridLayout(frCartesian_);
  tresx_ = wholeBox(frCartesian_, QStringLiteral("tresx"), 2);
  tresy_ = wholeBox(frCartesian_, QStringLiteral("tresy"), 2);
  for (int row = 0; row < 2; ++row) {
    NumberBox* box = row == 0 ? tresx_ : tresy_;
    box->setAlignment(Qt::AlignRight);
    cart->addWidget(new QLabel(row == 0 ? QStringLiteral("Resolution X: ") : QStringLiteral("Resolution Y: "),
                               frCartesian_),
                    row, 0);
    cart->addWidget(box, row, 1);
    cart->addWidget(new QLabel(QStringLiteral("mm"), frCartesian_), row, 2);
    // Row 0 is X and row 1 is Y. Typing goes to the editor at once, and if setResolution returns a
    // text, that text replaces what the box shows.
    connect(box, &QLineEdit::textChanged, this, [this, row](const QString& text) {
      const auto put = editor_.setResolution(row == 1, stdText(text));
      NumberBox* b = row == 0 ? tresx_ : tresy_;
      if (put) b->setValueText(qtext(*put));
    });
    box->installEventFilter(this);
  }
  cart->addWidget(new QLabel(QStringLiteral("Number of Sites:"), frCartesian_), 2, 0);
  lblGridCount_ = new QLabel(frCartesian_);
  lblGridCount_->setObjectName(QStringLiteral("lblGridCount"));
  cart->addWidget(lblGridCount_, 2, 1);
  layout->addWidget(frCartesian_, 2, 1, Qt::AlignTop);

  frUser_ = new QGroupBox(QStringLiteral("Number of Grid Points"), page);
  frUser_->setObjectName(QStringLiteral("frUser"));
  auto* user = new QVBoxLayout(frUser_);
  // Has no change handler: its text reaches the editor when createGrid reads it.
  txtUser_ = wholeBox(frUser_, QStringLiteral("txtUser"), 4);
  user->addWidget(txtUser_);
  layout->addWidget(frUser_, 2, 2, Qt::AlignTop);

  auto* create = new QPushButton(QStringLiteral("Create Grid"), page);
  create->setObjectName(QStringLiteral("cmdCreate"));
  create->setAutoDefault(false);
  connect(create, &QPushButton::clicked, this, [this] { createGrid(); });
  layout->addWidget(create, 3, 1);
  return page;
}

// The first site is selected last, because editorToFields ends in a reload of the sites that takes
// the mark off the picture.
void frmEdit::SetActWaferInfo(const wafer& w) {
  editor_.SetActWaferInfo(w);
  editorToFields();
  selectFirstSite();
}

void frmEdit::New_wafer() {
  editor_.New_wafer();
  editorToFields();
}

// Shows the editor's state in the widgets of all three tabs. The changed flag is saved first and
// put back before the sites are reloaded, so whatever the fill triggers in between does not count
// as an edit.
void frmEdit::editorToFields() {
  const bool changed = editor_.changed;
  for (int i = 0; i < kWaferBoxCount; ++i) {
    QLineEdit* box = winfo_[static_cast<std::size_t>(i)];
    const std::string& value = editor_.winfo[static_cast<std::size_t>(i)];
    // The cast tells the two diameter boxes, which are NumberBoxes, from the plain remark boxes,
    // whose text goes through remarkText instead.
    if (auto* number = qobject_cast<NumberBox*>(box)) {
      number->setValueText(qtext(value));
      // Asking the rule about "x", which is no number, yields the text to use in place of a bad
      // entry. The result is dereferenced, so diameterRule must return a text for it.
      number->setFallback(qtext(*editor_.diameterRule(i, "x")));
    } else {
      box->setText(remarkText(value));
    }
  }
  winfo_[kBoxWafDiam]->setEnabled(editor_.wafDiamEnabled);
  nfbox_->setCurrentIndex(editor_.flatStyle ? 1 : 0);
  // Called by hand because the combo box is connected through activated, which setCurrentIndex
  // does not emit.
  chooseStyle(nfbox_->currentIndex());
  limits_.show(editor_.userLimits, editor_.minimum, editor_.maximum);
  editor_.changed = changed;  // showing what was loaded is no edit
  reloadSites();
  PLOT_->drawOutline();
}

// The counterpart of editorToFields. Typed remarks, diameters and limits are unknown to the editor
// until this has run, so tabChanged, preview and ok call it before they ask the editor to check or
// draw anything.
void frmEdit::fieldsToEditor() {
  for (int i = 0; i < kWaferBoxCount; ++i) {
    std::string& value = editor_.winfo[static_cast<std::size_t>(i)];
    const QLineEdit* box = winfo_[static_cast<std::size_t>(i)];
    // For a remark the old value goes in along with the new text, so it must not be cleared before
    // this call.
    value = qobject_cast<const NumberBox*>(box) ? stdText(box->text()) : remarkBytes(box->text(), value);
  }
  editor_.minimum = stdText(limits_.txtMin->text());
  editor_.maximum = stdText(limits_.txtMax->text());
  editor_.userLimits = limits_.optUser->isChecked();
}

// Index 1 is "Flat", following the order in which the items were added to nfbox_.
void frmEdit::chooseStyle(int index) {
  editor_.setFlatStyle(index == 1);
  sketch_->show(editor_.EditorFlatRatio);
  // PLOT_ is null until buildSitesTab has run. While a preview is on display it stays, and the
  // outline is not drawn over it.
  if (PLOT_ && !editor_.preview) PLOT_->drawOutline();
}

void frmEdit::chooseLimits(bool user) {
  editor_.userLimits = user;
  limits_.enable(user);
}

void frmEdit::tabChanged(int tab) {
  // shownTab_ is the last tab the editor agreed to, so a signal for that same tab has nothing to
  // check.
  if (tab == shownTab_) return;
  if (txtEdit_->isVisible()) CommitCellEdit();
  fieldsToEditor();
  // Both values are read before tabChange, which can alter the test diameter. If it was 190 and is
  // 180 afterwards, the sites are reloaded below; if it is still 190, the table is left alone.
  const bool checked = editor_.tabCheck;
  const float testBefore = editor_.EditorTestDiam;
  if (!editor_.tabChange(tab)) {
    // Tab 1 again; this change runs no checks.
    const QSignalBlocker quiet(tbsOptions_);
    tbsOptions_->setCurrentIndex(kTabWafer);
    shownTab_ = kTabWafer;
    return;
  }
  shownTab_ = tab;
  if (checked) {
    if (!editor_.preview) PLOT_->drawOutline();
    if (testBefore != editor_.EditorTestDiam) reloadSites();
  }
  winfo_[kBoxWafDiam]->setEnabled(editor_.wafDiamEnabled);
  showTabPanel();
}

void frmEdit::showTabPanel() {
  if (editor_.gridPanelShown) {
    showGridPanel();
    return;
  }
  sitesStack_->setCurrentIndex(1);
}

void frmEdit::showGridPanel() {
  sitesStack_->setCurrentIndex(0);
  const GridPanel& p = editor_.panel;
  tresx_->setValueText(qtext(p.resX));
  tresy_->setValueText(qtext(p.resY));
  lblGridCount_->setText(QString::number(p.shownCount));
  {
    // Without the block the handler from buildGridPanel would write the index back into the panel
    // that is being shown.
    const QSignalBlocker quiet(lstCircular_);
    lstCircular_->setCurrentIndex(p.circularIndex);
  }
  optGrid_[static_cast<std::size_t>(p.kind)]->setChecked(true);
  // setChecked emits toggled but not clicked, so the handler of the radio button does not run and
  // the three groups have to be enabled or disabled from here.
  chooseGridKind(p.kind);
}

void frmEdit::chooseGridKind(GridKind kind) {
  editor_.panel.kind = kind;
  frCircular_->setEnabled(kind == GridKind::Circular);
  frCartesian_->setEnabled(kind == GridKind::Cartesian);
  frUser_->setEnabled(kind == GridKind::User);
}

// Collects the user count and the list index; the resolutions are already in the panel through
// setResolution. If the editor refuses, the grid panel stays open and the table is untouched.
void frmEdit::createGrid() {
  editor_.panel.user = stdText(txtUser_->text());
  editor_.panel.circularIndex = lstCircular_->currentIndex();
  if (!editor_.createGrid()) return;
  sitesStack_->setCurrentIndex(1);
  reloadSites();
  PLOT_->drawOutline();
  selectFirstSite();
}

// Brings everything on the Sites tab in line with the editor's rows and unmarks the selected site.
// Rows are hidden after the model has reloaded, because the view must know a row before it can
// hide it. tableEvents ends as true whatever it was before, so do not call this in a stretch that
// needs it to stay off.
void frmEdit::reloadSites() {
  editor_.tableEvents = false;
  PLOT_->setSelected(std::nullopt);
  model_->reload();
  showHiddenRows();
  chgrid_->setChecked(editor_.showSites);
  updateSiteButtons();
  editor_.tableEvents = true;
}

void frmEdit::showHiddenRows(int first, int last) {
  // The view keeps a row's hidden state across a reset: every row is set both ways.
  const auto& rows = editor_.rows();
  // A negative or too large end means the last row: with five rows, -1 becomes 4 and rows 0 to 4
  // are set. With no rows it becomes -1 and the loop does not run.
  if (last < 0 || last >= static_cast<int>(rows.size())) last = static_cast<int>(rows.size()) - 1;
  for (int i = first; i <= last; ++i) fg2_->setRowHidden(i, rows[static_cast<std::size_t>(i)].hidden);
}

// The lighter relative of reloadSites for changes to existing rows: the model is not reloaded and
// the marked site stays. addPoint, which brings a new row, reloads the model instead.
void frmEdit::refreshRows(int first, int last) {
  showHiddenRows(first, last);
  model_->rowsChanged(first, last);
  updateSiteButtons();
  PLOT_->update();
}

void frmEdit::updateSiteButtons() {
  cmdDelete_->setEnabled(editor_.deleteEnabled());
  cmdOK_->setEnabled(editor_.okEnabled());
  cmdPreview_->setEnabled(editor_.previewEnabled());
  lblCount_->setText(QString::number(editor_.count()));
}

void frmEdit::clearPreview() {
  if (!editor_.preview) return;
  editor_.preview = false;
  PLOT_->drawOutline();
}

// A hidden row can still be the view's current one, so it is reported as no site.
std::optional<std::size_t> frmEdit::currentSite() const {
  const QModelIndex current = fg2_->currentIndex();
  if (!current.isValid() || editor_.rows()[static_cast<std::size_t>(current.row())].hidden) return std::nullopt;
  return static_cast<std::size_t>(current.row());
}

void frmEdit::ShowSelectedSite(std::optional<std::size_t> row) { PLOT_->setSelected(row); }

// Editor columns start at kColumnX and model columns at 0, hence the subtraction. The site is
// marked explicitly because the view sends no currentChanged when the cell was already current.
void frmEdit::selectSite(std::size_t row, int column) {
  fg2_->setCurrentIndex(model_->index(static_cast<int>(row), column - kColumnX));
  ShowSelectedSite(row);
}

// With no rows, or with all of them hidden, nothing is selected.
void frmEdit::selectFirstSite() {
  const auto& rows = editor_.rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].hidden) return selectSite(i, kColumnX);
}

void frmEdit::addPoint() {
  if (txtEdit_->isVisible()) CommitCellEdit();
  // Read after the commit, which may already have ended the preview and drawn the outline, and
  // before addPoint, which may end it too.
  const bool wasPreview = editor_.preview;
  const std::size_t row = editor_.addPoint();
  if (wasPreview) PLOT_->drawOutline();
  editor_.tableEvents = false;
  model_->reload();
  showHiddenRows();
  // The view lays out its new rows only later: without that now it could not scroll to
  // the new last row, and the edit box would sit below the table.
  fg2_->doItemsLayout();
  editor_.tableEvents = true;
  updateSiteButtons();
  selectSite(row, kColumnX);
  fg2_->scrollTo(fg2_->currentIndex());
  MSFlexGridEdit(0);
}

void frmEdit::deletePoint() {
  const auto row = currentSite();
  // An open edit is dropped here and not committed, because its cell is about to go.
  if (txtEdit_->isVisible()) {
    txtEdit_->hide();
    editing_.reset();
  }
  const bool wasPreview = editor_.preview;
  // row may be empty at this point. The lines below dereference it, relying on the editor to
  // answer false when it is given no row.
  if (!editor_.deletePoint(row)) return;
  if (wasPreview) PLOT_->drawOutline();
  // Rows above the deleted one keep their state. If row 3 was deleted and the editor then holds
  // ten rows, rows 3 to 9 are refreshed.
  refreshRows(static_cast<int>(*row), static_cast<int>(editor_.rows().size()) - 1);
  fg2_->clearSelection();
  fg2_->setCurrentIndex(QModelIndex());
  ShowSelectedSite(std::nullopt);
}

// The open cell and the box texts go to the editor first, so that the preview is drawn from what
// the user sees. Clearing the current cell does not unmark a site, which is why setSelected is
// called separately.
void frmEdit::preview() {
  if (txtEdit_->isVisible()) CommitCellEdit();
  fieldsToEditor();
  PLOT_->setSelected(std::nullopt);
  PLOT_->drawPreview();
  editor_.preview = true;
  fg2_->setCurrentIndex(QModelIndex());
}

void frmEdit::toggleShowSites(bool on) {
  editor_.tableEvents = false;
  editor_.setShowSites(on);
  editor_.tableEvents = true;
  PLOT_->update();
}

// Places the edit box over the current cell and fills it. With the cell at "12.5", Enter (code 13)
// opens the edit with "12.5", while the key 5 (code 53) opens it with "5". In both cases the old
// cell text is the fallback.
void frmEdit::MSFlexGridEdit(int keyCode, const QString& character) {
  const QModelIndex current = fg2_->currentIndex();
  if (!current.isValid() || editor_.count() == 0) return;
  const auto row = static_cast<std::size_t>(current.row());
  if (editor_.rows()[row].hidden) return;
  const int column = current.column() + kColumnX;
  const QString cell = qtext(editor_.cellText(row, column));
  auto* box = static_cast<NumberBox*>(txtEdit_);
  box->setFallback(cell);
  if (keyCode <= 32 || character.isEmpty()) {
    box->setValueText(cell);
  } else {
    box->setValueText(cell);
    box->setText(character);
    // setText emits textChanged but not textEdited, so the signal is sent by hand.
    emit box->textEdited(character);  // the one typed character passes the same rule
  }
  box->setCursorPosition(box->text().size());
  // visualRect counts from the viewport, the box from the table around it. With the viewport at
  // (40, 24), a cell at (100, 48) puts the box at (140, 72).
  const QRect r = fg2_->visualRect(current).translated(fg2_->viewport()->pos());
  box->setGeometry(r);
  // CommitCellEdit stores to this cell, not to the current one, which may have moved on by then.
  // Without it the box would merely be hidden.
  editing_ = std::make_pair(row, column);
  box->show();
  ShowSelectedSite(row);
  box->setFocus();
}

void frmEdit::CommitCellEdit() {
  if (!editing_) {
    txtEdit_->hide();
    return;
  }
  const auto [row, column] = *editing_;
  // Cleared before the box is hidden and the text is stored: losing the focus can lead back into
  // this method, and the second call then finds no cell and stores nothing. row and column are
  // copies, so they stay valid.
  editing_.reset();
  txtEdit_->hide();
  const bool wasPreview = editor_.preview;
  const bool stored = editor_.CommitCellEdit(row, column, stdText(txtEdit_->text()));
  // The preview may survive a commit, so the outline is drawn only if the editor has switched the
  // preview off.
  if (wasPreview && !editor_.preview) PLOT_->drawOutline();
  if (stored) {
    refreshRows(static_cast<int>(row), static_cast<int>(row));
    ShowSelectedSite(row);
  }
}

bool frmEdit::EditKeyCode(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    fg2_->setFocus();
    CommitCellEdit();
    return true;
  }
  if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
  if (!editing_) return false;
  // Copied now, because moving the focus already commits the edit through eventFilter and clears
  // editing_. The CommitCellEdit call after it then has nothing left to store.
  const std::size_t row = editing_->first;
  const int column = editing_->second;
  fg2_->setFocus();
  CommitCellEdit();
  // Lets waiting events run before the rows are read, so the search below sees the state they
  // leave behind.
  QApplication::processEvents();
  const auto& rows = editor_.rows();
  std::optional<std::size_t> next;
  if (key == Qt::Key_Up) {
    // The test comes before the decrement, so the unsigned index cannot wrap: from row 3 it visits
    // 2, 1, 0, and from row 0 nothing. If row 2 is hidden, row 1 is chosen. With no visible row
    // left, the edit just ends.
    for (std::size_t i = row; i-- > 0;)
      if (!rows[i].hidden) {
        next = i;
        break;
      }
  } else {
    for (std::size_t i = row + 1; i < rows.size(); ++i)
      if (!rows[i].hidden) {
        next = i;
        break;
      }
  }
  if (next) selectSite(*next, column);
  return true;
}

// The focus decides where the text goes. A focused line edit, the cell's edit box included, takes
// it at its cursor; the table takes it as a block; with the focus elsewhere nothing happens.
void frmEdit::mnupaste() {
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) return;
  QWidget* focus = QApplication::focusWidget();
  if (auto* box = qobject_cast<QLineEdit*>(focus)) {
    box->insert(text);
    return;
  }
  if (focus != fg2_ || editor_.rows().empty()) return;
  const QModelIndex current = fg2_->currentIndex();
  if (!current.isValid()) return;
  PasteBlock selected;
  selected.top = selected.bottom = static_cast<std::size_t>(current.row());
  selected.left = selected.right = current.column() + kColumnX;
  // The current cell is where the selection ended, its bottom row when it was made from
  // the top down: the block is the selection's own corners.
  for (const QItemSelectionRange& range : fg2_->selectionModel()->selection()) {
    if (!range.contains(current)) continue;
    selected.top = static_cast<std::size_t>(range.top());
    selected.bottom = static_cast<std::size_t>(range.bottom());
    selected.left = range.left() + kColumnX;
    selected.right = range.right() + kColumnX;
  }
  const std::string pasted = stdText(text);
  // Asked before the paste changes any rows. It tells which rows to refresh afterwards; paste
  // itself is given the selection.
  const PasteBlock block = editor_.pasteBlock(pasted, selected);
  const bool wasPreview = editor_.preview;
  editor_.paste(pasted, selected);
  if (wasPreview) PLOT_->drawOutline();
  refreshRows(static_cast<int>(block.top), static_cast<int>(block.bottom));
  fg2_->setCurrentIndex(QModelIndex());
  ShowSelectedSite(std::nullopt);
}

// Sees the events of the table, the cell's edit box, the boxes of the Wafer tab and the two
// resolution boxes before they do. True is returned for keys used up here; other events go on to
// their widget.
bool frmEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtEdit_ && event->type() == QEvent::KeyPress) {
    if (EditKeyCode(static_cast<QKeyEvent*>(event)->key())) return true;
  }
  // An edit ends when its box loses the focus or the table gains it. The visibility test keeps a
  // box that is already closed from being committed again.
  if (watched == txtEdit_ && event->type() == QEvent::FocusOut && txtEdit_->isVisible()) CommitCellEdit();
  if (watched == fg2_ && event->type() == QEvent::FocusIn && txtEdit_->isVisible()) CommitCellEdit();
  if (watched == fg2_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Tab and Esc keep their dialog meaning; Delete types no character.
    const int k = key->key();
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && k != Qt::Key_Tab &&
                       k != Qt::Key_Backtab && k != Qt::Key_Escape && k != Qt::Key_Delete;
    // Keys without text, such as the arrows, stay with the table for moving around. Enter and
    // Backspace have codes up to 32 and open the edit with the cell's text; a printable key is
    // passed on as its first character.
    if (plain && !text.isEmpty() && fg2_->currentIndex().isValid()) {
      const int code = text.at(0).unicode();
      MSFlexGridEdit(code, code > 32 ? text.left(1) : QString());
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    // Leaving a box of tab 1 counts as an edit and shows the text from its start.
    for (QLineEdit* box : winfo_)
      if (watched == box) {
        editor_.changed = true;
        box->setCursorPosition(0);
      }
    if (watched == tresx_ || watched == tresy_) {
      // A refused typing put "1" back without a change signal: take the box as it stands.
      auto* box = static_cast<NumberBox*>(watched);
      if (const auto put = editor_.setResolution(box == tresy_, stdText(box->text()))) box->setValueText(qtext(*put));
      // The sites are counted once both resolutions are non-zero; until then the label keeps its
      // last number.
      if (editor_.panel.resXValue != 0 && editor_.panel.resYValue != 0) {
        editor_.countCartesianSites();
        lblGridCount_->setText(QString::number(editor_.panel.shownCount));
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The order matters: the open cell, then the box texts, then the editor's verdict. okPressed can
// change the test diameter even if the dialog stays open, so the table is reloaded before the
// verdict is looked at.
void frmEdit::ok() {
  if (txtEdit_->isVisible()) CommitCellEdit();
  fieldsToEditor();
  const float testBefore = editor_.EditorTestDiam;
  const OkVerdict verdict = editor_.okPressed();
  if (testBefore != editor_.EditorTestDiam) reloadSites();
  if (verdict == OkVerdict::StayOpen) return;
  if (verdict == OkVerdict::Apply) {
    // Calling an empty std::function would throw, so a missing write-back counts as a refusal.
    // Either way the dialog stays open with its data. A verdict other than StayOpen and Apply
    // closes it with written_ still false.
    if (!writeBack_ || !writeBack_(editor_)) return;
    written_ = true;
  }
  accept();
}

}  // namespace delvaris
