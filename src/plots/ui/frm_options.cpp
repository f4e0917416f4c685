/*
 * Runs the modal dialog that edits the program-wide plot defaults, with one tab for each group of
 * plots. The constructor builds the tabs, sets the fallbacks, fills the boxes and draws the
 * previews last, because these read their angles from the boxes. Edits stay in the widgets until
 * OK, when accept checks them, copies them into the shared Standards and saves the plot section.
 * The values are handled in parallel lists in setFallbacks, showValues, checkAll and storeAll, so
 * a new box has to be added to each list that applies to it.
 */
#include "plots/ui/frm_options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "plots/d1_plot.h"
#include "plots/flat_notch.h"
#include "plots/grid_preview.h"
#include "plots/ui/option_fields.h"

namespace delvaris {

namespace {

constexpr QSize kWaferSketch(68, 68);
constexpr QSize kGridPreview(110, 80);
// drawAngleSketch works with fixed coordinates around 45, 45, so this size and those numbers have
// to change together.
constexpr QSize kAngleSketch(92, 92);
constexpr int kBoxWidth = 70;

// One option button: object name, caption and the id its group reports. showValues and storeAll
// use the ids as the stored codes, so they cannot be renumbered alone. -1 is not available, as
// QButtonGroup returns it when nothing is checked.
struct Choice {
  const char* name;
  const char* caption;
  int id;
};

// One row of option buttons under a caption; the group keeps them apart from the
// frame's other rows.
QButtonGroup* addChoice(QGridLayout* grid, int row, const char* caption, std::initializer_list<Choice> choices) {
  // The grid must already be installed on a widget, as frameGrid does; otherwise parentWidget() is
  // null and the label and buttons start without a parent.
  auto* parent = grid->parentWidget();
  auto* group = new QButtonGroup(parent);
  grid->addWidget(new QLabel(QString::fromLatin1(caption), parent), row, 0);
  auto* line = new QHBoxLayout;
  for (const Choice& c : choices) {
    auto* button = new QRadioButton(QString::fromLatin1(c.caption), parent);
    button->setObjectName(QString::fromLatin1(c.name));
    group->addButton(button, c.id);
    line->addWidget(button);
  }
  line->addStretch();
  grid->addLayout(line, row, 1, 1, 2);
  return group;
}

// The columns are caption, fixed-width box and unit, the last left out when empty. Adding the box
// to the layout also moves it to the grid's widget, so callers may create it under another parent.
void addField(QGridLayout* grid, int row, const QString& caption, QWidget* box, const QString& unit = {}) {
  grid->addWidget(new QLabel(caption, grid->parentWidget()), row, 0);
  box->setFixedWidth(kBoxWidth);
  grid->addWidget(box, row, 1);
  if (!unit.isEmpty()) grid->addWidget(new QLabel(unit, grid->parentWidget()), row, 2);
}

QGridLayout* frameGrid(QGroupBox* frame) {
  auto* grid = new QGridLayout(frame);
  grid->setColumnStretch(3, 1);
  return grid;
}

void check(QButtonGroup* group, int id) {
  // An id without a button is ignored and the selection stays as it was, which is why callers map
  // unknown codes to a valid one first.
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// A small picture of what each 3D drawing style looks like: a 3 × 3 patch of a surface
// with a hump, so the styles differ in what the front cells hide.
QPixmap plotTypeExample(int plotopt) {
  QPixmap pixmap(64, 48);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Turns a grid corner into pixels: a step in i goes 14 right, a step in k goes 6 right and 8 up,
  // and the four inner corners are lifted by 14. Corner (0, 0) lands at (6, 40) and (1, 1) at (26,
  // 18).
  auto at = [](int i, int k) {
    const bool peak = (i == 1 || i == 2) && (k == 1 || k == 2);
    return QPointF(6 + i * 14 + k * 6, 40 - k * 8 - (peak ? 14 : 0));
  };
  // Paints from the back row forward, so that filled front cells cover the ones behind them. In
  // the other order the styles that hide lines would show them.
  for (int k = 2; k >= 0; --k) {
    for (int i = 0; i < 3; ++i) {
      const QPointF cell[] = {at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1)};
      p.setPen(Qt::black);
      // Style 2 fills with a hue running from 200 at the front left to 40 at the back right. Style
      // 3 fills with white, which hides without colouring, and any other leaves the cells open.
      if (plotopt == 2) p.setBrush(QColor::fromHsv(200 - 40 * (i + k), 200, 230));
      else if (plotopt == 3) p.setBrush(Qt::white);
      else p.setBrush(Qt::NoBrush);
      p.drawPolygon(cell, 4);
    }
  }
  return pixmap;
}

}  // namespace

frmOptions::frmOptions(Standards& standards, CRegSettings& settings, const NumberLocale& locale, Prompter& prompter,
                       QWidget* parent)
    : QDialog(parent), standards_(standards), settings_(settings), locale_(locale), prompter_(prompter) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("General Plot Options"));
  setModal(true);
  // The sketches draw from this map of the dialog's own, so its ratio has to be set before
  // redrawAll at the end of the constructor. Any StdFlat other than "1" gives 0.98.
  sketchMap_.flat_ratio = standards_.StdFlat == "1" ? 1.0f : 0.98f;

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("TabStrip1"));
  // All five captions stay whole: the dialog widens rather than scrolling its tabs.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  // Building a page also creates the member boxes on it, so all five have to exist before
  // setFallbacks and showValues use those members. The tips below follow the same order.
  const std::pair<QWidget*, const char*> pages[] = {
      {buildTab1D(), "1D Plot, 2D Contour Plot"}, {buildTab2D(), "2D Plot, 2D Sigma Plot"},
      {buildTab3D(), "3D Plot"},                  {buildTab3DS(), "3D Sigma Plot"},
      {buildTabHisto(), "Histogram"}};
  const char* tips[] = {"Plot options for 1D Plot and 2D Contour Plot", "Plot options for 2D Plot and 2D Sigma Plot",
                        "Plot options for 3D Plot", "Plot options for 3D Sigma Plot", "Plot option for Histogram"};
  for (int i = 0; i < 5; ++i) {
    pages[i].first->setObjectName(QStringLiteral("frmoption%1").arg(i + 1));
    tabs_->addTab(pages[i].first, QString::fromLatin1(pages[i].second));
    tabs_->setTabToolTip(i, QString::fromLatin1(tips[i]));
  }

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  auto* standard = new QPushButton(QStringLiteral("Standard"), this);
  standard->setObjectName(QStringLiteral("cmdStandard"));
  connect(ok, &QPushButton::clicked, this, &frmOptions::accept);
  connect(cancel, &QPushButton::clicked, this, &frmOptions::reject);
  connect(standard, &QPushButton::clicked, this, &frmOptions::setStandard);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(standard);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // Under the tabs: it concerns two of them, the 1D plot and the histogram.
  chkFit_ = new QCheckBox(QStringLiteral("Fit plots to the window"), this);
  chkFit_->setObjectName(QStringLiteral("chkFitPlots"));
  chkFit_->setToolTip(QStringLiteral("The histogram and 1D plot windows draw at the window's size"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(chkFit_);
  layout->addLayout(buttons);
  // Holds the dialog at the size its contents ask for, so it cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setFallbacks();
  showValues(standards_);
  redrawAll();
}

frmOptions::~frmOptions() = default;

QWidget* frmOptions::buildTab1D() {
  // Created without a parent; addTab in the constructor takes ownership. The other pages work the
  // same way.
  auto* page = new QWidget;
  auto* frame1 = new QGroupBox(QStringLiteral("1D Plot Option"), page);
  auto* grid1 = frameGrid(frame1);
  talph0_ = angleBox(frame1, QStringLiteral("talph0"), AngleLimit::Full, locale_);
  addField(grid1, 0, QStringLiteral("Angle:"), talph0_, QStringLiteral("°"));
  fnPic_ = new PreviewPicture(frame1, QStringLiteral("FNPic"), kAngleSketch);
  // Column 4 lies beyond the stretching column 3, which pushes the picture to the right. It spans
  // two rows so that its height goes into the empty row 1 and not into the angle's row.
  grid1->addWidget(fnPic_, 0, 4, 2, 1);
  grid1->setRowStretch(1, 1);
  connect(talph0_, &NumberBox::accepted, this, [this] { drawAngleSketch(); });

  auto* frame2 = new QGroupBox(QStringLiteral("2D Contour Plot Options"), page);
  auto* grid2 = frameGrid(frame2);
  tdist5_ = plainNumberBox(frame2, QStringLiteral("tdist5"), locale_);
  addField(grid2, 0, QStringLiteral("Interval:"), tdist5_, QStringLiteral("%"));
  // The ids are the codes kept in StdExCon, not the display order: exact is 2 and converted is 1.
  // The rows below follow the same rule, so Auto stands first although its code is 2.
  exCon_ = addChoice(grid2, 1, "Marked Sites:", {{"optExact", "exact", 2}, {"optConverted", "converted", 1}});
  colored_ = addChoice(grid2, 2, "Draw Plot:", {{"optColored", "colored", 1}, {"optBlackWhite", "black/white", 2}});
  reso_ = addChoice(grid2, 3, "Plot Resolution:",
                    {{"optResoAuto", "Auto", 2}, {"optResoLow", "Low", 0}, {"optResoHigh", "High", 1}});

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(frame1);
  layout->addWidget(frame2);
  layout->addStretch();
  return page;
}

QWidget* frmOptions::buildTab2D() {
  auto* page = new QWidget;
  auto* frame1 = new QGroupBox(QStringLiteral("2D Plot Options"), page);
  auto* grid1 = frameGrid(frame1);
  tresx0_ = plainNumberBox(frame1, QStringLiteral("tresx0"), locale_);
  tresy0_ = plainNumberBox(frame1, QStringLiteral("tresy0"), locale_);
  tresy0_->hide();  // the raster is square; its y value is kept but not shown
  addField(grid1, 0, QStringLiteral("Resolution : "), tresx0_, QStringLiteral("mm"));
  mark2D_ = addChoice(grid1, 1, "Sites:", {{"optHide2D", "Hide", 0}, {"optShow2D", "Show", 1}});

  auto* frame2 = new QGroupBox(QStringLiteral("2D Sigma Plot Options"), page);
  auto* grid2 = frameGrid(frame2);
  tresx3_ = plainNumberBox(frame2, QStringLiteral("tresx3"), locale_);
  tresy3_ = plainNumberBox(frame2, QStringLiteral("tresy3"), locale_);
  // Out of sight like tresy0_, but still filled by showValues, range-checked by checkAll and
  // written back by storeAll.
  tresy3_->hide();
  SSigma3_ = plainNumberBox(frame2, QStringLiteral("SSigma3"), locale_);
  addField(grid2, 0, QStringLiteral("Resolution : "), tresx3_, QStringLiteral("mm"));
  addField(grid2, 1, QStringLiteral("Sigma Range: "), SSigma3_, QStringLiteral("σ"));
  mark2DS_ = addChoice(grid2, 2, "Marked Sites:", {{"optHide2DS", "Hide", 0}, {"optShow2DS", "Show", 1}});

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(frame1);
  layout->addWidget(frame2);
  layout->addStretch();
  return page;
}

namespace {

struct Field {
  QString caption;
  QWidget* box;
  QString unit;
};

// A plain panel of captioned boxes; adding reparents the boxes onto it.
QWidget* fieldPanel(QWidget* page, std::initializer_list<Field> fields) {
  auto* panel = new QWidget(page);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(3, 1);
  int row = 0;
  for (const Field& f : fields) addField(grid, row++, f.caption, f.box, f.unit);
  // After the loop row is the first free one; giving it the stretch keeps the fields at the top
  // when the preview beside them is taller.
  grid->setRowStretch(row, 1);
  return panel;
}

// The "Wafer" and "Grid" frames of the 3D tabs: angle boxes beside their preview.
QGroupBox* angleFrame(QWidget* page, const QString& caption, std::initializer_list<Field> fields, QWidget* preview) {
  auto* frame = new QGroupBox(caption, page);
  auto* layout = new QHBoxLayout(frame);
  layout->addWidget(fieldPanel(frame, fields));
  layout->addWidget(preview);
  return frame;
}

const QString kDegrees = QStringLiteral("°");
const QString kMm = QStringLiteral("mm");

}  // namespace

// The "Wafer" and "Grid" frames of a 3D tab: the rotation boxes with their previews,
// redrawn as the angles are accepted.
std::pair<QGroupBox*, QGroupBox*> frmOptions::viewFrames(QWidget* page, const ViewControls& c, const ViewNames& n) {
  *c.phi = angleBox(page, QString::fromLatin1(n.phi), AngleLimit::Full, locale_);
  *c.sketch = new PreviewPicture(page, QString::fromLatin1(n.sketch), kWaferSketch);
  // c holds the addresses of the dialog's members, which are filled in just above. The layouts
  // inside the frame then take the box and the sketch over from the page they were created on.
  auto* waferFrame = angleFrame(page, QStringLiteral("Wafer"), {{QStringLiteral("Rotation:"), *c.phi, kDegrees}}, *c.sketch);
  *c.alp = angleBox(page, QString::fromLatin1(n.alp), AngleLimit::Grid, locale_);
  *c.thet = angleBox(page, QString::fromLatin1(n.thet), AngleLimit::Grid, locale_);
  *c.grid = new PreviewPicture(page, QString::fromLatin1(n.grid), kGridPreview);
  auto* gridFrame = angleFrame(page, QStringLiteral("Grid"),
                               {{QStringLiteral("Rotation:"), *c.alp, kDegrees},
                                {QStringLiteral("Inclination:"), *c.thet, kDegrees}},
                               *c.grid);
  // Plain widget pointers are copied for the lambdas, because c refers to a temporary of the
  // caller that is gone by the time a box sends its signal.
  NumberBox* phi = *c.phi;
  PreviewPicture* sketch = *c.sketch;
  NumberBox* alp = *c.alp;
  NumberBox* thet = *c.thet;
  PreviewPicture* grid = *c.grid;
  connect(phi, &NumberBox::accepted, this, [this, sketch, phi] { drawWafer(sketch, phi); });
  // The grid preview depends on both angles, so accepting either box redraws it from the current
  // text of both.
  for (NumberBox* box : {alp, thet})
    connect(box, &NumberBox::accepted, this, [this, grid, alp, thet] { drawGrid(grid, alp, thet); });
  return {waferFrame, gridFrame};
}

QWidget* frmOptions::buildTab3D() {
  auto* page = new QWidget;
  tresx2_ = plainNumberBox(page, QStringLiteral("tresx2"), locale_);
  tresy2_ = plainNumberBox(page, QStringLiteral("tresy2"), locale_);
  tscale2_ = plainNumberBox(page, QStringLiteral("tscale2"), locale_);
  auto* fields = fieldPanel(page, {{QStringLiteral("Resolution X: "), tresx2_, kMm},
                                   {QStringLiteral("Resolution Y: "), tresy2_, kMm},
                                   {QStringLiteral("Scale: "), tscale2_, {}}});

  // Members and object names are matched by position. The digits in the names do not line up: this
  // tab uses tphi1_, talph2_ and tthet1_, the sigma tab tphi0_, talph1_ and tthet0_.
  const auto [waferFrame, gridFrame] = viewFrames(page, {&tphi1_, &fnPlot1_, &talph2_, &tthet1_, &plot1_},
                                                   {"tphi1", "FNPlot1", "talph2", "tthet1", "Plot1"});

  auto* typeFrame = new QGroupBox(QStringLiteral("Plot Type"), page);
  auto* types = new QGridLayout(typeFrame);
  optPlot_ = new QButtonGroup(typeFrame);
  const char* captions[] = {"Polys + Edge", "Hidden Wireframe", "Wireframe"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(QString::fromLatin1(captions[i]), typeFrame);
    button->setObjectName(QStringLiteral("optPlot%1").arg(i));
    // The id is the stored plot type, 2 to 4, while the object names count from 0: optPlot0 is
    // type 2. plotTypeExample takes the same number, so each picture matches its button.
    optPlot_->addButton(button, i + 2);
    auto* example = new QLabel(typeFrame);
    example->setPixmap(plotTypeExample(i + 2));
    types->addWidget(example, 0, i, Qt::AlignCenter);
    types->addWidget(button, 1, i);
  }

  auto* layout = new QGridLayout(page);
  layout->addWidget(fields, 0, 0);
  layout->addWidget(waferFrame, 0, 1);
  layout->addWidget(gridFrame, 1, 0, 1, 2);
  layout->addWidget(typeFrame, 2, 0, 1, 2);
  layout->setRowStretch(3, 1);
  return page;
}

// Built like the 3D tab but with a sigma range and no plot type. It fills its own set of members,
// so the two tabs keep separate resolutions, scales and angles.
QWidget* frmOptions::buildTab3DS() {
  auto* page = new QWidget;
  tresx1_ = plainNumberBox(page, QStringLiteral("tresx1"), locale_);
  tresy1_ = plainNumberBox(page, QStringLiteral("tresy1"), locale_);
  tscale1_ = plainNumberBox(page, QStringLiteral("tscale1"), locale_);
  SSigma0_ = plainNumberBox(page, QStringLiteral("SSigma0"), locale_);
  auto* fields = fieldPanel(page, {{QStringLiteral("Resolution X: "), tresx1_, kMm},
                                   {QStringLiteral("Resolution Y: "), tresy1_, kMm},
                                   {QStringLiteral("Scale: "), tscale1_, {}},
                                   {QStringLiteral("Sigma Range: "), SSigma0_, QStringLiteral("σ")}});

  const auto [waferFrame, gridFrame] = viewFrames(page, {&tphi0_, &fnPlot0_, &talph1_, &tthet0_, &plot0_},
                                                   {"tphi0", "FNPlot0", "talph1", "tthet0", "Plot0"});

  auto* layout = new QGridLayout(page);
  layout->addWidget(fields, 0, 0);
  layout->addWidget(waferFrame, 0, 1);
  layout->addWidget(gridFrame, 1, 0, 1, 2);
  layout->setRowStretch(2, 1);
  return page;
}

QWidget* frmOptions::buildTabHisto() {
  auto* page = new QWidget;
  auto* frame = new QGroupBox(QStringLiteral("Histogram Option"), page);
  auto* grid = frameGrid(frame);
  tresx5_ = plainNumberBox(frame, QStringLiteral("tresx5"), locale_);
  addField(grid, 0, QStringLiteral("Resolution : "), tresx5_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(frame);
  layout->addStretch();
  return page;
}

// Refused typing puts back the program-wide value, the interval its usual 1 %.
void frmOptions::setFallbacks() {
  // Taken from the program-wide values as they stand when the dialog opens. The Standard button
  // changes the shown texts but not these fallbacks.
  const Standards& s = standards_;
  auto number = [this](float v) { return numberText(v, locale_); };
  auto whole = [](int16_t v) { return QString::number(v); };
  const std::pair<NumberBox*, QString> fallbacks[] = {
      {talph0_, whole(s.StdAngle)},       {tdist5_, QStringLiteral("1")},      {tresx0_, number(s.StdResx2D)},
      {tresy0_, number(s.StdResy2D)},     {tresx3_, number(s.StdResx2DS)},     {tresy3_, number(s.StdResy2DS)},
      {SSigma3_, number(s.StdSigRange2DS)}, {tresx2_, number(s.StdResx3D)},    {tresy2_, number(s.StdResy3D)},
      {tscale2_, whole(s.StdD3Scale3D)},  {tphi1_, whole(s.StdPhi3D)},         {talph2_, whole(s.StdAlp3D)},
      {tthet1_, whole(s.StdThet3D)},      {tresx1_, number(s.StdResx3DS)},     {tresy1_, number(s.StdResy3DS)},
      {tscale1_, whole(s.StdD3Scale3DS)}, {SSigma0_, number(s.StdSigRange3DS)}, {tphi0_, whole(s.StdPhi3DS)},
      {talph1_, whole(s.StdAlp3DS)},      {tthet0_, whole(s.StdThet3DS)},      {tresx5_, number(s.StdStatResol)}};
  for (const auto& [box, text] : fallbacks) box->setFallback(text);
}

// Takes the values as a parameter because setStandard shows defaults that are not in standards_.
// Fractional numbers are written with locale_, the same locale storeAll reads them back with.
void frmOptions::showValues(const Standards& s) {
  auto number = [this](NumberBox* box, float v) { box->setValueText(numberText(v, locale_)); };
  auto whole = [](NumberBox* box, int16_t v) { box->setValueText(QString::number(v)); };
  whole(talph0_, s.StdAngle);
  number(tdist5_, s.StdDist);
  check(exCon_, s.StdExCon == 1 ? 1 : 2);
  check(colored_, s.StdColor == 1 ? 1 : 2);
  // An unknown code is mapped to an existing button: a StdReso of 5 selects Low, id 0. Without
  // this, check would find no button and leave the earlier selection standing.
  check(reso_, s.StdReso == 1 || s.StdReso == 2 ? s.StdReso : 0);
  number(tresx0_, s.StdResx2D);
  number(tresy0_, s.StdResy2D);
  check(mark2D_, s.StdMark2D ? 1 : 0);
  number(tresx3_, s.StdResx2DS);
  number(tresy3_, s.StdResy2DS);
  number(SSigma3_, s.StdSigRange2DS);
  check(mark2DS_, s.StdMark2DS ? 1 : 0);
  number(tresx2_, s.StdResx3D);
  number(tresy2_, s.StdResy3D);
  whole(tscale2_, s.StdD3Scale3D);
  whole(tphi1_, s.StdPhi3D);
  whole(talph2_, s.StdAlp3D);
  whole(tthet1_, s.StdThet3D);
  // Same guard for the plot type: 3 and 4 are kept, while 0 or 7 selects type 2.
  check(optPlot_, s.StdD3PlotType == 3 || s.StdD3PlotType == 4 ? s.StdD3PlotType : 2);
  number(tresx1_, s.StdResx3DS);
  number(tresy1_, s.StdResy3DS);
  whole(tscale1_, s.StdD3Scale3DS);
  number(SSigma0_, s.StdSigRange3DS);
  whole(tphi0_, s.StdPhi3DS);
  whole(talph1_, s.StdAlp3DS);
  whole(tthet0_, s.StdThet3DS);
  number(tresx5_, s.StdStatResol);
  chkFit_->setChecked(s.StdFitPlots);
}

// The built-in defaults go into a local Standards, so Cancel still drops them. The previews are
// redrawn afterwards to match the new angles.
void frmOptions::setStandard() {
  Standards builtIn;
  ApplyDefaults(builtIn, SettingsSection::Plot);
  showValues(builtIn);
  redrawAll();
}

// Returns false when a value is refused, which keeps accept from storing anything. The six
// rotation and inclination boxes of the 3D tabs are not in the list; they were created with an
// AngleLimit.
bool frmOptions::checkAll() {
  return CheckFields({{talph0_, -1, 360, "1D Plot Angle Value "},
                      {tdist5_, 0.001, 100, "Interval for 2D Contour Plot "},
                      {tresx0_, 0.001, 100, "Resolution for 2D Plot "},
                      {tresy0_, 0.001, 100, "Y Resolution for 2D Plot "},
                      {tresx3_, 0.001, 100, "Resolution for 2D Sigma Plot "},
                      {tresy3_, 0.001, 100, "Y Resolution for 2D Sigma Plot "},
                      {tresx5_, 0.001, 100, "Resolution for Histogram "},
                      {tresx2_, 0.001, 100, "X Resolution for 3D Plot "},
                      {tresy2_, 0.001, 100, "Y Resolution for 3D Plot "},
                      {tscale2_, 0, 1000, "Scale Factor for 3D Plot "},
                      {tresx1_, 0.001, 100, "X Resolution for 3D Sigma Plot "},
                      {tresy1_, 0.001, 100, "Y Resolution for 3D Sigma Plot "},
                      {tscale1_, 0, 1000, "Scale Factor for 3D Sigma Plot "},
                      {SSigma0_, 0.001, 1000, "Sigma Range for 3D Sigma Plot "},
                      {SSigma3_, 0.001, 1000, "Sigma Range for 2D Sigma Plot "}},
                     locale_, prompter_);
}

// Counterpart of showValues. It reads the boxes without checking ranges, so checkAll has to
// succeed first.
void frmOptions::storeAll() {
  Standards& s = standards_;
  auto number = [this](const NumberBox* box) { return numberOf(*box, locale_); };
  auto whole = [this](const NumberBox* box) { return wholeOf(*box, locale_); };
  s.StdAngle = whole(talph0_);
  s.StdDist = number(tdist5_);
  // checkedId() is -1 when no button is checked, and each group turns that into a valid code: 2
  // here and for the colour, 0 for the resolution, false for the site marks and 2 for the plot
  // type.
  s.StdExCon = static_cast<int16_t>(exCon_->checkedId() == 1 ? 1 : 2);
  s.StdColor = static_cast<int16_t>(colored_->checkedId() == 1 ? 1 : 2);
  s.StdReso = static_cast<int16_t>(reso_->checkedId() < 0 ? 0 : reso_->checkedId());
  s.StdResx2D = number(tresx0_);
  s.StdResy2D = number(tresy0_);
  s.StdMark2D = mark2D_->checkedId() == 1;
  s.StdResx2DS = number(tresx3_);
  s.StdResy2DS = number(tresy3_);
  s.StdSigRange2DS = number(SSigma3_);
  s.StdMark2DS = mark2DS_->checkedId() == 1;
  s.StdResx3D = number(tresx2_);
  s.StdResy3D = number(tresy2_);
  s.StdD3Scale3D = whole(tscale2_);
  s.StdPhi3D = whole(tphi1_);
  s.StdAlp3D = whole(talph2_);
  s.StdThet3D = whole(tthet1_);
  s.StdD3PlotType = static_cast<int16_t>(optPlot_->checkedId() < 2 ? 2 : optPlot_->checkedId());
  s.StdResx3DS = number(tresx1_);
  s.StdResy3DS = number(tresy1_);
  s.StdD3Scale3DS = whole(tscale1_);
  s.StdSigRange3DS = number(SSigma0_);
  s.StdPhi3DS = whole(tphi0_);
  s.StdAlp3DS = whole(talph1_);
  s.StdThet3DS = whole(tthet0_);
  s.StdStatResol = number(tresx5_);
  s.StdFitPlots = chkFit_->isChecked();
}

void frmOptions::accept() {
  // A refused value leaves the dialog open and standards_ untouched. SaveSection comes after
  // storeAll because it writes what standards_ holds by then.
  if (!checkAll()) return;
  storeAll();
  SaveSection(standards_, SettingsSection::Plot, settings_, locale_);
  QDialog::accept();
}

void frmOptions::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    // Ctrl+Shift+Tab arrives as Key_Backtab. Going back is done as count - 1 steps forward, which
    // keeps the sum from turning negative: with five tabs, tab 0 gives (0 + 4) % 5 = 4, and
    // forward from tab 4 gives 5 % 5 = 0.
    const int step = event->key() == Qt::Key_Backtab ? tabs_->count() - 1 : 1;
    tabs_->setCurrentIndex((tabs_->currentIndex() + step) % tabs_->count());
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmOptions::drawAngleSketch() {
  const int16_t angle = wholeOf(*talph0_, locale_);
  // The lambda captures angle by reference, so it may run only while this method is active and
  // must not be kept for later. The wafer is drawn first so that the indicator line lies over it.
  fnPic_->draw([&](PlotSurface& s) {
    FlatNotchShow(sketchMap_, nullptr, s, 45, 45, 30, 0, 90);
    const Indicator at = draw_indicator(sketchMap_, angle, 45, 45, 35, 40);
    s.Line(at.x1, at.y1, at.x2, at.y2, rgb(0, 0, 0));
    // The cross marks the end the profile starts from.
    s.Line(at.crossLeft + 4, at.crossTop, at.crossLeft + 4, at.crossTop + 8, rgb(0, 0, 0));
    // Both strokes pass through the middle of an 8-pixel square: with crossLeft 10 and crossTop 20
    // they meet at (14, 24).
    s.Line(at.crossLeft, at.crossTop + 4, at.crossLeft + 8, at.crossTop + 4, rgb(0, 0, 0));
  });
}

// Picture and box come in as arguments so that both 3D tabs share the routine. The angle is read
// as a float here, while drawAngleSketch takes a whole number.
void frmOptions::drawWafer(PreviewPicture* picture, const QLineEdit* rotation) {
  const float phi = numberOf(*rotation, locale_);
  picture->draw([&](PlotSurface& s) { DrawWaferSketch(s, sketchMap_, phi); });
}

void frmOptions::drawGrid(PreviewPicture* picture, const QLineEdit* rotation, const QLineEdit* inclination) {
  const float a = numberOf(*rotation, locale_), b = numberOf(*inclination, locale_);
  picture->draw([&](PlotSurface& s) { DrawGridPreview(s, a, b); });
}

// Each picture has to be paired with the boxes viewFrames connected it to; with a wrong pair the
// preview would show one tab's angles at opening and the other's after typing.
void frmOptions::redrawAll() {
  drawAngleSketch();
  drawWafer(fnPlot1_, tphi1_);
  drawWafer(fnPlot0_, tphi0_);
  drawGrid(plot1_, talph2_, tthet1_);
  drawGrid(plot0_, talph1_, tthet0_);
}

}  // namespace delvaris
