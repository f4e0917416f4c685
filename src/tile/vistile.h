/*
 * Declares a widget whose look and state are Qt properties, so a host can set them by name as well
 * as by call. A setter takes effect at once and announces itself through changed(), while
 * ReadProperties() and WriteProperties() move the stored values from and to a map keyed by the
 * same names. Clicks on the tile and on its children come out as one pair of signals.
 */
#pragma once

#include "tile/tessal_export.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QLabel;

namespace tessal {

// A fixed-size tile: a titled frame holding one map picture and one caption line.
// The host draws the picture; the tile only shows it and reports clicks.
class TESSAL_EXPORT Vistile : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
  Q_PROPERTY(QColor ForeColor READ ForeColor WRITE SetForeColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(QFont Font READ Font WRITE SetFont)
  Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(qint16 MousePointer READ MousePointer WRITE SetMousePointer)
  Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE SetMouseIcon)
  Q_PROPERTY(QImage Delvaris READ Delvaris WRITE SetDelvaris)
  Q_PROPERTY(WId hWnd READ hWnd)

 public:
  // MousePointer value that shows MouseIcon.
  static constexpr qint16 kCustomPointer = 99;

  explicit Vistile(QWidget* parent = nullptr);

  QColor BackColor() const { return backColor_; }
  void SetBackColor(const QColor& color);
  QColor ForeColor() const { return foreColor_; }
  void SetForeColor(const QColor& color);
  // Asks the widget itself, so it is also false while a parent is disabled.
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled);
  QFont Font() const { return font_; }
  void SetFont(const QFont& font);
  qint16 BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(qint16 style);
  QString FileName() const { return fileName_; }
  void SetFileName(const QString& text);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& text);
  qint16 MousePointer() const { return mousePointer_; }
  void SetMousePointer(qint16 pointer);
  QPixmap MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(const QPixmap& icon);
  QImage Delvaris() const { return picture_; }
  void SetDelvaris(const QImage& picture);
  // winId() creates the native window if there is none yet.
  WId hWnd() const { return winId(); }

  void Refresh();

  // Form storage: missing names take their defaults; defaults are not written.
  void ReadProperties(const QVariantMap& bag);
  QVariantMap WriteProperties() const;

 signals:
  // Carries the name from the property list, such as "BackColor". Setters emit it even when the
  // value stays the same.
  void changed(const QString& property);
  // Only the left button counts, released inside the part it was pressed on.
  void Click();
  void DblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void applyBackColor();
  void applyForeColor();
  void applyBorderStyle();
  void applyCursor();
  void applyTexts();
  void applyCaption();
  void applyPicture();
  bool handleMouse(QWidget* target, QEvent* event);

  // Must stay declared before the labels, as the constructor passes it to them as their parent.
  QGroupBox* frame_;
  QLabel* plot_;
  QLabel* captionLabel_;

  QColor backColor_;
  QColor foreColor_;
  QFont font_;
  qint16 borderStyle_ = 1;
  QString fileName_ = QStringLiteral("FileName");
  // The full text; the label may show a shortened one.
  QString caption_ = QStringLiteral("Caption");
  qint16 mousePointer_ = 0;
  QPixmap mouseIcon_;
  QImage picture_;
  // The release that ends a double-click is not a second click.
  bool swallowRelease_ = false;
};

}  // namespace tessal
