#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "import/import_kinds.h"

class QListWidget;

namespace delvaris {

// "Which kind of file is it?": the import kinds as the Import menu lists them, the
// likeliest of the candidates chosen, the other candidates marked.
class frmImportKind final : public QDialog {
  Q_OBJECT

 public:
  frmImportKind(const QString& fileName, const std::vector<ImportKind>& candidates, QWidget* parent = nullptr);

  // The kind chosen on OK.
  std::optional<ImportKind> chosen() const;

 private:
  QListWidget* list_;
};

}  // namespace delvaris
