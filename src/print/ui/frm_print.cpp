/*
 * Runs the modal print dialog: one page picks plot windows or maps to print, the other edits the
 * page header and footer. The choices live in the widgets and in fileMode_, and printPages reads
 * them when a job runs, be it for OK, the preview or a PDF file. Header and footer edits take
 * another path: they stay in the cells until that page's OK writes them to the shared Standards
 * and saves them, and printing takes them from there. Both pages must be built before setFileMode
 * runs, since it sets widgets of the first.
 */
#include "print/ui/frm_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "build_info.h"
#include "model/number_prefix.h"
#include "model/number_text.h"
#include "model/rounding.h"
#include "plots/ui/plot_window.h"
#include "print/ui/print_sources.h"
#include "print/ui/print_target.h"
#include "shell/print_standards.h"

namespace delvaris {

namespace {

constexpr const char* kSelectedCell = "background-color: rgb(255, 255, 192); border: 1px solid black;";
const char* const kPdfPrinterName = "Print to File (PDF)";

// Qt makes push buttons in a dialog auto-default, so Enter could press whichever has the focus;
// switching that off leaves Enter to the button made default explicitly.
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// A label that reports a click, as the header/footer cells select themselves on one.
class ClickFilter final : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void(QObject*)> clicked) : QObject(parent), clicked_(std::move(clicked)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The press is reported and then passed on to the base class, so the label still receives it.
    if (event->type() == QEvent::MouseButtonPress) clicked_(watched);
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(QObject*)> clicked_;
};

// Reads the text as UTF-8, which matches the toStdString that storeHeaderFooter writes with, so
// non-ASCII header texts survive the round trip.
QString fromSetting(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmprint::frmprint(const PrintContext& context, QWidget* parent)
    : QDialog(parent), context_(context), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("frmprint"));
  setWindowTitle(QStringLiteral("Print Wafer Plots"));
  setModal(true);
  if (!context_.clock) context_.clock = SystemDateTime;
  // Where the system has no printer the job goes to a PDF file.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) printer_->setOutputFormat(QPrinter::PdfFormat);
  // Set after the output format is chosen; printerSetup and printJob set landscape again, because
  // the setup dialog can change it.
  printer_->setPageOrientation(QPageLayout::Landscape);

  pages_ = new QStackedWidget(this);
  auto* main = new QWidget(pages_);
  auto* header = new QWidget(pages_);
  pages_->addWidget(main);
  pages_->addWidget(header);
  buildMainPage(main);
  buildHeaderPage(header);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);

  showPrinterName();
  const bool windows = !context_.sources.plotWindows().empty();
  // With no plot window open the dialog starts in File mode, as the window list would be empty;
  // otherwise it starts with the windows.
  setFileMode(!windows);
}

frmprint::~frmprint() = default;

