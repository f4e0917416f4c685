#pragma once

#include <QDialog>
#include <QWidget>

#include "import/error_listing.h"
#include "import/import_ui.h"

class QLabel;
class QPlainTextEdit;

namespace delvaris {

// The numbered listing of a file, locked, with both scroll bars; the error line is
// brought into view and selected.
class listFile final : public QWidget {
  Q_OBJECT
 public:
  explicit listFile(QWidget* parent = nullptr);
  void SetListFile(const ErrorListing& listing);
  int32_t ErrorLine() const { return errorLine_; }
  QPlainTextEdit* text() const { return Text1_; }

 private:
  QPlainTextEdit* Text1_;
  int32_t errorLine_ = 0;
};

// "Import Error": the listing of the file read, the reader's message in red and OK
// (also the Escape key).
class FrmErrImp final : public QDialog {
  Q_OBJECT
 public:
  explicit FrmErrImp(QWidget* parent = nullptr);
  void SetFileandErrCode(const ErrorListingRequest& request);
  const listFile& listing() const { return *listFile1_; }
  QString message() const;

 private:
  listFile* listFile1_;
  QLabel* lblError_;
};

}  // namespace delvaris
