/*
 * Checks a tile widget made of a frame, a picture label and a caption label: its layout, painting,
 * properties, mouse events, stored form and creation by identifier. Helpers look the parts up by
 * object name and send mouse events straight to them, while signals are counted or listed through
 * lambdas. What a setter did is then read from the child widgets or from the pixels of a grabbed
 * image. Widgets are built in each test, so a QApplication must already exist when the tests run.
 */
#include "tile/control_factory.h"
#include "tile/vistile.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

using tessal::Vistile;

namespace {

// These lookups give null when no child has that name. The layout test asserts that all three
// exist; elsewhere the result is used directly.
QGroupBox* frameOf(Vistile& t) { return t.findChild<QGroupBox*>(QStringLiteral("File")); }
QLabel* plotOf(Vistile& t) { return t.findChild<QLabel*>(QStringLiteral("plot")); }
QLabel* captionOf(Vistile& t) { return t.findChild<QLabel*>(QStringLiteral("lblCaption")); }

void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  // Qt reports the buttons still down after the event, so a release no longer includes its own
  // button while a press does.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
  // sendEvent delivers before it returns, so a caller can check the counters on the next line.
  QCoreApplication::sendEvent(w, &e);
}

void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint c = w->rect().center();
  send(w, QEvent::MouseButtonPress, c, button);
  send(w, QEvent::MouseButtonRelease, c, button);
}

// The event order a real double-click delivers.
void doubleClick(QWidget* w) {
  // The second press of a double-click arrives as MouseButtonDblClick, not as another
  // MouseButtonPress, hence four events in all.
  click(w);
  const QPoint c = w->rect().center();
  send(w, QEvent::MouseButtonDblClick, c);
  send(w, QEvent::MouseButtonRelease, c);
}

struct Counts {
  int clicks = 0;
  int doubles = 0;
};

// The lambdas keep a reference to n, so it must be alive whenever the tile emits.
void count(Vistile& t, Counts& n) {
  QObject::connect(&t, &Vistile::Click, [&n] { ++n.clicks; });
  QObject::connect(&t, &Vistile::DblClick, [&n] { ++n.doubles; });
}

// The picture's area in the grabbed tile.
QImage grabPlot(Vistile& t) {
  // The whole tile is rendered and then cropped, so the background behind the label is included.
  // The label's position is mapped into the tile because its own coordinates are relative to its
  // parent. Widget coordinates serve as image pixels, which needs a device pixel ratio of 1.
  const QImage whole = t.grab().toImage();
  return whole.copy(QRect(plotOf(t)->mapTo(&t, QPoint(0, 0)), plotOf(t)->size()));
}