// Builds the page for choosing what to print. It leaves the list empty and neither mode radio
// checked; setFileMode does both afterwards.
void frmprint::buildMainPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* copiesLabel = new QLabel(QStringLiteral("Number of Copies:"), page);
  lblNumCopy_ = new QLineEdit(QStringLiteral("1"), page);
  lblNumCopy_->setObjectName(QStringLiteral("lblNumCopy"));
  // Two characters keep the number at 99 or below, well within the 16-bit value printPages rounds
  // it to.
  lblNumCopy_->setMaxLength(2);
  lblNumCopy_->setMaximumWidth(40);
  // textEdited fires for typing but not for setText, so copiesEdited can put back "1" without
  // calling itself again.
  connect(lblNumCopy_, &QLineEdit::textEdited, this, &frmprint::copiesEdited);
  auto* printerLabel = new QLabel(QStringLiteral("Printer:"), page);
  lblprinter_ = new QLabel(page);
  lblprinter_->setObjectName(QStringLiteral("lblprinter"));

  auto* select = new QGroupBox(QStringLiteral("Select "), page);
  optPlots_ = new QRadioButton(QStringLiteral("Wafer Plots"), select);
  optPlots_->setObjectName(QStringLiteral("optPlots"));
  optFile_ = new QRadioButton(QStringLiteral("File"), select);
  optFile_->setObjectName(QStringLiteral("optFile"));
  auto* selectLayout = new QHBoxLayout(select);
  selectLayout->addWidget(optPlots_);
  selectLayout->addWidget(optFile_);
  // clicked comes from the user and not from setChecked, so the setChecked calls inside
  // setFileMode do not lead back here.
  connect(optPlots_, &QRadioButton::clicked, this, [this] { setFileMode(false); });
  connect(optFile_, &QRadioButton::clicked, this, [this] { setFileMode(true); });

  lstforms_ = new QListWidget(page);
  lstforms_->setObjectName(QStringLiteral("lstforms"));
  // Rows stand in caption order, not in the order the sources deliver them. A row number therefore
  // says nothing about a window or slot, and printPages finds them again by caption; pages also
  // come out in this order.
  lstforms_->setSortingEnabled(true);
  lstforms_->setSelectionMode(QAbstractItemView::ExtendedSelection);

  fraPlots_ = new QGroupBox(QStringLiteral("Wafer plots to print"), page);
  optSelected_ = new QRadioButton(QStringLiteral("Selected"), fraPlots_);
  optSelected_->setObjectName(QStringLiteral("optSelected"));
  optAll_ = new QRadioButton(QStringLiteral("All"), fraPlots_);
  optAll_->setObjectName(QStringLiteral("optAll"));
  optSelected_->setChecked(true);
  auto* plotsLayout = new QVBoxLayout(fraPlots_);
  plotsLayout->addWidget(optSelected_);
  plotsLayout->addWidget(optAll_);
  connect(optSelected_, &QRadioButton::clicked, this, [this] {
    lstforms_->setEnabled(true);
    lstforms_->clearSelection();
  });
  // printPages looks at the selected rows and not at this radio button, so All has to select every
  // row. Disabling the list keeps the user from changing that selection while All is checked.
  connect(optAll_, &QRadioButton::clicked, this, [this] {
    lstforms_->selectAll();
    lstforms_->setEnabled(false);
  });

  fraFile_ = new QGroupBox(QStringLiteral("Wafer plots"), page);
  chkFirst_ = new QCheckBox(QStringLiteral("1D, 2D, 3D, 2D Contour"), fraFile_);
  chkFirst_->setObjectName(QStringLiteral("chkFirst"));
  chkSecond_ = new QCheckBox(QStringLiteral("2D Sigma, 3D Sigma, Histogram"), fraFile_);
  chkSecond_->setObjectName(QStringLiteral("chkSecond"));
  chkFirst_->setChecked(true);
  chkSecond_->setChecked(true);
  auto* fileLayout = new QVBoxLayout(fraFile_);
  fileLayout->addWidget(chkFirst_);
  fileLayout->addWidget(chkSecond_);

  auto* buttons = new QVBoxLayout;
  auto* ok = button(QStringLiteral("OK"), "cmdOK", page);
  ok->setDefault(true);
  auto* cancel = button(QStringLiteral("Cancel"), "cmdCancel", page);
  auto* setup = button(QStringLiteral("Printer Setup"), "cmdSetup", page);
  auto* headFoot = button(QStringLiteral("Header/Footer"), "cmdHeadFoot", page);
  auto* previewButton = button(QStringLiteral("Preview"), "cmdPreview", page);
  auto* help = button(QStringLiteral("Help"), "cmdHelp", page);
  help->setEnabled(false);
  for (QPushButton* b : {ok, cancel, setup, headFoot, previewButton, help}) buttons->addWidget(b);
  buttons->addStretch();
  connect(ok, &QPushButton::clicked, this, &frmprint::accept);
  connect(cancel, &QPushButton::clicked, this, &frmprint::reject);
  connect(setup, &QPushButton::clicked, this, &frmprint::printerSetup);
  connect(headFoot, &QPushButton::clicked, this, &frmprint::showHeaderFooter);
  connect(previewButton, &QPushButton::clicked, this, &frmprint::preview);

  auto* copiesRow = new QHBoxLayout;
  copiesRow->addWidget(copiesLabel);
  copiesRow->addWidget(lblNumCopy_);
  copiesRow->addStretch();
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(printerLabel);
  printerRow->addWidget(lblprinter_, 1);
  grid->addLayout(copiesRow, 0, 0);
  grid->addLayout(printerRow, 1, 0);
  grid->addWidget(select, 2, 0);
  grid->addWidget(lstforms_, 3, 0);
  grid->addWidget(fraPlots_, 4, 0);
  grid->addWidget(fraFile_, 5, 0);
  // Column 1, spanning the six rows 0 to 5 of the left column; another row on the left needs a
  // larger span here.
  grid->addLayout(buttons, 0, 1, 6, 1);
}

