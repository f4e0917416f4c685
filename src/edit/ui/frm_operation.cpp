/*
 * Runs the modal dialog that chains operations on one map. choose() turns the selected list row
 * into an operation and shows its parameter panel, the edit slots keep angle_, moveX_ and moveY_
 * in step with the typing, and perform() hands them to ops_, which holds the working map. preview_
 * records that a result is on show; the next choose() then moves it to the source side. accept()
 * passes the last result to the shell, and RunOperations() builds the dialog and waits for it.
 */
#include "edit/ui/frm_operation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "edit/ui/steady_layout.h"
#include "model/number_text.h"
#include "plots/d2_plot.h"
#include "plots/flat_notch.h"
#include "plots/palette.h"
#include "plots/ui/option_fields.h"
#include "plots/ui/return_key.h"
#include "shell/ui/status_area.h"

namespace delvaris {

namespace {

constexpr QSize kMapPicture(150, 150);
constexpr float kPreviewStep = 6.0f;  // mm
constexpr int kCaptionLines = 3;
constexpr Rgb kMark = rgb(0, 0, 255);

// Three characters leave room for 999, but with a sign only for -99, before the field functions
// see the text.
QLineEdit* smallBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(3);
  box->setFixedWidth(40);
  box->setAlignment(Qt::AlignRight);
  return box;
}

}  // namespace

