/*
 * Lets the user pick a map for X and one for Y, combines them with a chosen operation and hands
 * the result to the shell on OK. A click in a map list goes through choose, which sets that side's
 * map and name and draws its preview; once both sides have a map, chooseOperation can build
 * result_ from them. resultReady_ tells whether result_ holds a finished comparison, and a later
 * change of either map discards it. Maps from slots stay owned by the shell, those read from files
 * by loaded_.
 */
#include "edit/ui/frm_compare.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "edit/map_compare.h"
#include "edit/ui/steady_layout.h"
#include "model/map_file.h"
#include "plots/d2_plot.h"
#include "plots/palette.h"
#include "plots/ui/option_fields.h"
#include "shell/ui/status_area.h"

namespace delvaris {

namespace {

constexpr QSize kMapPicture(150, 150);
constexpr float kPreviewStep = 6.0f;  // mm
constexpr Rgb kArrow = rgb(0, 0, 128);
constexpr int kOther = 0;  // the data of the "other" entries
constexpr int kCaptionLines = 3;

// The step sets how finely D2Plot draws: the side previews use a fixed one, the result one that
// follows its test diameter.
void drawMap(PreviewPicture* picture, wafer& map, float step) {
  picture->draw([&](PlotSurface& s) { D2Plot(map, s, step, kColouredStyle, 0.0f, false); });
}

// An arrow pointing down to the result.
void drawArrow(PlotSurface& s) {
  s.Line(20, 2, 20, 30, kArrow);
  s.Line(12, 22, 20, 30, kArrow);
  s.Line(28, 22, 20, 30, kArrow);
}

void drawEquals(PlotSurface& s) {
  s.FilledBox(4, 10, 30, 14, kArrow);
  s.FilledBox(4, 20, 30, 24, kArrow);
}

}  // namespace

frmCompare::frmCompare(ShellModel& shell, Prompter& prompter, ProgressReporter& progress,
                       std::function<void()> minimise, QWidget* parent)
    : QDialog(parent),
      shell_(shell),
      prompter_(prompter),
      progress_(progress),
      minimise_(std::move(minimise)),
      result_(std::make_unique<wafer>()) {
  setObjectName(QStringLiteral("frmCompare"));
  setWindowTitle(QStringLiteral("Compare Map-Files"));
  setModal(true);

  auto makeSide = [this](Side& side, const char* title, const char* suffix) {
    auto* frame = new QGroupBox(QString::fromLatin1(title), this);
    frame->setObjectName(QStringLiteral("frm") + QString::fromLatin1(suffix));
    side.picture = new PreviewPicture(frame, QStringLiteral("pic") + QString::fromLatin1(suffix), kMapPicture);
    side.list = new QListWidget(frame);
    side.list->setObjectName(QStringLiteral("lst") + QString::fromLatin1(suffix));
    auto* l = new QVBoxLayout(frame);
    l->addWidget(side.picture, 0, Qt::AlignHCenter);
    l->addWidget(side.list);
    side.arrow = new PreviewPicture(this, QStringLiteral("picArrow") + QString::fromLatin1(suffix), QSize(40, 32));
    side.arrow->draw(drawArrow);
    KeepPlaceWhenHidden(side.arrow);  // shown once the map is chosen, its space there from the start
    side.arrow->hide();
    fillList(side.list);
    // The reference to side stays valid because makeSide is only called with the members x_ and
    // y_, which live as long as the dialog.
    connect(side.list, &QListWidget::itemClicked, this, [this, &side](QListWidgetItem* item) { choose(side, item); });
    return frame;
  };
  QWidget* frameX = makeSide(x_, "X", "X");
  QWidget* frameY = makeSide(y_, "Y", "Y");

  lstOperation_ = new QListWidget(this);
  lstOperation_->setObjectName(QStringLiteral("lstOperation"));
  // The entries must stand in the order of the CompareOperation values, since chooseOperation
  // casts the clicked row straight to that enum.
  for (std::string_view entry : kCompareEntries) lstOperation_->addItem(qtext(entry));
  lstOperation_->setEnabled(false);
  FitListToEntries(lstOperation_);
  connect(lstOperation_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { chooseOperation(lstOperation_->row(item)); });

  auto* framePreview = new QGroupBox(QStringLiteral("Preview"), this);
  framePreview->setObjectName(QStringLiteral("frmPreview"));
  picResult_ = new PreviewPicture(framePreview, QStringLiteral("picResult"), kMapPicture);
  lblResult_ = new CaptionLabel(framePreview, QStringLiteral("lblResult"), kMapPicture.width(), kCaptionLines);
  picEquals_ = new PreviewPicture(this, QStringLiteral("picEquals"), QSize(34, 34));
  picEquals_->draw(drawEquals);
  KeepPlaceWhenHidden(picEquals_);
  picEquals_->hide();
  auto* previewLayout = new QVBoxLayout(framePreview);
  previewLayout->addWidget(picResult_, 0, Qt::AlignHCenter);
  previewLayout->addWidget(lblResult_);

  auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(cmdOK, &QPushButton::clicked, this, &frmCompare::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &frmCompare::reject);

  auto* maps = new QHBoxLayout();
  maps->addWidget(frameX);
  maps->addWidget(frameY);
  auto* arrows = new QHBoxLayout();
  arrows->addWidget(x_.arrow, 0, Qt::AlignHCenter);
  arrows->addWidget(y_.arrow, 0, Qt::AlignHCenter);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(lstOperation_);
  bottom->addWidget(picEquals_);
  bottom->addWidget(framePreview);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(maps);
  layout->addLayout(arrows);
  layout->addLayout(bottom);
  layout->addLayout(buttons);
}

frmCompare::~frmCompare() = default;

// Each entry carries its source as a number: a slot is positive, "other" is 0, and a map loaded
// from a file is negative. Empty slots and maps without sites are left out, so a list row is not a
// slot number.
void frmCompare::fillList(QListWidget* list) {
  for (int16_t slot = 1; slot <= kSlotCount; ++slot) {
    const wafer* map = shell_.slotInUse(slot) ? shell_.WaferSlots[slot].get() : nullptr;
    if (map == nullptr || map->GetNop() < 1) continue;
    auto* item = new QListWidgetItem(qtext(shell_.menus().files[slot].caption), list);
    item->setData(Qt::UserRole, static_cast<int>(slot));
  }
  auto* other = new QListWidgetItem(QStringLiteral("other"), list);
  other->setData(Qt::UserRole, kOther);
}

// Places fill from the front and are not given back while the dialog lives, so the map pointers
// held by the sides stay valid.
int frmCompare::loadOther() {
  int place = 0;
  while (place < kLoadPlaces && loaded_[place]) ++place;
  if (place == kLoadPlaces) return -1;
  FileDialogRequest dialog;
  dialog.title = "Open Map-File";
  dialog.filter = "DELVARIS (*.map)|*.map";
  dialog.fileMustExist = true;
  const auto path = prompter_.openFileName(dialog);
  if (!path || path->empty()) return -1;
  // The file is read into a local map first, so a failed read leaves the place free for the next
  // try.
  auto map = std::make_unique<wafer>();
  if (!ReadMapFile(*map, *path, prompter_)) return -1;  // the reader said why
  loaded_[place] = std::move(map);
  return place;
}

void frmCompare::choose(Side& side, QListWidgetItem* item) {
  if (item == nullptr) return;
  const int data = item->data(Qt::UserRole).toInt();
  if (data > 0) {
    side.map = shell_.WaferSlots[data].get();
  } else if (data < 0) {
    // Undoes the -(place + 1) stored below: place 0 is kept as -1 and place 9 as -10. The added 1
    // keeps place 0 apart from the 0 of "other".
    side.map = loaded_[-data - 1].get();
  } else {
    const int place = loadOther();
    // A cancelled or failed load ends here, before the side is touched, so its earlier map and any
    // finished result remain.
    if (place < 0) return;
    side.map = loaded_[place].get();
    item->setText(qtext(side.map->filename));
    // The clicked "other" entry itself becomes the loaded map, and a fresh "other" is appended
    // below it. That keeps "other" last in its list, which the removal further down relies on.
    item->setData(Qt::UserRole, -(place + 1));
    if (place + 1 < kLoadPlaces) {
      auto* other = new QListWidgetItem(QStringLiteral("other"), side.list);
      other->setData(Qt::UserRole, kOther);
    } else {
      // All places used: no list offers "other" any more.
      for (QListWidget* list : {x_.list, y_.list}) {
        const int last = list->count() - 1;
        // takeItem hands the entry over to the caller, hence the delete. The list just clicked
        // ends with the entry relabelled above, so the data test spares it.
        if (last >= 0 && list->item(last)->data(Qt::UserRole).toInt() == kOther) delete list->takeItem(last);
      }
    }
  }
  side.name = item->text();
  // The preview draws a copy: the maps of the slots are only read.
  wafer shown = *side.map;
  drawMap(side.picture, shown, kPreviewStep);
  side.arrow->show();

  // A result needs a map on both sides and so at least two picks; from the third pick on there may
  // be one, and it would no longer match the maps shown. The count stops at 2 because nothing more
  // is asked of it.
  if (picks_ >= 2) discardResult();
  picks_ = std::min(picks_ + 1, 2);
  lstOperation_->setEnabled(x_.map != nullptr && y_.map != nullptr);
}

// Puts an empty map in place of the old one instead of null, and clears the picture, caption and
// equals sign along with the flag.
void frmCompare::discardResult() {
  result_ = std::make_unique<wafer>();
  resultReady_ = false;
  picResult_->draw([](PlotSurface&) {});
  lblResult_->setCaption(QString());
  picEquals_->hide();
}

void frmCompare::chooseOperation(int row) {
  if (row < 0 || x_.map == nullptr || y_.map == nullptr) return;
  // Discarding first means that a comparison that yields nothing leaves an empty preview, not the
  // result of the operation before.
  discardResult();
  auto result = CompareMaps(*x_.map, *y_.map, static_cast<CompareOperation>(row), stdText(x_.name),
                            stdText(y_.name), prompter_, progress_);
  if (!result) return;
  result_ = std::move(result);
  lblResult_->setCaption(qtext(result_->filename));
  // A test diameter of 150 gives a step of 3. The result is drawn without a copy because it
  // belongs to this dialog.
  drawMap(picResult_, *result_, result_->test_diam / 50.0f);
  picEquals_->show();
  resultReady_ = true;
}

void frmCompare::accept() {
  // Without a finished result, OK just closes the dialog and no slot is used.
  if (resultReady_) {
    if (minimise_) minimise_();
    result_->NewFile = true;
    if (!shell_.openInFreeSlot(std::move(result_), false)) {
      prompter_.message({"Can not create new map file, please close open map file.", "Open Error",
                         MessageButtons::Ok, MessageIcon::None, false});
      return;
    }
    shell_.SetSaveOpt();
  }
  QDialog::accept();
}

void RunCompare(ShellModel& shell, Prompter& prompter, StatusArea& status, std::function<void()> minimise,
                QWidget* parent) {
  if (!shell.comparePossible()) return;
  status.setFileLabel(QString());
  // The status area is passed as the progress reporter, so the comparison reports its progress
  // there.
  frmCompare dialog(shell, prompter, status, std::move(minimise), parent);
  dialog.exec();
}

}  // namespace delvaris
