#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "spc/file_set.h"

namespace delvaris {

// The summary list ("fgrid") over the SPC set's rows, in their current order. The last
// two columns (index and sort key) exist for the view to hide.
class TrendListModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TrendListModel(const std::vector<SpcRow>& rows, QObject* parent = nullptr)
      : QAbstractTableModel(parent), rows_(rows) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The rows changed order or content.
  void refresh();

 private:
  const std::vector<SpcRow>& rows_;
};

}  // namespace delvaris