frmOperation::frmOperation(const wafer& source, ShellModel& shell, Prompter& prompter, ProgressReporter& progress,
                           const NumberLocale& locale, std::function<void()> minimise, QWidget* parent)
    : QDialog(parent),
      shell_(shell),
      prompter_(prompter),
      progress_(progress),
      locale_(locale),
      minimise_(std::move(minimise)),
      ops_(source, locale) {
  setObjectName(QStringLiteral("frmOperation"));
  setWindowTitle(QStringLiteral("Operations on Map-File"));
  setModal(true);
  sketch_.WafDiam = source.WafDiam;
  sketch_.flat_ratio = source.flat_ratio;

  // Left: the source and the result.
  auto* frameX = new QGroupBox(QStringLiteral("X"), this);
  frameX->setObjectName(QStringLiteral("frmX"));
  picSource_ = new PreviewPicture(frameX, QStringLiteral("picSource"), kMapPicture);
  lblSource_ = new CaptionLabel(frameX, QStringLiteral("lblSource"), kMapPicture.width(), kCaptionLines);
  auto* xLayout = new QVBoxLayout(frameX);
  xLayout->addWidget(picSource_, 0, Qt::AlignHCenter);
  xLayout->addWidget(lblSource_);

  auto* frameResult = new QGroupBox(QStringLiteral("Result Preview"), this);
  frameResult->setObjectName(QStringLiteral("frmResult"));
  picResult_ = new PreviewPicture(frameResult, QStringLiteral("picResult"), kMapPicture);
  lblResult_ = new CaptionLabel(frameResult, QStringLiteral("lblResult"), kMapPicture.width(), kCaptionLines);
  auto* rLayout = new QVBoxLayout(frameResult);
  rLayout->addWidget(picResult_, 0, Qt::AlignHCenter);
  rLayout->addWidget(lblResult_);

  // Right: the operations and the parameter panels.
  auto* frameOps = new QGroupBox(QStringLiteral("Operations"), this);
  frameOps->setObjectName(QStringLiteral("frmOperations"));
  lstOperation_ = new QListWidget(frameOps);
  lstOperation_->setObjectName(QStringLiteral("lstOperation"));
  // choose() and perform() cast the row number straight to MapOperation, so kOperationEntries must
  // keep the order of that enum's values.
  for (std::string_view entry : kOperationEntries) lstOperation_->addItem(qtext(entry));
  FitListToEntries(lstOperation_);

  cboOperand_ = new QComboBox(frameOps);
  cboOperand_->setObjectName(QStringLiteral("cboOperand"));
  cboOperand_->setEditable(true);
  cboOperand_->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view word : kOperandWords) cboOperand_->addItem(qtext(word));
  // Qt makes the first item current when an empty box is filled; -1 leaves the field blank until
  // the user picks or types an operand.
  cboOperand_->setCurrentIndex(-1);

  panAngle_ = new QWidget(frameOps);
  panAngle_->setObjectName(QStringLiteral("panAngle"));
  txtAngle_ = smallBox(panAngle_, "txtAngle");
  picRotation_ = new PreviewPicture(panAngle_, QStringLiteral("picRotation"), QSize(106, 106));
  auto* angleRow = new QHBoxLayout();
  angleRow->addWidget(new QLabel(QStringLiteral("Rotation Angle:"), panAngle_));
  angleRow->addWidget(txtAngle_);
  angleRow->addWidget(new QLabel(QStringLiteral("\u00b0"), panAngle_));
  angleRow->addStretch();
  auto* angleLayout = new QVBoxLayout(panAngle_);
  angleLayout->setContentsMargins(0, 0, 0, 0);
  angleLayout->addLayout(angleRow);
  angleLayout->addWidget(picRotation_, 0, Qt::AlignHCenter);

  panMove_ = new QWidget(frameOps);
  panMove_->setObjectName(QStringLiteral("panMove"));
  txtMoveX_ = smallBox(panMove_, "txtMoveX");
  txtMoveY_ = smallBox(panMove_, "txtMoveY");
  picMove_ = new PreviewPicture(panMove_, QStringLiteral("picMove"), QSize(90, 90));
  auto* moveGrid = new QGridLayout();
  moveGrid->addWidget(new QLabel(QStringLiteral("X Direction :"), panMove_), 0, 0);
  moveGrid->addWidget(txtMoveX_, 0, 1);
  moveGrid->addWidget(new QLabel(QStringLiteral("mm"), panMove_), 0, 2);
  moveGrid->addWidget(new QLabel(QStringLiteral("Y Direction :"), panMove_), 1, 0);
  moveGrid->addWidget(txtMoveY_, 1, 1);
  moveGrid->addWidget(new QLabel(QStringLiteral("mm"), panMove_), 1, 2);
  auto* moveLayout = new QHBoxLayout(panMove_);
  moveLayout->setContentsMargins(0, 0, 0, 0);
  moveLayout->addLayout(moveGrid);
  moveLayout->addWidget(picMove_);

  frmMirror_ = new QGroupBox(QStringLiteral("Mirror Direction"), frameOps);
  frmMirror_->setObjectName(QStringLiteral("frmMirror"));
  optHorizontal_ = new QRadioButton(QStringLiteral("horizontal"), frmMirror_);
  optHorizontal_->setObjectName(QStringLiteral("optHorizontal"));
  optVertical_ = new QRadioButton(QStringLiteral("vertical"), frmMirror_);
  optVertical_->setObjectName(QStringLiteral("optVertical"));
  auto* mirrorLayout = new QVBoxLayout(frmMirror_);
  mirrorLayout->addWidget(optHorizontal_);
  mirrorLayout->addWidget(optVertical_);

  // One place for the parameter panels, as tall as the tallest, so that showing one
  // moves nothing.
  panParameters_ = new QStackedWidget(frameOps);
  panParameters_->setObjectName(QStringLiteral("panParameters"));
  // This blank page gets index 0, which hidePanels() switches to, so it has to be added ahead of
  // the others.
  panParameters_->addWidget(new QWidget(panParameters_));
  // The stretch holds each panel at the top of its page instead of spreading it over the full
  // height. Adding the panel to the layout also makes the page its parent, which showPanel()
  // relies on. The casts give the braced list one element type.
  for (QWidget* panel : {static_cast<QWidget*>(cboOperand_), panAngle_, panMove_, static_cast<QWidget*>(frmMirror_)}) {
    auto* page = new QWidget(panParameters_);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(panel);
    pageLayout->addStretch();
    panParameters_->addWidget(page);
  }
  auto* opsLayout = new QVBoxLayout(frameOps);
  opsLayout->addWidget(lstOperation_);
  opsLayout->addWidget(panParameters_);
  opsLayout->addStretch();

  cmdPerform_ = new QPushButton(QStringLiteral("Perform Operation"), this);
  cmdPerform_->setObjectName(QStringLiteral("cmdPerform"));
  cmdPerform_->setEnabled(false);
  cmdPerform_->setAutoDefault(false);
  auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  auto* left = new QVBoxLayout();
  left->addWidget(frameX);
  left->addWidget(frameResult);
  auto* middle = new QVBoxLayout();
  middle->addStretch();
  middle->addWidget(cmdPerform_);
  middle->addStretch();
  auto* top = new QHBoxLayout();
  top->addLayout(left);
  top->addLayout(middle);
  top->addWidget(frameOps, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);

  connect(lstOperation_, &QListWidget::currentRowChanged, this, &frmOperation::choose);
  // textEdited is sent for typing, not for setText(), so the slots below can rewrite their own box
  // without being called again.
  connect(cboOperand_->lineEdit(), &QLineEdit::textEdited, this, &frmOperation::operandEdited);
  connect(txtAngle_, &QLineEdit::textEdited, this, &frmOperation::angleEdited);
  connect(txtMoveX_, &QLineEdit::textEdited, this, &frmOperation::moveEdited);
  connect(txtMoveY_, &QLineEdit::textEdited, this, &frmOperation::moveEdited);
  connect(cmdPerform_, &QPushButton::clicked, this, &frmOperation::perform);
  connect(cmdOK, &QPushButton::clicked, this, &frmOperation::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &frmOperation::reject);

  hidePanels();
  drawMap(picSource_, ops_.working());
  lblSource_->setCaption(qtext(ops_.source().filename));
  // Return in a parameter box performs the operation typed; OK would drop it.
  PressOnReturn(this, cmdPerform_);
  drawRotation();
  drawMove();
}

