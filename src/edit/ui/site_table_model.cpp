/*
 * Presents the editor's rows to a table view without keeping a copy: data() and headerData() ask
 * the editor for each text. The model cannot notice changes itself, so whoever alters the rows
 * must call reload() or rowsChanged() afterwards.
 */
#include "edit/ui/site_table_model.h"

#include "plots/ui/option_fields.h"

namespace delvaris {

int SiteTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(editor_.rows().size());
}

int SiteTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant SiteTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // The model counts columns from 0, the editor from kColumnX.
  if (role == Qt::DisplayRole)
    return qtext(editor_.cellText(static_cast<std::size_t>(index.row()), index.column() + kColumnX));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

QVariant SiteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    static const char* const captions[] = {"X", "Y", "Value"};
    return section >= 0 && section < 3 ? QString::fromLatin1(captions[section]) : QVariant();
  }
  if (section < 0 || section >= rowCount()) return {};
  return qtext(editor_.numberText(static_cast<std::size_t>(section)));
}

void SiteTableModel::reload() {
  beginResetModel();
  endResetModel();
}

void SiteTableModel::rowsChanged(int first, int last) {
  if (first > last || rowCount() == 0) return;
  // dataChanged covers the cells only; the row numbers in the vertical header need their own
  // signal.
  emit dataChanged(index(first, 0), index(last, 2));
  emit headerDataChanged(Qt::Vertical, first, last);
}

}  // namespace delvaris
