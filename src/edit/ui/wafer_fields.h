#pragma once

#include <QString>
#include <string>

#include "model/number_locale.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace delvaris {

class NumberBox;
class PreviewPicture;

// Fields that the site editor and "General Wafer Data" share.

// A diameter box: three characters; typing that is no plain number puts fallback back.
NumberBox* DiameterBox(QWidget* parent, const QString& name, const NumberLocale& locale, const QString& fallback);

// The small flat/notch sketch beside "Wafer Style:"; its frame says "Notch" or "Flat".
class StyleSketch {
 public:
  explicit StyleSketch(QWidget* parent);
  QGroupBox* frame() const { return FNLabel_; }
  void show(float flatRatio);

 private:
  QGroupBox* FNLabel_ = nullptr;
  PreviewPicture* FNPic_ = nullptr;
};

// The limits tab: "Automatic" / "User Defined" and the boxes "Minimum :" and
// "Maximum :" (seven characters; refused typing clears them), enabled for "User Defined".
struct LimitFields {
  QWidget* page = nullptr;
  QRadioButton* optAuto = nullptr;
  QRadioButton* optUser = nullptr;
  NumberBox* txtMin = nullptr;
  NumberBox* txtMax = nullptr;
  QLabel* lblMin = nullptr;
  QLabel* lblMax = nullptr;

  static LimitFields build(const NumberLocale& locale);
  void enable(bool user);
  // Chooses the option and fills the boxes.
  void show(bool user, const std::string& minimum, const std::string& maximum);
};

}  // namespace delvaris
