#pragma once

#include <QDialog>
#include <QPrinter>
#include <array>
#include <memory>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "print/print_job.h"
#include "model/progress.h"
#include "shell/reg_settings.h"
#include "shell/standards.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace delvaris {

class PrintSources;

// What the print dialog works with, all owned by the main window.
struct PrintContext {
  PrintSources& sources;
  Standards& standards;
  CRegSettings& settings;
  NumberLocale locale;
  Prompter& prompter;
  ProgressReporter& progress;
  // The date and time of the header and footer; the system's when empty.
  PrintClock clock;
};

// "Print Wafer Plots": chosen plot windows one a page, or chosen maps as overview pages,
// with the page header and footer of the Print settings, to a printer or a PDF file.
class frmprint final : public QDialog {
  Q_OBJECT

 public:
  frmprint(const PrintContext& context, QWidget* parent = nullptr);
  ~frmprint() override;

  // The printer the job goes to (set up by "Printer Setup").
  QPrinter& printer() { return *printer_; }
  // Prints the chosen pages onto printer: what OK and the preview do.
  void printJob(QPrinter& printer);
  void printPages(PrintTarget& target);

 private:
  void buildMainPage(QWidget* page);
  void buildHeaderPage(QWidget* page);
  void setFileMode(bool file);
  void fillList();
  void showPrinterName();
  void printerSetup();
  void preview();
  void accept() override;
  void keyPressEvent(QKeyEvent* event) override;
  void showHeaderFooter();
  void selectTab(int tab);
  void selectCell(int cell);
  void putText(const QString& text);
  void storeHeaderFooter();
  void copiesEdited();

  PrintContext context_;
  std::unique_ptr<QPrinter> printer_;
  bool fileMode_ = false;
  QStackedWidget* pages_ = nullptr;
  QLineEdit* lblNumCopy_ = nullptr;
  QLabel* lblprinter_ = nullptr;
  QRadioButton* optPlots_ = nullptr;
  QRadioButton* optFile_ = nullptr;
  QListWidget* lstforms_ = nullptr;
  QGroupBox* fraPlots_ = nullptr;
  QGroupBox* fraFile_ = nullptr;
  QRadioButton* optSelected_ = nullptr;
  QRadioButton* optAll_ = nullptr;
  QCheckBox* chkFirst_ = nullptr;
  QCheckBox* chkSecond_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* cellPages_ = nullptr;
  std::array<QLabel*, 6> cells_{};
  std::array<QCheckBox*, 2> lines_{};
  QLineEdit* txtText_ = nullptr;
  int selectedCell_ = 0;
  QString copiesText_ = QStringLiteral("1");
};

// The main window's print command: opens the print dialog.
void OpenPrintDialog(QWidget* parent, const PrintContext& context);

}  // namespace delvaris
