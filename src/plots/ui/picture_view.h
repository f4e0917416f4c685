#pragma once

#include <QImage>
#include <QWidget>

namespace delvaris {

// Shows a picture's image: at its own size while it is current, stretched to the widget
// when it stands in for a picture of another size until the next drawing.
class PictureView : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr) : QWidget(parent) {}
  void setImage(const QImage* image) {
    image_ = image;
    update();
  }
  void setStretched(bool stretched) {
    stretched_ = stretched;
    update();
  }
  bool stretched() const { return stretched_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage* image_ = nullptr;
  bool stretched_ = false;
};

}  // namespace delvaris