frmOperation::~frmOperation() = default;

void frmOperation::drawMap(PreviewPicture* picture, wafer& map) {
  picture->draw([&](PlotSurface& s) { D2Plot(map, s, kPreviewStep, kColouredStyle, 0.0f, false); });
}

void frmOperation::hidePanels() { panParameters_->setCurrentIndex(0); }

// The stack knows the wrapping pages, not the panels in them, so the panel's parent is what must
// be made current.
void frmOperation::showPanel(QWidget* panel) { panParameters_->setCurrentWidget(panel->parentWidget()); }

// A row of -1, which the list reports when nothing is current, is ignored. Perform is enabled at
// once; the edit slots may switch it off again.
void frmOperation::choose(int row) {
  if (row < 0 || row >= static_cast<int>(kOperationEntries.size())) return;
  if (preview_) {
    // The result becomes the source of the next operation.
    drawMap(picSource_, ops_.working());
    // The caption has to be copied before lblResult_ is emptied.
    lblSource_->setCaption(lblResult_->text());
    picResult_->draw([](PlotSurface&) {});
    lblResult_->setCaption(QString());
    preview_ = false;
  }
  hidePanels();
  cmdPerform_->setEnabled(true);
  const auto op = static_cast<MapOperation>(row);
  if (TakesOperand(op)) {
    showPanel(cboOperand_);
  } else if (op == MapOperation::RotateGrid) {
    showPanel(panAngle_);
  } else if (op == MapOperation::MoveGrid) {
    showPanel(panMove_);
  } else if (op == MapOperation::MirrorGrid) {
    // Neither direction chosen at first.
    optHorizontal_->setAutoExclusive(false);
    optVertical_->setAutoExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // for these two calls and then restored.
    optHorizontal_->setChecked(false);
    optVertical_->setChecked(false);
    optHorizontal_->setAutoExclusive(true);
    optVertical_->setAutoExclusive(true);
    showPanel(frmMirror_);
  }
  ops_.checkChoice(op, prompter_);
}

// The text is put back only when OperandFieldText() changed it, because setEditText() moves the
// cursor to the end and would disturb typing in the middle.
void frmOperation::operandEdited(const QString& text) {
  const std::string kept = OperandFieldText(stdText(text), locale_);
  if (kept != stdText(text)) cboOperand_->setEditText(qtext(kept));
}

// A text that RotationAngleField() accepts goes into angle_ and enables Perform; another puts 0 in
// the box and in angle_. typed is a copy made beforehand, so the last test judges what was
// entered, not the 0 that replaced it.
void frmOperation::angleEdited(const QString& text) {
  const std::string typed = stdText(text);
  if (const auto angle = RotationAngleField(typed, locale_)) {
    angle_ = *angle;
    drawRotation();
    cmdPerform_->setEnabled(true);
    return;
  }
  txtAngle_->setText(QStringLiteral("0"));
  angle_ = 0.0f;
  drawRotation();
  // An angle out of range becomes 0; a text that is no whole number also stops Perform.
  cmdPerform_->setEnabled(IsWholeNumberText(typed, locale_));
}

