/*
 * Supplies toolbar icons by button number, either from the application's current style or drawn
 * here as a short text on a rounded tile. Icons are built anew on each call, and a QApplication
 * must exist by then.
 */
#include "shell/ui/toolbar_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace delvaris {

namespace {

// A small drawn glyph: the plot and edit buttons have no standard icon.
QIcon glyph(const QString& text, const QColor& colour) {
  QPixmap pixmap(24, 24);
  // A new pixmap has undefined content, so the corners outside the tile must be cleared first.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Outline, fill and text are shades of one colour: (120, 60, 120) gives an outline of about (80,
  // 40, 80) and text of about (60, 30, 60).
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour.lighter(170));
  // A one-pixel pen centred on half coordinates covers whole pixels, which keeps the straight
  // edges sharp under antialiasing.
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
  QFont font = p.font();
  // Three characters need the smaller font to fit: "Prn" gets 8 pixels, "Ed" gets 10.
  font.setPixelSize(text.size() > 2 ? 8 : 10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour.darker(200));
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, text);
  return QIcon(pixmap);
}

QIcon standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

}  // namespace

QIcon ToolbarIcon(int index) {
  switch (index) {
    case 1: return standard(QStyle::SP_FileIcon);
    case 3: return standard(QStyle::SP_DialogOpenButton);
    case 4: return standard(QStyle::SP_DialogSaveButton);
    case 5: return glyph(QStringLiteral("Prn"), QColor(90, 90, 90));
    case 7: return glyph(QStringLiteral("Cpy"), QColor(90, 90, 140));
    case 9: return glyph(QStringLiteral("A|B"), QColor(140, 90, 40));
    case 10: return glyph(QStringLiteral("SPC"), QColor(40, 120, 40));
    case 12: return glyph(QStringLiteral("Ed"), QColor(120, 60, 120));
    case 13: return glyph(QStringLiteral("Op"), QColor(120, 60, 120));
    case 15: return glyph(QStringLiteral("1D"), QColor(160, 30, 30));
    case 16: return glyph(QStringLiteral("Con"), QColor(30, 110, 30));
    case 17: return glyph(QStringLiteral("2D"), QColor(30, 60, 160));
    case 18: return glyph(QStringLiteral("3D"), QColor(30, 60, 160));
    // The escaped bytes form one non-ASCII character, hence fromUtf8; the label counts as three
    // characters and gets the small font.
    case 20: return glyph(QString::fromUtf8("2D\xCF\x83"), QColor(0, 110, 110));
    case 21: return glyph(QString::fromUtf8("3D\xCF\x83"), QColor(0, 110, 110));
    case 23: return glyph(QStringLiteral("His"), QColor(30, 110, 30));
    // Numbers without a case, such as 2 or 6, get a null icon.
    default: return {};
  }
}

}  // namespace delvaris
