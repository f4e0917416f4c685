/*
 * Serves the SPC rows to a Qt view as a read-only table of text cells. The model keeps a reference
 * to the caller's vector and no copy, so the vector must outlive it, and after a change to the
 * rows refresh() makes the attached views read again.
 */
#include "spc/ui/trend_list_model.h"

#include "model/text_encoding.h"

namespace delvaris {

// A valid parent is a cell, and the cells of a flat table have no children.
int TrendListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TrendListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kSpcColumnCount; }

QVariant TrendListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) {
    const std::string& cell = rows_[static_cast<std::size_t>(index.row())].cells[static_cast<std::size_t>(index.column())];
    return QString::fromStdString(TextToUtf8(cell));
  }
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter | (index.column() == kColSortKey ? Qt::AlignRight : Qt::AlignLeft));
  return {};
}

QVariant TrendListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kSpcColumnCount) return {};
  return QString::fromLatin1(kSpcColumnHeaders[static_cast<std::size_t>(section)].data(),
                             static_cast<qsizetype>(kSpcColumnHeaders[static_cast<std::size_t>(section)].size()));
}

// A reset invalidates persistent indexes, so a view's selection does not survive it.
void TrendListModel::refresh() {
  beginResetModel();
  endResetModel();
}

}  // namespace delvaris
