/*
 * Shows why an import failed: a modal dialog with a read-only listing above the reader's message.
 * SetFileandErrCode fills both parts before the dialog runs. It hands the listing to SetListFile,
 * which loads the text first and then searches it for the error line, and it puts the label into
 * the message frame. Both texts arrive as Latin-1 bytes and become Qt strings here.
 */
#include "import/ui/frm_err_imp.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "plots/ui/option_fields.h"

namespace delvaris {

listFile::listFile(QWidget* parent) : QWidget(parent), Text1_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("listFile1"));
  Text1_->setObjectName(QStringLiteral("Text1"));
  Text1_->setReadOnly(true);
  // Without wrapping, a listing line is one visual row, so LineUnderCursor in SetListFile selects
  // the whole of it.
  Text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Text1_);
}

void listFile::SetListFile(const ErrorListing& listing) {
  errorLine_ = listing.errorLine;
  // The file's bytes are Latin-1; the listing's own line breaks are CR LF.
  QString text = QString::fromLatin1(listing.text.data(), static_cast<qsizetype>(listing.text.size()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text1_->setPlainText(text);
  // Zero or a negative number means there is no line to mark; the text is shown all the same.
  if (errorLine_ <= 0) return;
  // The listing may start cut; find the numbered line itself.
  const QString number = QStringLiteral("%1   ").arg(errorLine_, 3, 10, QLatin1Char('0'));
  for (QTextBlock block = Text1_->document()->begin(); block.isValid(); block = block.next()) {
    if (!block.text().startsWith(number)) continue;
    QTextCursor cursor(block);
    cursor.select(QTextCursor::LineUnderCursor);
    // The cursor must be set before centring, as centerCursor scrolls to the editor's current
    // cursor.
    Text1_->setTextCursor(cursor);
    Text1_->centerCursor();
    break;
  }
}

FrmErrImp::FrmErrImp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmErrImp"));
  setWindowTitle(QStringLiteral("Import Error"));
  setModal(true);
  resize(620, 460);
  auto* layout = new QVBoxLayout(this);
  listFile1_ = new listFile(this);
  layout->addWidget(listFile1_, 1);
  auto* frame = new QGroupBox(QStringLiteral("Error Message"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* inFrame = new QVBoxLayout(frame);
  lblError_ = new QLabel(frame);
  lblError_->setObjectName(QStringLiteral("lblError"));
  lblError_->setWordWrap(true);
  // Plain text keeps a "<" in the message from being taken for markup.
  lblError_->setTextFormat(Qt::PlainText);
  lblError_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette red = lblError_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblError_->setPalette(red);
  inFrame->addWidget(lblError_);
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
}

void FrmErrImp::SetFileandErrCode(const ErrorListingRequest& request) {
  listFile1_->SetListFile(request.listing);
  std::string label = request.label;
  if (const auto cr = label.find("\r\n"); cr != std::string::npos) label.replace(cr, 2, "\n");
  lblError_->setText(QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())));
}

QString FrmErrImp::message() const { return lblError_->text(); }

}  // namespace delvaris
