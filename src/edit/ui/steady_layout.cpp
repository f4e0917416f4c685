/*
 * Helpers that keep a dialog's layout from shifting: a list sized to its entries, a hidden widget
 * that keeps its space, and a label whose size stays fixed whatever its caption.
 */
#include "edit/ui/steady_layout.h"

#include <QListWidget>
#include <QPainter>
#include <QTextLayout>

namespace delvaris {

// Call this after filling the list. The first row's height stands for all: ten entries of 16
// pixels and a frame width of 1 give a height of 162.
void FitListToEntries(QListWidget* list) {
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int frame = 2 * list->frameWidth();
  // A little room after the longest entry, as the list's own margins take some.
  list->setFixedSize(list->sizeHintForColumn(0) + frame + 8, list->sizeHintForRow(0) * list->count() + frame);
}

void KeepPlaceWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

CaptionLabel::CaptionLabel(QWidget* parent, const QString& name, int width, int lines)
    : QLabel(parent), lines_(lines) {
  setObjectName(name);
  setFixedSize(width, lines * fontMetrics().lineSpacing() + 2 * frameWidth());
}

void CaptionLabel::setCaption(const QString& text) {
  setText(text);
  setToolTip(text);
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect();
  const QFontMetrics metrics = fontMetrics();
  QTextLayout layout(text(), font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int y = area.top();
  for (int i = 0; i < lines_; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(area.width());
    QString shown = text().mid(line.textStart(), line.textLength());
    // The last line is elided from all the text still left, not from its own wrapped part, which
    // already fits the width and would hide that more follows. The full caption stays readable in
    // the tool tip.
    if (i == lines_ - 1) shown = metrics.elidedText(text().mid(line.textStart()), Qt::ElideRight, area.width());
    painter.drawText(QRect(area.left(), y, area.width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                     shown);
    y += metrics.lineSpacing();
  }
  layout.endLayout();
}

}  // namespace delvaris
