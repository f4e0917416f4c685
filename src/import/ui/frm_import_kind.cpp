/*
 * Asks the user which kind a file is when several fit. The constructor fills the list with the
 * kinds in menu order, marks the candidates and preselects the first of them. Each row carries its
 * kind as item data, which chosen() reads back after the dialog has closed.
 */
#include "import/ui/frm_import_kind.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace delvaris {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString text(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

frmImportKind::frmImportKind(const QString& fileName, const std::vector<ImportKind>& candidates, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmImportKind"));
  setWindowTitle(QStringLiteral("Import"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("The file %1 fits more than one kind. Which kind is it?").arg(fileName), this);
  label->setObjectName(QStringLiteral("lblQuestion"));
  label->setWordWrap(true);
  layout->addWidget(label);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstKinds"));
  // Kinds that do not fit are listed too, so the user can overrule the candidates.
  for (const ImportKind kind : kImportMenuOrder) {
    const bool candidate = std::find(candidates.begin(), candidates.end(), kind) != candidates.end();
    auto* item = new QListWidgetItem(text(InfoOf(kind).caption) + (candidate ? QStringLiteral("  (fits)") : QString()));
    // Keeping the value in the item makes chosen() independent of the row order and of the
    // "(fits)" suffix.
    item->setData(Qt::UserRole, static_cast<int>(kind));
    if (candidate) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
    list_->addItem(item);
    // The empty test must come first, as front() on an empty vector is undefined. The item has to
    // be in the list before it can become current.
    if (!candidates.empty() && kind == candidates.front()) list_->setCurrentItem(item);
  }
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  layout->addWidget(buttons);
}

// Reports the current row whether the dialog was accepted or not, so the caller must check the
// result of exec() first.
std::optional<ImportKind> frmImportKind::chosen() const {
  const QListWidgetItem* item = list_->currentItem();
  if (item == nullptr) return std::nullopt;
  return static_cast<ImportKind>(item->data(Qt::UserRole).toInt());
}

}  // namespace delvaris