TEST(Vistile, NewTileHasFixedLayoutAndDefaultTexts) {
  Vistile t;
  EXPECT_EQ(t.size(), QSize(110, 135));
  ASSERT_NE(frameOf(t), nullptr);
  ASSERT_NE(plotOf(t), nullptr);
  ASSERT_NE(captionOf(t), nullptr);
  EXPECT_EQ(frameOf(t)->geometry(), QRect(8, 0, 95, 128));
  EXPECT_EQ(plotOf(t)->geometry(), QRect(11, 16, 74, 74));
  EXPECT_EQ(captionOf(t)->geometry(), QRect(8, 96, 81, 25));
  EXPECT_EQ(frameOf(t)->title(), "FileName");
  EXPECT_EQ(captionOf(t)->text(), "Caption");
  EXPECT_EQ(t.BorderStyle(), 1);
  EXPECT_EQ(plotOf(t)->frameShape(), QFrame::Box);
  EXPECT_FALSE(captionOf(t)->autoFillBackground());
  EXPECT_EQ(t.BackColor(), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(t.ForeColor(), QApplication::palette().color(QPalette::ButtonText));
  EXPECT_EQ(t.Font(), QApplication::font());
  EXPECT_TRUE(t.Enabled());
  EXPECT_EQ(t.MousePointer(), 0);
  EXPECT_TRUE(t.Delvaris().isNull());
}

TEST(Vistile, PictureAreaWithoutPictureIsEmptyInsideSingleLineBorder) {
  Vistile t;
  // An explicit colour makes the background known, so that the border can be told from it.
  t.SetBackColor(QColor(200, 220, 240));
  t.show();
  const QImage area = grabPlot(t);
  ASSERT_EQ(area.size(), QSize(74, 74));
  const QRgb back = QColor(200, 220, 240).rgb();
  // The border's colour is sampled from the corner instead of being fixed here; it only has to
  // differ from the background and be the same all round.
  const QRgb border = area.pixel(0, 0);
  EXPECT_NE(border, back);
  // In a 74 pixel square, indexes 0 and 73 are the border and 1 to 72 the inside, which shows that
  // the line is one pixel wide.
  for (int i = 0; i < 74; ++i) {
    EXPECT_EQ(area.pixel(i, 0), border) << i;
    EXPECT_EQ(area.pixel(i, 73), border) << i;
    EXPECT_EQ(area.pixel(0, i), border) << i;
    EXPECT_EQ(area.pixel(73, i), border) << i;
  }
  for (int y = 1; y < 73; ++y)
    for (int x = 1; x < 73; ++x) ASSERT_EQ(area.pixel(x, y), back) << x << "," << y;

  // Without a border the background reaches the outermost pixels, so both corners change from the
  // border's colour to it.
  t.SetBorderStyle(0);
  const QImage bare = grabPlot(t);
  EXPECT_EQ(bare.pixel(0, 0), back);
  EXPECT_EQ(bare.pixel(73, 73), back);
}

TEST(Vistile, PictureIsScaledIntoThePictureAreaAndCanBeCleared) {
  Vistile t;
  t.show();
  QImage small(10, 10, QImage::Format_RGB32);
  small.fill(Qt::red);
  t.SetDelvaris(small);
  QImage area = grabPlot(t);
  // A 10 by 10 picture drawn at its own size could not cover both (2, 2) and (71, 71), so red at
  // both points shows that it was enlarged.
  EXPECT_EQ(area.pixel(2, 2), QColor(Qt::red).rgb());
  EXPECT_EQ(area.pixel(71, 71), QColor(Qt::red).rgb());
  EXPECT_NE(area.pixel(0, 0), QColor(Qt::red).rgb());  // the border stays

  t.SetDelvaris(QImage());
  area = grabPlot(t);
  EXPECT_NE(area.pixel(37, 37), QColor(Qt::red).rgb());
}

TEST(Vistile, EveryPropertySetThroughQtPropertyIsReadBackAndMarkedChanged) {
  QPixmap icon(16, 16);
  icon.fill(Qt::blue);
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::green);
  QFont font(QStringLiteral("Serif"), 17);
  // Values differ from the defaults, such as BorderStyle 0 against 1 or MousePointer 2 against 0,
  // so a setter that did nothing would be noticed.
  const std::pair<const char*, QVariant> cases[] = {
      {"BackColor", QColor(0x80, 0x80, 0x80)}, {"ForeColor", QColor(Qt::darkRed)},
      {"Enabled", false},                      {"Font", font},
      {"BorderStyle", QVariant::fromValue(qint16{0})},
      {"FileName", QStringLiteral("lot7.map")}, {"Caption", QStringLiteral("Mean: 1.25")},
      {"MousePointer", QVariant::fromValue(qint16{2})},
  };
  for (const auto& [name, value] : cases) {
    // A new tile for each case keeps the list of changed names down to the one property being set.
    Vistile t;
    QStringList marked;
    QObject::connect(&t, &Vistile::changed, [&marked](const QString& p) { marked << p; });
    ASSERT_TRUE(t.setProperty(name, value)) << name;
    EXPECT_EQ(t.property(name), value) << name;
    EXPECT_EQ(marked, QStringList{QString::fromLatin1(name)}) << name;
  }
  // The two images are set on one tile, which also shows that the change signals come in the order
  // of the calls.
  Vistile t;
  QStringList marked;
  QObject::connect(&t, &Vistile::changed, [&marked](const QString& p) { marked << p; });
  t.setProperty("MouseIcon", icon);
  t.setProperty("Delvaris", picture);
  EXPECT_EQ(t.MouseIcon().toImage(), icon.toImage());
  EXPECT_EQ(t.Delvaris(), picture);
  EXPECT_EQ(marked, (QStringList{"MouseIcon", "Delvaris"}));
  // setProperty returns false when there is no declared setter to call, so the handle can be read
  // but not assigned.
  EXPECT_FALSE(t.setProperty("hWnd", QVariant::fromValue(WId{1})));
}

