#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "plots/ui/number_box.h"
#include "plots/ui/picture_view.h"
#include "plots/ui/screen_picture.h"

class QLineEdit;

namespace delvaris {

// Small pieces shared by the plot option dialogs.

QString qtext(std::string_view text);
// A map's remark bytes as shown (UTF-8 when valid, else Latin-1), and back: a text the
// user left as shown keeps its original bytes, an edited one is stored as Latin-1 when it
// fits (TypedTextBytes).
QString remarkText(std::string_view bytes);
std::string remarkBytes(const QString& shown, const std::string& original);
std::string stdText(const QString& text);
// A number as the option boxes show it: the locale form without trailing zeros.
QString numberText(float v, const NumberLocale& locale);
// The box's number; 0 when it holds none (an empty angle or sigma box counts as 0).
float numberOf(const QLineEdit& box, const NumberLocale& locale);
// A whole number of degrees or a scale, rounded half to even; 0 when empty.
int16_t wholeOf(const QLineEdit& box, const NumberLocale& locale);

// Resolution, scale, interval and sigma boxes: only plain number texts may be typed.
NumberBox* plainNumberBox(QWidget* parent, const QString& name, const NumberLocale& locale);

// Which limits an angle box applies once its typing is accepted.
enum class AngleLimit {
  Grid,  // grid rotation and inclination: 0..90, clamped to the nearer end
  Full,  // wafer rotation and the 1D angle: 0..359, anything else becomes 0
};
// An angle box: empty or a whole number in (-1, 361) may be typed, then AngleLimit
// applies. Connect to accepted() after this to read the limited text.
NumberBox* angleBox(QWidget* parent, const QString& name, AngleLimit limit, const NumberLocale& locale);

struct FieldCheck {
  const QLineEdit* box;
  double min;
  double max;
  std::string_view label;
};
// Checks every box at OK and, when any fails, shows one system-modal message listing
// them all. True when all pass.
bool CheckFields(std::initializer_list<FieldCheck> checks, const NumberLocale& locale, Prompter& prompter,
                 std::string_view title = "Input Error");

// A small picture that keeps its drawing surface: each draw() starts on a clear picture.
class PreviewPicture : public PictureView {
 public:
  PreviewPicture(QWidget* parent, const QString& name, QSize size);
  ~PreviewPicture() override;
  void draw(const std::function<void(PlotSurface&)>& paint);
  const ScreenPicture& picture() const { return *picture_; }

 private:
  std::unique_ptr<ScreenPicture> picture_;
};

// The wafer outline with its flat or notch at rotation phi, seen from straight above.
void DrawWaferSketch(PlotSurface& picture, const wafer& w, float phi);

}  // namespace delvaris