// Builds the header/footer page. Its cells stay without text until showHeaderFooter loads the
// settings into them.
void frmprint::buildHeaderPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  tabs_ = new QTabBar(page);
  tabs_->setObjectName(QStringLiteral("tabHeadFoot"));
  tabs_->addTab(QStringLiteral("Header"));
  tabs_->setTabToolTip(0, QStringLiteral("Configure Page Header"));
  tabs_->addTab(QStringLiteral("Footer"));
  layout->addWidget(tabs_);

  cellPages_ = new QStackedWidget(page);
  // One filter serves the six labels and finds the clicked one by comparing pointers. The dialog
  // owns it, so it lives as long as the labels it watches.
  auto* filter = new ClickFilter(this, [this](QObject* watched) {
    for (int i = 0; i < 6; ++i)
      if (cells_[i] == watched) selectCell(i);
  });
  const Qt::Alignment aligns[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  for (int part = 0; part < 2; ++part) {
    auto* holder = new QWidget(cellPages_);
    auto* row = new QGridLayout(holder);
    for (int k = 0; k < 3; ++k) {
      auto* cell = new QLabel(holder);
      // Cells are numbered through both parts: header 0 to 2, footer 3 to 5. The right footer cell
      // is 1 * 3 + 2 = 5. selectTab, showHeaderFooter and storeHeaderFooter rely on this
      // numbering.
      cell->setObjectName(QStringLiteral("lblCell%1").arg(part * 3 + k));
      cell->setAlignment(aligns[k] | Qt::AlignVCenter);
      cell->setMinimumSize(240, 28);
      cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      cell->installEventFilter(filter);
      cells_[part * 3 + k] = cell;
      row->addWidget(cell, 0, k);
    }
    lines_[part] = new QCheckBox(QStringLiteral("Line"), holder);
    lines_[part]->setObjectName(QStringLiteral("chkLine%1").arg(part));
    lines_[part]->setChecked(true);
    row->addWidget(lines_[part], 1, 0);
    for (int k = 0; k < 3; ++k) row->setColumnStretch(k, 1);
    cellPages_->addWidget(holder);
  }
  layout->addWidget(cellPages_);
  layout->addStretch();
  // Connected only after the tabs are added, because adding the first tab already makes it current
  // and emits this signal. selectTab would then run while txtText_ is still null.
  connect(tabs_, &QTabBar::currentChanged, this, &frmprint::selectTab);

  auto* buttons = new QGridLayout;
  struct Put {
    const char* caption;
    const char* name;
    QString text;
  };
  const Put puts[] = {{"File-Name", "cmdFileName", QString::fromLatin1(kFileNamePlaceholder)},
                      {"Date - Time", "cmdDateTime", QString::fromLatin1(kDateTimePlaceholder)},
                      {"Date", "cmdDate", QString::fromLatin1(kDatePlaceholder)},
                      {"Page-Number", "cmdPage", QString::fromLatin1(kPagePlaceholder)},
                      {"Prg - Version", "cmdVersion", QString::fromStdString(programTitle())}};
  int at = 0;
  for (const Put& p : puts) {
    auto* b = button(QString::fromLatin1(p.caption), p.name, page);
    // The handler runs long after puts is gone, so it captures its own copy of the text.
    const QString text = p.text;
    connect(b, &QPushButton::clicked, this, [this, text] { putText(text); });
    buttons->addWidget(b, at / 3, at % 3);
    ++at;
  }
  auto* company = button(QString::fromUtf8(build::kCompany), "cmdCompany", page);
  connect(company, &QPushButton::clicked, this, [this] { putText(QString::fromUtf8(build::kCompany)); });
  // The five buttons above fill places 0 to 4, so at is 5 here and this one lands in row 1, column
  // 2. That fills two rows; a further entry in puts would push it to row 2, column 0, where the
  // Text button sits.
  buttons->addWidget(company, at / 3, at % 3);
  auto* text = button(QStringLiteral("Text"), "cmdText", page);
  txtText_ = new QLineEdit(page);
  txtText_->setObjectName(QStringLiteral("txtText"));
  connect(text, &QPushButton::clicked, this, [this] { putText(txtText_->text()); });
  buttons->addWidget(text, 2, 0);
  buttons->addWidget(txtText_, 2, 1, 1, 2);
  layout->addLayout(buttons);

  auto* okCancel = new QHBoxLayout;
  okCancel->addStretch();
  auto* ok = button(QStringLiteral("&OK"), "cmdHeadOK", page);
  auto* cancel = button(QStringLiteral("Cancel"), "cmdHeadCancel", page);
  okCancel->addWidget(ok);
  okCancel->addWidget(cancel);
  layout->addLayout(okCancel);
  // Stores first, then returns to the main page, so a job started from there already uses the new
  // header and footer.
  connect(ok, &QPushButton::clicked, this, [this] {
    storeHeaderFooter();
    pages_->setCurrentIndex(0);
  });
  // The edited cells are left as they are; they have no effect, because showHeaderFooter reloads
  // them from the settings the next time the page opens.
  connect(cancel, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(0); });
}

