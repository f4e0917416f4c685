/*
 * Answers an import's questions by building a fresh modal dialog for each, filling it, running it
 * and turning its result into a return value. Options and picked tiles do not travel in that
 * value: the dialog writes them to the shared state_ before it accepts, so true means that the
 * answer is there.
 */
#include "import/ui/qt_import_ui.h"

#include "import/ui/frm_err_imp.h"
#include "import/ui/frm_imp_opt.h"
#include "import/ui/frm_import_kind.h"
#include "model/file_names.h"

namespace delvaris {

bool QtImportUi::askImportOptions(const ImportOptionsRequest& request) {
  frmImpOpt dialog(defaults_, locale_, prompter_, &state_, parent_);
  dialog.SetRLoc(request.kind, 1, request.fixedWafDiam);
  return dialog.exec() == QDialog::Accepted;
}

bool QtImportUi::pick(const PickerTiles& tiles) {
  frmImpOpt dialog(defaults_, locale_, prompter_, &state_, parent_);
  dialog.SetTiles(tiles);
  return dialog.exec() == QDialog::Accepted;
}

void QtImportUi::showErrorListing(const ErrorListingRequest& request) {
  FrmErrImp dialog(parent_);
  dialog.SetFileandErrCode(request);
  dialog.exec();
}

std::optional<ImportKind> QtImportUi::chooseImportKind(const std::string& path,
                                                       const std::vector<ImportKind>& candidates) {
  frmImportKind dialog(QString::fromLocal8Bit(FileNamePart(path)), candidates, parent_);
  // chosen() would still name the highlighted row after Cancel, so the result is tested first.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

}  // namespace delvaris
