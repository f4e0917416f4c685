#pragma once

#include <QLabel>

class QListWidget;

namespace delvaris {

// Pieces that keep a dialog's layout steady while its contents change, so that nothing
// moves under the mouse.

// Sized to show every entry whole, without scroll bars; the size never changes after.
void FitListToEntries(QListWidget* list);
// The widget keeps its space while hidden.
void KeepPlaceWhenHidden(QWidget* widget);

// The name under a small map picture: a history of operations or a result name that can
// grow long without a blank. It wraps at any character over a fixed number of lines and
// ends with "…" when even those are too few; the whole text is its hint. Its size never
// follows the text, so the lists beside it stay where the user aims.
class CaptionLabel final : public QLabel {
  Q_OBJECT
 public:
  CaptionLabel(QWidget* parent, const QString& name, int width, int lines);

  // The text and the hint together.
  void setCaption(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int lines_;
};

}  // namespace delvaris