// Ctrl+Tab goes round the header/footer tabs.
void frmprint::keyPressEvent(QKeyEvent* event) {
  if (pages_->currentIndex() == 1 && event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
    // With two tabs, (0 + 1) % 2 gives 1 and (1 + 1) % 2 gives 0. The tab bar's change signal then
    // runs selectTab, so cells and selection follow as they do after a click.
    tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count());
    return;
  }
  QDialog::keyPressEvent(event);
}

// Switches between printing windows and printing maps. The constructor calls it too, so it sets
// the radio buttons itself instead of relying on a click.
void frmprint::setFileMode(bool file) {
  fileMode_ = file;
  optFile_->setChecked(file);
  optPlots_->setChecked(!file);
  fraFile_->setVisible(file);
  fraPlots_->setVisible(!file);
  // A switch starts over with Selected and an enabled list; without this the list would stay
  // disabled after All had been chosen in the other mode.
  optSelected_->setChecked(true);
  lstforms_->setEnabled(true);
  fillList();
}

// Rebuilds the list for the current fileMode_, which must be set beforehand. Clearing drops the
// old selection along with the rows.
void frmprint::fillList() {
  lstforms_->clear();
  if (fileMode_) {
    for (const auto& [caption, slot] : context_.sources.openMaps()) lstforms_->addItem(caption);
  } else {
    for (PlotWindow* window : context_.sources.plotWindows()) lstforms_->addItem(window->windowTitle());
  }
  // Preselects the first row so that OK has something to print. Since the list sorts itself, this
  // is the first caption in sort order; an empty list is left without a selection.
  if (lstforms_->count() > 0) lstforms_->item(0)->setSelected(true);
}

void frmprint::showPrinterName() {
  // The output format decides, not the name: a job that goes to a PDF file has no system printer
  // to show.
  lblprinter_->setText(printer_->outputFormat() == QPrinter::PdfFormat ? QString::fromLatin1(kPdfPrinterName)
                                                                        : printer_->printerName());
}

void frmprint::copiesEdited() {
  // Checked after each edit, so text that does not pass as a whole number in the dialog's locale
  // becomes "1" at once and not only when printing.
  if (!IsWholeNumberText(lblNumCopy_->text().toStdString(), context_.locale)) lblNumCopy_->setText(QStringLiteral("1"));
}

void frmprint::printerSetup() {
  QPrintDialog dialog(printer_.get(), this);
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  dialog.exec();
  // The setup dialog works directly on printer_ and offers the orientation as well, so landscape
  // is put back whichever way the dialog was closed.
  printer_->setPageOrientation(QPageLayout::Landscape);
  showPrinterName();
}

