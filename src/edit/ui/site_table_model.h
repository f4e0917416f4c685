#pragma once

#include <QAbstractTableModel>

#include "edit/site_editor.h"

namespace delvaris {

// The site table as a model over the editor's rows: columns X, Y and Value, the running
// number (or "D") in the vertical header. Texts are made only for the rows in view.
class SiteTableModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit SiteTableModel(const SiteEditor& editor, QObject* parent = nullptr)
      : QAbstractTableModel(parent), editor_(editor) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The editor's rows changed in number: the view starts over.
  void reload();
  // Cell texts or numbers of rows first … last changed.
  void rowsChanged(int first, int last);

 private:
  const SiteEditor& editor_;
};

}  // namespace delvaris