// Reads both boxes on an edit of either. A text MoveField() rejects becomes 0 in box and member.
// Perform needs one value other than 0: 5 and 0 enable it, 0 and 0 do not.
void frmOperation::moveEdited() {
  for (auto [box, move] : {std::pair{txtMoveX_, &moveX_}, std::pair{txtMoveY_, &moveY_}}) {
    const auto value = MoveField(stdText(box->text()), locale_);
    if (!value) box->setText(QStringLiteral("0"));
    *move = value.value_or(int16_t{0});
  }
  drawMove();
  cmdPerform_->setEnabled(moveX_ != 0 || moveY_ != 0);
}

// 53 is half the side of the 106 by 106 picture made in the constructor, so the two must change
// together. A mark at (10, 20) is filled from (15, 25) to (19, 29).
void frmOperation::drawRotation() {
  picRotation_->draw([&](PlotSurface& s) {
    FlatNotchShow(sketch_, nullptr, s, 53, 53, 50, 0, 90);
    for (const MarkPoint m : RotationMarks(angle_)) s.FilledBox(m.x + 5, m.y + 5, m.x + 9, m.y + 9, kMark);
  });
}

// The two black lines cross at (48, 40), where the arrow also starts, so these numbers belong
// together. With no move the callback stops after the cross. A dot at (60, 20) gives a box to (66,
// 26).
void frmOperation::drawMove() {
  picMove_->draw([&](PlotSurface& s) {
    FlatNotchShow(sketch_, nullptr, s, 45, 45, 43, 0, 90);
    s.Line(44, 40, 53, 40, kBlack);
    s.Line(48, 36, 48, 45, kBlack);
    if (moveX_ == 0 && moveY_ == 0) return;
    const MoveArrow arrow = MoveMark(moveX_, moveY_);
    s.Line(48, 40, arrow.tip.x, arrow.tip.y, kMark);
    s.FilledBox(arrow.dot.x, arrow.dot.y, arrow.dot.x + 6, arrow.dot.y + 6, kMark);
  });
}

// Gathers the parameters of all panels, whichever operation is chosen. If ops_ fails, the
// selection, panel and button stay as they are, so the user can correct the entry and try again.
// On success working() holds the result, which the next operation starts from.
void frmOperation::perform() {
  const int row = lstOperation_->currentRow();
  if (row < 0) return;
  OperationParameters p;
  p.operand = stdText(cboOperand_->currentText());
  p.angle = angle_;
  p.moveX = moveX_;
  p.moveY = moveY_;
  p.mirror = optHorizontal_->isChecked() ? MirrorDirection::Horizontal
             : optVertical_->isChecked() ? MirrorDirection::Vertical
                                         : MirrorDirection::None;
  if (!ops_.perform(static_cast<MapOperation>(row), p, prompter_, progress_)) return;
  hidePanels();
  cmdPerform_->setEnabled(false);
  {
    // With no current row left, clicking the same operation again counts as a change and reaches
    // choose(), which reopens the panel and enables Perform. The blocker keeps this reset from
    // calling choose() itself.
    const QSignalBlocker quiet(lstOperation_);
    lstOperation_->setCurrentRow(-1);
    lstOperation_->clearSelection();
  }
  lblResult_->setCaption(qtext(ops_.working().filename));
  drawMap(picResult_, ops_.working());
  preview_ = true;
}

// Does nothing until an operation has been performed. The slot test comes ahead of takeResult(),
// so after a refusal the dialog stays open with the result still in ops_. minimise_ is tested
// because calling an empty std::function throws.
void frmOperation::accept() {
  if (!ops_.performed()) return;
  if (shell_.GetFreeIndex() > kSlotCount) {
    prompter_.message({"Can not open new map file, too many open files.", "Open Error", MessageButtons::Ok,
                       MessageIcon::None, false});
    return;
  }
  shell_.openInFreeSlot(ops_.takeResult(), true);
  shell_.SetSaveOpt();
  if (minimise_) minimise_();
  QDialog::accept();
}

// operationsPossible() has to be asked first, since activeMap() is dereferenced to build the
// dialog. exec() returns only when the dialog is closed, so a local object is enough.
void RunOperations(ShellModel& shell, Prompter& prompter, StatusArea& status, const NumberLocale& locale,
                   std::function<void()> minimise, QWidget* parent) {
  if (!shell.operationsPossible()) return;
  frmOperation dialog(*shell.activeMap(), shell, prompter, status, locale, std::move(minimise), parent);
  dialog.exec();
}

}  // namespace delvaris