// Takes the printer as a parameter because the preview hands over the one from its paint request.
// It ends without a page if painting cannot start on that printer.
void frmprint::printJob(QPrinter& printer) {
  printer.setPageOrientation(QPageLayout::Landscape);
  PagedPrintTarget target(printer);
  if (!target.isActive()) return;
  printPages(target);
  target.finish();
}

// Turns the state of the dialog into a print job on target. printJob calls it for printers and the
// preview, accept for a PDF file. It reads the widgets at that moment, which also works while the
// dialog is hidden.
void frmprint::printPages(PrintTarget& target) {
  PrintSettings settings;
  // Read from the settings and not from the cells, so edits on the header/footer page count once
  // its OK has stored them.
  settings.headerFooter = StoredHeaderFooter(context_.standards);
  settings.copies = roundToInt16(NumberPrefix(lblNumCopy_->text().toStdString()));
  settings.clock = context_.clock;
  settings.locale = context_.locale;
  ProgressScope progress(context_.progress, "", 0, 0);
  // Holds a reference to the local progress scope, so settings and the job using it must not
  // outlive this call.
  settings.progress = [&progress](const std::string& label) { progress.setLabel(label); };
  QApplication::setOverrideCursor(Qt::WaitCursor);

  // Captions are collected before anything is looked up; windows and slots are then fetched fresh
  // from the sources, so the list holds no pointers that could go stale.
  std::vector<QString> chosen;
  for (int row = 0; row < lstforms_->count(); ++row)
    if (lstforms_->item(row)->isSelected()) chosen.push_back(lstforms_->item(row)->text());

  {
    // The extra block ends the job's lifetime before the cursor is restored and before the
    // progress scope it reports to goes away.
    PrintJob job(target, settings, context_.prompter);
    if (fileMode_) {
      std::vector<MapPagesEntry> entries;
      const auto maps = context_.sources.openMaps();
      const auto windows = context_.sources.plotWindows();
      for (const QString& caption : chosen) {
        for (const auto& [mapCaption, slot] : maps) {
          if (mapCaption != caption) continue;
          // Starts with the standard options for each plot type; an open window of this slot then
          // replaces the entry for its type. Types count from 1 and the array from 0, so type 1
          // fills options[0], and the range test below keeps other types out of the array.
          MapPagesEntry entry{context_.sources.mapOf(slot), StandardPrintOptions(context_.standards)};
          // The small plots follow the map's open window of their kind.
          for (PlotWindow* window : windows)
            if (window->GetIndex() == slot && window->GetPlottype() >= 1 && window->GetPlottype() <= kPrintPlotTypes)
              entry.options[window->GetPlottype() - 1] = WindowPrintOptions(*window);
          entries.push_back(entry);
          break;
        }
      }
      // The two check boxes choose which of the overview pages are printed for the maps.
      job.printOverviewPages(entries, chkFirst_->isChecked(), chkSecond_->isChecked());
    } else {
      std::vector<PlotPageEntry> entries;
      // A window closed meanwhile is not found and not printed.
      const auto windows = context_.sources.plotWindows();
      for (const QString& caption : chosen)
        for (PlotWindow* window : windows)
          if (window->windowTitle() == caption) {
            // The progress label takes the program's 8-bit texts.
            entries.push_back({caption.toLatin1().toStdString(), context_.sources.mapOf(window->GetIndex()),
                               window->GetPlottype(), WindowPrintOptions(*window)});
            break;
          }
      job.printPlotPages(entries);
    }
  }
  // Must pair with setOverrideCursor above, as Qt stacks override cursors and would otherwise keep
  // the wait cursor.
  QApplication::restoreOverrideCursor();
}

void frmprint::preview() {
  QPrintPreviewDialog dialog(printer_.get(), this);
  dialog.setObjectName(QStringLiteral("printPreview"));
  // The preview can ask for its pages more than once, for example after a change of page setup,
  // and each request runs a whole print job again.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { printJob(*printer); });
  dialog.exec();
  // The preview shares printer_ and has a print command of its own, so the printer may be a
  // different one by now.
  showPrinterName();
}