TEST(Vistile, PropertiesLandInTheirParts) {
  QWidget host;  // a top-level widget keeps its cursor flag; a child tile does not
  Vistile t(&host);
  t.SetForeColor(Qt::darkRed);
  t.SetBackColor(QColor(0x80, 0x80, 0x80));
  QFont font(QStringLiteral("Serif"), 17);
  t.SetFont(font);
  t.SetFileName(QStringLiteral("lot7.map"));
  t.SetCaption(QStringLiteral("10:15"));

  EXPECT_EQ(frameOf(t)->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
  // The caption keeps its own text colour while the frame's colour changes under it.
  EXPECT_EQ(captionOf(t)->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
  EXPECT_EQ(captionOf(t)->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(captionOf(t)->font(), font);
  EXPECT_EQ(frameOf(t)->title(), "lot7.map");
  EXPECT_EQ(captionOf(t)->text(), "10:15");

  // Only the tile is disabled; the caption follows because Qt passes the disabled state on to
  // child widgets.
  t.SetEnabled(false);
  EXPECT_FALSE(t.isEnabled());
  EXPECT_FALSE(captionOf(t)->isEnabled());

  t.SetMousePointer(2);
  EXPECT_EQ(t.cursor().shape(), Qt::CrossCursor);
  QPixmap icon(16, 16);
  icon.fill(Qt::blue);
  // The icon is stored while pointer 2 is still in force, and the bitmap cursor is expected once
  // the custom pointer is selected.
  t.SetMouseIcon(icon);
  t.SetMousePointer(Vistile::kCustomPointer);
  EXPECT_EQ(t.cursor().shape(), Qt::BitmapCursor);
  t.SetMousePointer(0);
  // A cleared flag means that the tile has no cursor of its own and shows its parent's again.
  EXPECT_FALSE(t.testAttribute(Qt::WA_SetCursor));
}

// The caption line is narrow: a file time must not lose its minutes at the edge.
TEST(Vistile, CaptionIsShownWholeInTheLabel) {
  const struct {
    const char* caption;
    bool whole;  // fits with a smaller face; otherwise elided in the middle
  } cases[] = {
      {"Caption", true},
      {"01-Mar-26 08:30", true},
      {"12.03.2024 10:15", true},
      {"Record No. 1 of a very long header line 9", false},
  };
  for (const auto& c : cases) {
    Vistile t;
    const QString caption = QString::fromLatin1(c.caption);
    t.SetCaption(caption);
    QLabel* label = captionOf(t);
    // The property returns the full text even when the label shows a shortened one.
    EXPECT_EQ(t.Caption(), caption);
    // Measured with the label's current font, since the label may have been given a smaller face
    // than the tile's.
    const QFontMetrics fm(label->font(), label);
    EXPECT_LE(fm.horizontalAdvance(label->text()), label->contentsRect().width()) << c.caption;
    // Six points is the smallest face allowed; a caption too wide even then is shortened instead.
    EXPECT_GE(label->font().pointSizeF(), 6.0) << c.caption;
    if (c.whole) {
      EXPECT_EQ(label->text(), caption);
      EXPECT_EQ(label->toolTip(), "");
    } else {
      // U+2026 is the ellipsis character. Finding it together with the original beginning and end
      // proves that the cut is in the middle.
      EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
      EXPECT_TRUE(label->text().startsWith(QStringLiteral("Rec"))) << label->text().toStdString();
      EXPECT_TRUE(label->text().endsWith(QStringLiteral("e 9"))) << label->text().toStdString();
      // The tooltip is the place where a shortened caption can still be read in full; a caption
      // shown whole has none.
      EXPECT_EQ(label->toolTip(), caption);
    }
  }
  // A short caption keeps the tile's own face.
  Vistile t;
  // The longer caption goes first because it may shrink the label's font; the short one must then
  // return to the tile's font and not stay at the reduced size.
  t.SetCaption(QStringLiteral("01-Mar-26 08:30"));
  t.SetCaption(QStringLiteral("Mean"));
  EXPECT_EQ(captionOf(t)->font(), t.Font());
}

TEST(Vistile, ClickAndDoubleClickOnEveryPartRaiseOneEventEach) {
  // The empty name stands for the tile itself, the others for its child widgets, which would
  // otherwise receive the mouse events in its place.
  const char* parts[] = {"", "File", "plot", "lblCaption"};
  for (const char* part : parts) {
    Vistile t;
    t.show();
    QWidget* target = *part ? t.findChild<QWidget*>(QString::fromLatin1(part)) : &t;
    ASSERT_NE(target, nullptr) << part;
    Counts n;
    count(t, n);
    click(target);
    EXPECT_EQ(n.clicks, 1) << part;
    EXPECT_EQ(n.doubles, 0) << part;
    // Assigning zeros keeps the same object, so the connected lambdas go on counting into it.
    n = {};
    doubleClick(target);
    EXPECT_EQ(n.clicks, 1) << part;  // the first press and release is a click
    EXPECT_EQ(n.doubles, 1) << part;
    n = {};
    click(target);
    EXPECT_EQ(n.clicks, 1) << part;  // a double-click leaves no state behind
  }
}

// One pair of counters covers all the cases, so a single stray event from any of them fails the
// test.
TEST(Vistile, ClicksThatDoNotCountRaiseNothing) {
  Vistile t;
  t.show();
  Counts n;
  count(t, n);
  click(captionOf(t), Qt::RightButton);
  send(plotOf(t), QEvent::MouseButtonPress, QPoint(5, 5));
  send(plotOf(t), QEvent::MouseButtonRelease, QPoint(500, 5));  // dragged off and let go
  // Disabling comes last: on a disabled tile the right click and the drag would raise nothing for
  // that reason alone.
  t.SetEnabled(false);
  click(plotOf(t));
  doubleClick(captionOf(t));
  EXPECT_EQ(n.clicks, 0);
  EXPECT_EQ(n.doubles, 0);
}

TEST(Vistile, StorageWritesOnlyChangedPropertiesAndRoundTrips) {
  Vistile fresh;
  // An untouched tile has only default values, so there is nothing to store.
  EXPECT_TRUE(fresh.WriteProperties().isEmpty());

  Vistile source;
  QPixmap icon(8, 8);
  icon.fill(Qt::blue);
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::green);
  source.SetBackColor(QColor(0x80, 0x80, 0x80));
  source.SetForeColor(Qt::darkRed);
  source.SetEnabled(false);
  source.SetFont(QFont(QStringLiteral("Serif"), 17));
  source.SetBorderStyle(0);
  source.SetFileName(QStringLiteral("a.map"));
  source.SetCaption(QStringLiteral("b"));
  source.SetMousePointer(Vistile::kCustomPointer);
  source.SetMouseIcon(icon);
  source.SetDelvaris(picture);
  const QVariantMap bag = source.WriteProperties();
  // QVariantMap keeps its keys sorted, so the names are in alphabetical order and not in the order
  // of the setters above.
  EXPECT_EQ(bag.keys(), (QStringList{"BackColor", "BorderStyle", "Caption", "Delvaris", "Enabled",
                                     "FileName", "Font", "ForeColor", "MouseIcon",
                                     "MousePointer"}));

  QWidget host;
  Vistile loaded(&host);
  loaded.ReadProperties(bag);
  QVariantMap again = loaded.WriteProperties();
  // Pixmaps do not compare as values; compare their images.
  EXPECT_EQ(again.take(QStringLiteral("MouseIcon")).value<QPixmap>().toImage(), icon.toImage());
  QVariantMap expected = bag;
  expected.remove(QStringLiteral("MouseIcon"));
  EXPECT_EQ(again, expected);
  // The stored form could match while the widgets were never updated, so the parts are checked as
  // well.
  EXPECT_EQ(frameOf(loaded)->title(), "a.map");
  EXPECT_EQ(captionOf(loaded)->text(), "b");
  EXPECT_EQ(plotOf(loaded)->frameShape(), QFrame::NoFrame);
  EXPECT_FALSE(loaded.isEnabled());
  EXPECT_EQ(loaded.cursor().shape(), Qt::BitmapCursor);

  // A bag with only some names gives the rest their defaults, also over earlier values.
  loaded.ReadProperties({{QStringLiteral("Caption"), QStringLiteral("only")}});
  // Nine of the ten properties loaded before must have gone back to their defaults, since only the
  // caption is written out again.
  EXPECT_EQ(loaded.WriteProperties(),
            (QVariantMap{{QStringLiteral("Caption"), QStringLiteral("only")}}));
  EXPECT_EQ(frameOf(loaded)->title(), "FileName");
  EXPECT_EQ(plotOf(loaded)->frameShape(), QFrame::Box);
  EXPECT_TRUE(loaded.isEnabled());
  EXPECT_FALSE(loaded.testAttribute(Qt::WA_SetCursor));
  EXPECT_TRUE(plotOf(loaded)->pixmap().isNull());
}

TEST(Vistile, FactoryMakesTilesByIdentifierOnly) {
  QWidget host;
  std::unique_ptr<QWidget> none(tessal::CreateControl(QStringLiteral("Tessal.Other"), &host));
  EXPECT_EQ(none, nullptr);
  // Identifiers are case-sensitive: the same name in lower case makes nothing.
  EXPECT_EQ(tessal::CreateControl(QStringLiteral("tessal.vistile"), &host), nullptr);
  // The new tile is a child of the host and is deleted with it, so the raw pointer must not be
  // deleted here.
  QWidget* made = tessal::CreateControl(QStringLiteral("Tessal.Vistile"), &host);
  ASSERT_NE(qobject_cast<Vistile*>(made), nullptr);
  EXPECT_EQ(made->parent(), &host);
}

TEST(Vistile, WindowHandleIsTheNativeWindow) {
  QWidget host;
  Vistile t(&host);
  // Asking for winId() makes Qt create a native window if the widget has none, so even this child
  // that was never shown has a handle.
  EXPECT_NE(t.hWnd(), WId{0});
  EXPECT_EQ(t.hWnd(), t.winId());
}

}  // namespace
