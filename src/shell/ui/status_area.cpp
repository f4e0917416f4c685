#include "shell/ui/status_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <algorithm>
#include <cstdlib>

namespace delvaris {

namespace {

// Two interlocked rings: the remote link is open.
QPixmap linkIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 128), 2));
  p.drawRoundedRect(QRectF(1.5, 4.5, 8, 7), 3, 3);
  p.setPen(QPen(QColor(0, 128, 0), 2));
  p.drawRoundedRect(QRectF(6.5, 4.5, 8, 7), 3, 3);
  return pixmap;
}

}  // namespace

StatusArea::StatusArea(QWidget* parent)
    : QWidget(parent),
      lblFile_(new QLabel(this)),
      picpro_(new QWidget(this)),
      lblpro_(new QLabel(picpro_)),
      probar_(new QProgressBar(picpro_)),
      imgDDE_(new QLabel(this)) {
  lblFile_->setObjectName("lblFile");
  // A long path must not push the progress area and the icon out of the bar.
  lblFile_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  picpro_->setObjectName("picpro");
  lblpro_->setObjectName("lblpro");
  probar_->setObjectName("probar");
  probar_->setFixedWidth(160);
  imgDDE_->setObjectName("imgDDE");
  imgDDE_->setPixmap(linkIcon());
  imgDDE_->setToolTip("Remote-control link open");

  auto* progress = new QHBoxLayout(picpro_);
  progress->setContentsMargins(0, 0, 0, 0);
  progress->addWidget(lblpro_);
  progress->addWidget(probar_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->addWidget(lblFile_, 1);
  layout->addWidget(picpro_);
  layout->addWidget(imgDDE_);

  picpro_->hide();
  imgDDE_->hide();
}

void StatusArea::setFileLabel(const QString& text) {
  lblFile_->setText(text);
  lblFile_->setToolTip(text);
}

void StatusArea::setLinkVisible(bool visible) { imgDDE_->setVisible(visible); }

void StatusArea::begin(const std::string& label, int minimum, int maximum) {
  lblpro_->setText(QString::fromLatin1(label));
  probar_->setRange(minimum, std::max(minimum, maximum));
  probar_->setValue(minimum);
  picpro_->show();
  repaintNow();
}

void StatusArea::setLabel(const std::string& label) {
  lblpro_->setText(QString::fromLatin1(label));
  repaintNow();
}

void StatusArea::setValue(int value) {
  // Qt drops values outside the range; the bar should still end full or empty.
  const int shown = std::clamp(value, probar_->minimum(), probar_->maximum());
  // The bar moves in steps of about a percent: repainting for each of 32767 sites would
  // cost more than the work it reports.
  const int step = std::max(1, (probar_->maximum() - probar_->minimum()) / 100);
  if (shown != probar_->maximum() && std::abs(shown - probar_->value()) < step) return;
  probar_->setValue(shown);
  repaintNow();
}

void StatusArea::end() {
  picpro_->hide();
  lblpro_->clear();
  probar_->reset();
  repaintNow();
}

void StatusArea::repaintNow() {
  if (QLayout* own = layout()) own->activate();
  if (QLayout* around = parentWidget() ? parentWidget()->layout() : nullptr) around->activate();
  repaint();
}

}  // namespace delvaris