void frmprint::accept() {
  // A PDF printer without a file asks for one; no file, no job.
  if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
    FileDialogRequest request;
    request.title = "Print to File";
    request.filter = "PDF (*.pdf)|*.pdf";
    request.confirmOverwrite = true;
    const auto path = context_.prompter.saveFileName(request);
    // Leaves before hide, so cancelling the file choice keeps the dialog open with its choices
    // unchanged.
    if (!path) return;
    printer_->setOutputFileName(QString::fromStdString(*path));
  }
  hide();
  // Lets the hiding take effect on screen before the job occupies this thread.
  QApplication::processEvents();
  if (printer_->outputFormat() == QPrinter::PdfFormat) {
    // A PDF file replaces an earlier one only once it is complete.
    QString failure;
    // The PDF is written through printPages directly and not onto printer_, so the page layout has
    // to be passed along for size, margins and orientation to match.
    if (!PrintToPdf(printer_->outputFileName(), [this](PrintTarget& target) { printPages(target); }, &failure,
                    printer_->pageLayout())) {
      context_.prompter.message({failure.toStdString(), "Print", MessageButtons::Ok, MessageIcon::Exclamation});
      show();
      return;
    }
  } else {
    printJob(*printer_);
  }
  QDialog::accept();
}

// Loads the cells from the settings each time the page opens, which is what discards edits left by
// an earlier Cancel.
void frmprint::showHeaderFooter() {
  const Standards& s = context_.standards;
  // Same order as cells_: three header texts, then three footer texts.
  const std::string* texts[6] = {&s.StdHead0, &s.StdHead1, &s.StdHead2, &s.StdFooter0, &s.StdFooter1, &s.StdFooter2};
  for (int i = 0; i < 6; ++i) cells_[i]->setText(fromSetting(*texts[i]));
  // The fourth setting of each part holds its line: "L" ticks the box, other text clears it.
  lines_[0]->setChecked(s.StdHead3 == "L");
  lines_[1]->setChecked(s.StdFooter3 == "L");
  pages_->setCurrentIndex(1);
  // The tab bar signals only a real change. If the header tab is already current, selectTab is
  // called by hand; either way the text box is emptied and cell 0 selected.
  if (tabs_->currentIndex() != 0) tabs_->setCurrentIndex(0);
  else selectTab(0);
}

void frmprint::selectTab(int tab) {
  cellPages_->setCurrentIndex(tab);
  txtText_->clear();
  // Moves the selection to the first cell of the shown tab, 0 for the header or 3 for the footer,
  // so that putText never fills a cell on the hidden one.
  selectCell(tab == 0 ? 0 : 3);
}

void frmprint::selectCell(int cell) {
  // The old cell is reset before the new one is marked. In the other order, clicking the cell
  // already selected would remove its own highlight.
  cells_[selectedCell_]->setStyleSheet(QString());
  cells_[selectedCell_]->setFrameStyle(QFrame::NoFrame);
  selectedCell_ = cell;
  cells_[cell]->setStyleSheet(QString::fromLatin1(kSelectedCell));
}

// Replaces the whole text of the selected cell; nothing is appended, so a cell holds one
// placeholder or one free text at a time.
void frmprint::putText(const QString& text) { cells_[selectedCell_]->setText(text); }

void frmprint::storeHeaderFooter() {
  HeaderFooter hf;
  for (int k = 0; k < 3; ++k) {
    hf.header[k] = cells_[k]->text().toStdString();
    // Footer cells follow the three header cells, so k = 2 reads cell 5.
    hf.footer[k] = cells_[3 + k]->text().toStdString();
  }
  hf.headerLine = lines_[0]->isChecked();
  hf.footerLine = lines_[1]->isChecked();
  StoreHeaderFooter(context_.standards, hf);
  // Saves from the Standards, so the values must have been put there by the line above.
  SaveSection(context_.standards, SettingsSection::Print, context_.settings, context_.locale);
}

void OpenPrintDialog(QWidget* parent, const PrintContext& context) {
  // The dialog copies the context, but the references in it still lead to the main window's
  // objects, so changed settings are there after the dialog is gone. exec returns when it closes.
  frmprint dialog(context, parent);
  dialog.exec();
}

}  // namespace delvaris
