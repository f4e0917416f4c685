/*
 * Builds the modal option dialogs of the plot windows, copies a window's settings into their
 * fields and writes them back on OK. A derived constructor adds its rows to the frame the base
 * class made; show_frmopt then binds the window and fills the fields, and must run before exec. OK
 * goes through accept, which calls fieldsValid, then store, then closes the dialog. The FPlot2
 * dialogs share one store, which calls the storeInto of the kind. A field that only some kinds
 * have stays a null pointer in the others, so code that uses it has to ask first.
 */
#include "plots/ui/plot_option_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "model/rounding.h"
#include "plots/grid_preview.h"
#include "plots/ui/fplot2.h"
#include "plots/ui/frm_histo.h"
#include "shell/shell_model.h"

namespace delvaris {

namespace {

constexpr QSize kSketch(68, 68);  // the wafer sketch: centre (34, 34), radius 30
constexpr QSize kGridPreview(100, 100);

}  // namespace

// --- PlotOptionDialog -------------------------------------------------------------------

PlotOptionDialog::PlotOptionDialog(Prompter& prompter, const NumberLocale& locale, QWidget* parent,
                                   const QString& frameTitle)
    : QDialog(parent), locale_(locale), prompter_(prompter) {
  setWindowTitle(QStringLiteral("Define Plot Options"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no close box
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  frame_ = new QGroupBox(frameTitle, this);
  frame_->setObjectName(QStringLiteral("Frame1"));
  form_ = new QFormLayout(frame_);
  layout->addWidget(frame_);
  white_ = new QCheckBox(frame_);
  white_->setObjectName(QStringLiteral("chkWhite"));
  // This row has to exist before derived constructors add theirs, because addRow inserts at
  // rowCount() - 1: with only this row there, the first field goes to row 0 and pushes it to row
  // 1.
  form_->addRow(QStringLiteral("White Background:"), white_);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  // accept is virtual, so the button reaches PlotOptionDialog::accept with its checks even though
  // the base slot is named. Cancel goes straight to QDialog::reject and stores nothing.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

PlotOptionDialog::~PlotOptionDialog() = default;

void PlotOptionDialog::addRow(const QString& caption, QWidget* field) {
  // The background switch stays the frame's last row.
  form_->insertRow(form_->rowCount() - 1, caption, field);
}

// Hides the caption along with the field. The box still exists and keeps its text, so it can be
// filled, checked and stored like a visible one.
void PlotOptionDialog::hideRow(QWidget* field) { form_->setRowVisible(field, false); }

NumberBox* PlotOptionDialog::addNumber(const QString& caption, const QString& name) {
  NumberBox* box = plainNumberBox(frame_, name, locale_);
  addRow(caption, box);
  return box;
}

NumberBox* PlotOptionDialog::addAngle(const QString& caption, const QString& name, AngleLimit limit) {
  NumberBox* box = angleBox(frame_, name, limit, locale_);
  addRow(caption, box);
  return box;
}

// The button ids are the positions in options, and choose and chosen work with those ids. The
// group belongs to the row widget and is reached later through the first button, so one pointer
// per choice is enough to keep. options must hold at least one entry, or there is no button 0 to
// return.
QRadioButton* PlotOptionDialog::addChoice(const QString& caption, const QStringList& options, const QString& name) {
  auto* row = new QWidget(frame_);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(row);
  for (int k = 0; k < options.size(); ++k) {
    auto* option = new QRadioButton(options[k], row);
    option->setObjectName(name + QString::number(k));
    group->addButton(option, k);
    layout->addWidget(option);
  }
  addRow(caption, row);
  return qobject_cast<QRadioButton*>(group->button(0));
}

// option must be a position from addChoice; the group has no button for any other id.
void PlotOptionDialog::choose(QRadioButton* first, int option) { first->group()->button(option)->setChecked(true); }
int PlotOptionDialog::chosen(const QRadioButton* first) { return first->group()->checkedId(); }

void PlotOptionDialog::setNumber(NumberBox* box, float value) { box->setValueText(numberText(value, locale_)); }

void PlotOptionDialog::setAngle(NumberBox* box, int value) {
  box->setValueText(QString::number(value));
  // Taken from the box after the text is set, so the fallback is this angle and not the previous
  // one.
  box->setFallback(box->text());
}

void PlotOptionDialog::setWhiteTicked(bool white) { white_->setChecked(white); }
bool PlotOptionDialog::whiteTicked() const { return white_->isChecked(); }
float PlotOptionDialog::number(const NumberBox* box) const { return numberOf(*box, locale_); }
int16_t PlotOptionDialog::whole(const NumberBox* box) const { return wholeOf(*box, locale_); }

bool PlotOptionDialog::check(std::initializer_list<FieldCheck> checks, std::string_view title) {
  return CheckFields(checks, locale_, prompter_, title);
}

void PlotOptionDialog::accept() {
  // A failed check leaves the dialog open with the typed values, and the window's settings stay as
  // they were.
  if (!fieldsValid()) return;
  store();
  QDialog::accept();
}

// --- FPlot2OptionDialog -----------------------------------------------------------------

void FPlot2OptionDialog::show_frmopt(FPlot2& window, const wafer& map) {
  window_ = &window;
  // A test diameter of 200 gives 200 / 4 + 1 = 51; 150 gives 38.5, a half that goes to the even
  // 38. fieldsValid uses this as the upper limit of the resolutions, so it must be set before OK
  // can be pressed.
  maxResolution_ = roundHalfEven(map.test_diam / 4.0 + 1);
  fill(window, map);
  setWhiteTicked(window.whiteBackground);
}

void FPlot2OptionDialog::store() {
  if (window_ == nullptr) return;
  // The new values have to be in the window before redraw_plot, which is called last. Hiding first
  // takes the dialog off the screen while the plot is redrawn. The redraw is requested even when
  // no value changed.
  storeInto(*window_);
  window_->setWhiteBackground(whiteTicked());
  hide();
  window_->redraw_plot();
}

// --- 2D and 2D sigma ----------------------------------------------------------------------

Plane2DOptionDialog::Plane2DOptionDialog(Prompter& prompter, const NumberLocale& locale, QWidget* parent, bool sigma)
    : FPlot2OptionDialog(prompter, locale, parent, sigma ? QStringLiteral("2D Sigma Plot") : QStringLiteral("2D Plot")),
      sigma_(sigma) {
  resx_ = addNumber(QStringLiteral("Resolution : "), QStringLiteral("tresx"));
  resy_ = addNumber(QStringLiteral("Y Resolution : "), QStringLiteral("tresy"));
  hideRow(resy_);  // held, not shown
  if (sigma_) sigrange_ = addNumber(QStringLiteral("Sigma Range: "), QStringLiteral("SSigma"));
  show_ = addChoice(sigma_ ? QStringLiteral("Marked Sites:") : QStringLiteral("Sites:"),
                    {QStringLiteral("Hide"), QStringLiteral("Show")}, QStringLiteral("optSites"));
}

void Plane2DOptionDialog::fill(const FPlot2& window, const wafer&) {
  setNumber(resx_, window.resx);
  setNumber(resy_, window.resy);
  if (sigrange_ != nullptr) setNumber(sigrange_, window.sigrange);
  choose(show_, window.markSites ? 1 : 0);
}

bool Plane2DOptionDialog::fieldsValid() {
  // The plain dialog has no sigma box, so its list must leave it out. The hidden Y resolution is
  // checked along with the visible one, against the same limit.
  if (!sigma_)
    return check({{resx_, 0.001, maxResolution_, "Resolution "}, {resy_, 0.001, maxResolution_, "Y Resolution "}});
  return check({{resx_, 0.001, maxResolution_, "Resolution "},
                {resy_, 0.001, maxResolution_, "Y Resolution "},
                {sigrange_, 0.001, 1000, "Sigma Range "}});
}

void Plane2DOptionDialog::storeInto(FPlot2& window) {
  window.resx = number(resx_);
  window.resy = number(resy_);
  if (sigrange_ != nullptr) window.sigrange = number(sigrange_);
  window.markSites = chosen(show_) == 1;
}

// --- 2D contour ---------------------------------------------------------------------------

namespace {
// reso is 0 Low, 1 High, 2 Auto; the options read Auto, Low, High.
int resoOption(int16_t reso) { return reso == 2 ? 0 : reso == 1 ? 2 : 1; }
// Undoes resoOption: reso 2 becomes option 0 and comes back as 2, 1 becomes option 2 and comes
// back as 1, 0 becomes option 1 and comes back as 0. Any other reso is shown as Low and stored as
// 0.
int16_t resoOf(int option) { return option == 0 ? 2 : option == 2 ? 1 : 0; }
}  // namespace

frmPlotOpt2DC::frmPlotOpt2DC(Prompter& prompter, const NumberLocale& locale, QWidget* parent)
    : FPlot2OptionDialog(prompter, locale, parent, QStringLiteral("2D Contour Plot")) {
  dist_ = addNumber(QStringLiteral("Interval:"), QStringLiteral("tdist"));
  exact_ = addChoice(QStringLiteral("Marked Sites:"), {QStringLiteral("exact"), QStringLiteral("converted")},
                     QStringLiteral("optExCon"));
  colored_ = addChoice(QStringLiteral("Draw Plot:"), {QStringLiteral("colored"), QStringLiteral("black/white")},
                       QStringLiteral("optColor"));
  auto_ = addChoice(QStringLiteral("Plot Resolution:"),
                    {QStringLiteral("Auto"), QStringLiteral("Low"), QStringLiteral("High")}, QStringLiteral("optReso"));
}

void frmPlotOpt2DC::fill(const FPlot2& window, const wafer&) {
  setNumber(dist_, window.Dist);
  // The numbering runs opposite ways in this choice and the next: ExCon 1 picks the second button,
  // converted, while colored 1 picks the first. A value other than 1 shows as exact or as
  // black/white.
  choose(exact_, window.ExCon == 1 ? 1 : 0);
  choose(colored_, window.colored == 1 ? 0 : 1);
  choose(auto_, resoOption(window.reso));
}

bool frmPlotOpt2DC::fieldsValid() { return check({{dist_, 0.001, 1000, "Interval "}}); }

void frmPlotOpt2DC::storeInto(FPlot2& window) {
  window.Dist = number(dist_);
  // Stores 1 or 2, so another value that fill showed as exact or black/white, such as 0, becomes 2
  // on OK.
  window.ExCon = chosen(exact_) == 1 ? 1 : 2;
  window.colored = chosen(colored_) == 0 ? 1 : 2;
  window.reso = resoOf(chosen(auto_));
}

// --- 3D and 3D sigma ----------------------------------------------------------------------

Solid3DOptionDialog::Solid3DOptionDialog(Prompter& prompter, const NumberLocale& locale, QWidget* parent, bool sigma)
    : FPlot2OptionDialog(prompter, locale, parent, sigma ? QStringLiteral("3D Sigma Plot") : QStringLiteral("3D Plot")),
      sigma_(sigma) {
  resx_ = addNumber(QStringLiteral("Resolution X: "), QStringLiteral("tresx"));
  resy_ = addNumber(QStringLiteral("Resolution Y: "), QStringLiteral("tresy"));
  scale_ = addNumber(QStringLiteral("Scale: "), QStringLiteral("tscale"));
  if (sigma_) sigrange_ = addNumber(QStringLiteral("Sigma Range: "), QStringLiteral("SSigma"));
  phi_ = addAngle(QStringLiteral("Wafer Rotation:"), QStringLiteral("tphi"), AngleLimit::Full);
  sketch_ = new PreviewPicture(this, QStringLiteral("FNPlot"), kSketch);
  addRow(QString(), sketch_);
  alp_ = addAngle(QStringLiteral("Grid Rotation:"), QStringLiteral("talph"), AngleLimit::Grid);
  thet_ = addAngle(QStringLiteral("Grid Inclination:"), QStringLiteral("tthet"), AngleLimit::Grid);
  grid_ = new PreviewPicture(this, QStringLiteral("Plot"), kGridPreview);
  addRow(QString(), grid_);
  if (!sigma_)
    polys_ = addChoice(QStringLiteral("Plot Type:"),
                       {QStringLiteral("Polys + Edge"), QStringLiteral("Hidden Wireframe"), QStringLiteral("Wireframe")},
                       QStringLiteral("optPlot"));
  // The boxes apply their limits first, so the previews show the limited angles.
  connect(phi_, &NumberBox::accepted, this, &Solid3DOptionDialog::drawSketch);
  connect(alp_, &NumberBox::accepted, this, &Solid3DOptionDialog::drawGrid);
  connect(thet_, &NumberBox::accepted, this, &Solid3DOptionDialog::drawGrid);
}

void Solid3DOptionDialog::fill(const FPlot2& window, const wafer& map) {
  // Only borrowed: the sketch reads the map again whenever a new phi is accepted, so the map must
  // live as long as the dialog is in use.
  map_ = &map;
  setNumber(resx_, window.resx);
  setNumber(resy_, window.resy);
  setNumber(scale_, window.D3Scale);
  if (sigrange_ != nullptr) setNumber(sigrange_, window.sigrange);
  setAngle(phi_, window.phi);
  setAngle(alp_, window.alp);
  setAngle(thet_, window.thet);
  // plotopt 2 to 4 maps to buttons 0 to 2, and storeInto adds the 2 back: 3 selects Hidden
  // Wireframe, button 1, and returns as 3. A value outside that range selects the first button.
  if (polys_ != nullptr) choose(polys_, window.plotopt >= 2 && window.plotopt <= 4 ? window.plotopt - 2 : 0);
  // Both previews read the angle boxes, so they come after the boxes are set.
  drawSketch();
  drawGrid();
}

void Solid3DOptionDialog::drawSketch() {
  if (map_ == nullptr) return;
  sketch_->draw([this](PlotSurface& picture) { DrawWaferSketch(picture, *map_, whole(phi_)); });
}

void Solid3DOptionDialog::drawGrid() {
  grid_->draw([this](PlotSurface& picture) { DrawGridPreview(picture, whole(alp_), whole(thet_)); });
}

bool Solid3DOptionDialog::fieldsValid() {
  // The scale may be 0 in the plain dialog but starts at 0.1 in the sigma one.
  if (!sigma_)
    return check({{resx_, 0.001, maxResolution_, "X Resolution "},
                  {resy_, 0.001, maxResolution_, "Y Resolution "},
                  {scale_, 0, 1000, "Scale Factor "}});
  return check({{resx_, 0.001, maxResolution_, "X Resolution "},
                {resy_, 0.001, maxResolution_, "Y Resolution "},
                {scale_, 0.1, 1000, "Scale Factor "},
                {sigrange_, 0.001, 1000, "Sigma Range "}});
}

void Solid3DOptionDialog::storeInto(FPlot2& window) {
  window.resx = number(resx_);
  window.resy = number(resy_);
  // The box may hold a fraction, but D3Scale gets its whole-number reading; the limit of 1000
  // keeps that within 16 bits.
  window.D3Scale = whole(scale_);
  if (sigrange_ != nullptr) window.sigrange = number(sigrange_);
  window.phi = whole(phi_);
  window.alp = whole(alp_);
  window.thet = whole(thet_);
  if (polys_ != nullptr) window.plotopt = static_cast<int16_t>(chosen(polys_) + 2);
}

// --- Histogram ----------------------------------------------------------------------------

frmPlotHist::frmPlotHist(Prompter& prompter, const NumberLocale& locale, QWidget* parent)
    : PlotOptionDialog(prompter, locale, parent, QStringLiteral("Histogram Options")) {
  resol_ = addNumber(QStringLiteral("Resolution : "), QStringLiteral("tresx"));
}

void frmPlotHist::show_frmopt(frmHisto& window) {
  window_ = &window;
  setNumber(resol_, window.stat_resol);
  setWhiteTicked(window.whiteBackground);
}

bool frmPlotHist::fieldsValid() { return check({{resol_, 0.001, 70, "Resolution "}}, "Inpur Error"); }

void frmPlotHist::store() {
  if (window_ == nullptr) return;
  const float resolution = number(resol_);
  // Has to be worked out before the lines below overwrite the old settings it compares with.
  const bool changed = resolution != window_->stat_resol || whiteTicked() != window_->whiteBackground;
  window_->stat_resol = resolution;
  window_->setWhiteBackground(whiteTicked());
  hide();
  if (changed) window_->redraw_plot();
}

// --- Opening ------------------------------------------------------------------------------

void ShowPlotOptions(FPlot2& window, const wafer& map, Prompter& prompter, const NumberLocale& locale) {
  std::unique_ptr<FPlot2OptionDialog> dialog;
  switch (window.GetPlottype()) {
    case kPlot2D: dialog = std::make_unique<frmPlotOpt2d>(prompter, locale, &window); break;
    case kPlot3D: dialog = std::make_unique<frmPlotOpt3d>(prompter, locale, &window); break;
    case kPlot2DSigma: dialog = std::make_unique<frmPlotOpt2ds>(prompter, locale, &window); break;
    case kPlot3DSigma: dialog = std::make_unique<frmPlotOpt3ds>(prompter, locale, &window); break;
    case kPlotContour: dialog = std::make_unique<frmPlotOpt2DC>(prompter, locale, &window); break;
    // A window of another kind has no options dialog, so nothing is shown.
    default: return;
  }
  // Binding and filling come before exec, since store does nothing without a window. The result of
  // exec is not needed: after OK the values are already in the window when it returns.
  dialog->show_frmopt(window, map);
  dialog->exec();
}

void ShowPlotOptions(frmHisto& window, Prompter& prompter, const NumberLocale& locale) {
  frmPlotHist dialog(prompter, locale, &window);
  dialog.show_frmopt(window);
  dialog.exec();
}

}  // namespace delvaris
