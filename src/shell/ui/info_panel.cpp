/*
 * Builds a fixed-width panel of caption/value frames from constant tables and switches it between
 * two stacked pages. Each table row yields a caption and a value label whose object name is the
 * key for finding it later. The map page is filled here by showWaferInfo; the other page's labels
 * are reached from outside through valueLabel. The tab bar drives the page stack by signal. The
 * visibility of the local capability frame depends on two switches, so both setters work it out
 * again.
 */
#include "shell/ui/info_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "model/text_encoding.h"

namespace delvaris {

namespace {

// One caption/value pair of a frame. `field` names the map info that fills the value
// label on page 1; the SPC page's labels are filled by their names.
struct Row {
  const char* caption;
  // Becomes the value label's object name, which valueLabel searches for, so it must be unique
  // across both pages.
  const char* name;
  const char* toolTip = nullptr;
  // Stays null for rows that showWaferInfo does not fill.
  InfoLabel WaferInfo::*field = nullptr;
};

// An empty caption, as for lblStdDev2, makes the row read as a second value of the one above.
constexpr Row kWaferStatistics[] = {
    {"Mean:", "lblmean", nullptr, &WaferInfo::lblmean},
    {"Maximum:", "lblmax", nullptr, &WaferInfo::lblmax},
    {"Minimum:", "lblmin", nullptr, &WaferInfo::lblmin},
    {"Std. Dev:", "lblStdDev1", nullptr, &WaferInfo::lblStdDev1},
    {"", "lblStdDev2", nullptr, &WaferInfo::lblStdDev2},
    {"Range:", "lblRange", nullptr, &WaferInfo::lblRange},
    {"Hi/Lo Var:", "lblHiLo", nullptr, &WaferInfo::lblHiLo},
    {"Unit:", "lblUnit", nullptr, &WaferInfo::lblUnit},
};
constexpr Row kWaferSize[] = {
    {"Wafer Diam:", "lblWDia", nullptr, &WaferInfo::lblWDia},
    {"Test Diam:", "lbltDia", nullptr, &WaferInfo::lbltDia},
    {"No. Sites:", "lblNOP", nullptr, &WaferInfo::lblNOP},
    {"Style:", "lblscale", nullptr, &WaferInfo::lblscale},
};
constexpr Row kWaferRemarks[] = {
    {"Operator ID:", "lblOp", nullptr, &WaferInfo::lblOp},
    {"Fab Name:", "lblFab", nullptr, &WaferInfo::lblFab},
    {"Equip Info:", "lblEqui", nullptr, &WaferInfo::lblEqui},
    {"Wafer ID:", "lblWafer", nullptr, &WaferInfo::lblWafer},
    {"Lot:", "lblLot", nullptr, &WaferInfo::lblLot},
    {"Meas Equip:", "lblMeas", nullptr, &WaferInfo::lblMeas},
    {"Special:", "lblsites", nullptr, &WaferInfo::lblsites},
};

constexpr const char* kOverUcl = "All Values greather than UCL";
constexpr const char* kUnderLcl = "All Values less than LCL";
constexpr const char* kViolations = "Points of the chart that complete a run rule";
constexpr const char* kLsl = "Lower Tolerance Limit";
constexpr const char* kUsl = "Upper Tolerance Limit";
// Cp and Cpk share a text because they use the same sigma; the local frame has its own, since its
// sigma comes from moving ranges.
constexpr const char* kCp = "Short-term capability: sigma within the files";
constexpr const char* kCpSeries = "Short-term capability: sigma from the moving ranges of the files";
constexpr const char* kPp = "Overall performance: sigma of all values";
constexpr const char* kOutside = "Values below LSL or above USL";

constexpr Row kGlobalStatistics[] = {
    {"Mean:", "lblGMean"},          {"Maximum:", "lblGMax"},
    {"Minimum:", "lblGMin"},        {"Std. Dev:", "lblGStdDev1"},
    {"", "lblGStdDev2"},            {"Range:", "lblGRange"},
    {"Hi/Lo Var:", "lblGHiLo"},     {"UCL:", "lblGUCL"},
    {"LCL:", "lblGLCL"},            {"Values > UCL:", "lblGOverUCL", kOverUcl},
    {"Values < LCL:", "lblGUnderLCL", kUnderLcl},
};
constexpr Row kFileCounts[] = {
    {"No. Files:", "lblNoFiles"},
    {"No. Sites:", "lblNoSites"},
    {"Sites per File:", "lblSitesPerFile"},
};
constexpr Row kLocalStatistics[] = {
    {"Mean:", "lblLMean"},          {"Maximum:", "lblLMax"},
    {"Minimum:", "lblLMin"},        {"Std. Dev:", "lblLStdDev1"},
    {"", "lblLStdDev2"},            {"Range:", "lblLRange"},
    {"Hi/Lo Var:", "lblLHiLo"},     {"Values > UCL:", "lblLOverUCL", kOverUcl},
    {"Values < LCL:", "lblLUnderLCL", kUnderLcl},
    {"Rule violations:", "lblLViolations", kViolations},
};
// Capability against the tolerance limits, for all sites (lblCG…) and for the view
// shown in the chart (lblCL…).
constexpr Row kGlobalCapability[] = {
    {"LSL:", "lblCGLSL", kLsl},         {"USL:", "lblCGUSL", kUsl},
    {"Cp:", "lblCGCp", kCp},            {"Cpk:", "lblCGCpk", kCp},
    {"Pp:", "lblCGPp", kPp},            {"Ppk:", "lblCGPpk", kPp},
    {"Outside tolerance:", "lblCGOutside", kOutside},
};
constexpr Row kLocalCapability[] = {
    {"LSL:", "lblCLLSL", kLsl},         {"USL:", "lblCLUSL", kUsl},
    {"Cp:", "lblCLCp", kCpSeries},      {"Cpk:", "lblCLCpk", kCpSeries},
    {"Pp:", "lblCLPp", kPp},            {"Ppk:", "lblCLPpk", kPp},
    {"Outside tolerance:", "lblCLOutside", kOutside},
};

// showWaferInfo follows the field pointer of each row in these tables without a test, so a table
// listed here must set it in every row.
constexpr std::span<const Row> kMapFrames[] = {kWaferStatistics, kWaferSize, kWaferRemarks};
// Used only to find the widest caption. A new table belongs here too, or its longer captions would
// push its values out of line with the other frames.
constexpr std::span<const Row> kAllFrames[] = {kWaferStatistics,  kWaferSize,  kWaferRemarks,
                                               kGlobalStatistics, kFileCounts, kLocalStatistics,
                                               kGlobalCapability, kLocalCapability};

constexpr int kPanelWidth = 230;
// Values and remarks are cut to 15 characters before they reach the panel.
constexpr int kValueChars = 15;

// The box is created without a parent; page() puts it into a layout, which gives it one and with
// it an owner.
QGroupBox* frame(const char* name, const char* title, std::span<const Row> rows) {
  auto* box = new QGroupBox(title);
  box->setObjectName(name);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 2, 4, 4);
  grid->setVerticalSpacing(1);
  grid->setHorizontalSpacing(6);
  grid->setColumnStretch(1, 1);
  const QFontMetrics fm = box->fontMetrics();
  // One caption width in every frame keeps the values in one column.
  int captionWidth = 0;
  for (std::span<const Row> frameRows : kAllFrames)
    for (const Row& r : frameRows) captionWidth = std::max(captionWidth, fm.horizontalAdvance(r.caption));
  grid->setColumnMinimumWidth(0, captionWidth);
  // Room for 15 wide letters, so ordinary values of that length fit in a proportional font.
  const int valueWidth = fm.horizontalAdvance(QString(kValueChars, QChar('X')));
  int row = 0;
  for (const Row& r : rows) {
    auto* caption = new QLabel(r.caption, box);
    auto* value = new QLabel(box);
    value->setObjectName(r.name);
    // A long value must not widen the fixed-width panel.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The Ignored policy makes the layout disregard the text's own width, so this minimum is what
    // keeps the column from shrinking to nothing.
    value->setMinimumWidth(valueWidth);
    if (r.toolTip) {
      caption->setToolTip(r.toolTip);
      value->setToolTip(r.toolTip);
    }
    grid->addWidget(caption, row, 0);
    grid->addWidget(value, row, 1);
    ++row;
  }
  return box;
}

// Stacks the frames from the top; the closing stretch takes the spare height, so they are not
// pulled apart when some are hidden.
QWidget* page(const char* name, std::initializer_list<QGroupBox*> frames) {
  auto* p = new QWidget;
  p->setObjectName(name);
  auto* layout = new QVBoxLayout(p);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  for (QGroupBox* f : frames) layout->addWidget(f);
  layout->addStretch();
  return p;
}

}  // namespace

// The page stack starts without a parent and is taken over by the scroll area in setWidget.
InfoPanel::InfoPanel(QWidget* parent) : QWidget(parent), tabs_(new QTabBar(this)), pages_(new QStackedWidget) {
  setObjectName("InfoBlock");

  tabs_->setObjectName("tbsOptions");
  tabs_->addTab("Statistics");
  tabs_->setTabToolTip(0, "Global Statistics: all wafer, all points");
  tabs_->addTab("Wafer");
  tabs_->setTabToolTip(1, "Wafer Data");
  tabs_->setExpanding(true);

  QGroupBox* local = frame("frmLocal", "local Statistics", kLocalStatistics);
  localStatistics_ = local;
  globalCapability_ = frame("frmGlobalCapability", "Global Capability", kGlobalCapability);
  localCapability_ = frame("frmLocalCapability", "local Capability", kLocalCapability);
  pages_->addWidget(page("frmstat0", {frame("frmGlobal", "Global Statistics", kGlobalStatistics),
                                      frame("frmFiles", "", kFileCounts), local, globalCapability_,
                                      localCapability_}));
  pages_->addWidget(page("frmstat1", {frame("frmWaferStatistics", "Wafer Statistics", kWaferStatistics),
                                      frame("frmWaferSize", "Wafer Size", kWaferSize),
                                      frame("frmWaferRemarks", "Wafer Remarks", kWaferRemarks)}));
  // These frames start hidden and appear only through setLocalStatisticsVisible and
  // setCapabilityShown. The explicit hide also sets the state that setCapabilityShown reads with
  // isHidden.
  local->hide();
  globalCapability_->hide();
  localCapability_->hide();
  // Tab i (counted from 1) shows page i - 1: Qt's tab and page indexes line up.
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

  // Short windows scroll the pages instead of growing the main window.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("scrInfo");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setWidget(pages_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(tabs_);
  layout->addWidget(scroll, 1);

  // Wide enough for every page beside a vertical scroll bar, so nothing is ever cut.
  int pagesWidth = 0;
  for (int i = 0; i < pages_->count(); ++i)
    pagesWidth = std::max(pagesWidth, pages_->widget(i)->minimumSizeHint().width());
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  const QMargins m = layout->contentsMargins();
  // With pages 250 wide, a scroll bar of 16 and margins of 2 + 2 the panel gets 270; with pages of
  // 200 the sum is 220 and kPanelWidth's 230 wins.
  setFixedWidth(std::max(kPanelWidth, pagesWidth + scrollBar + m.left() + m.right()));

  // Starts in the map view. This also moves the tab bar off tab 0, which Qt selected when the
  // first tab was added.
  setSpcView(false);
}

// Overwrites text and tool tip of every map row, so nothing of the previous map remains. The
// labels exist because the constructor built them from these same tables.
void InfoPanel::showWaferInfo(const WaferInfo& info) {
  for (std::span<const Row> rows : kMapFrames) {
    for (const Row& r : rows) {
      QLabel* label = valueLabel(r.name);
      // Reads as info.*(r.field): the row picks which member of the wafer info to show.
      const InfoLabel& value = info.*r.field;
      label->setText(QString::fromStdString(TextToUtf8(value.text)));
      label->setToolTip(QString::fromStdString(TextToUtf8(value.toolTip)));
    }
  }
}

// Also resets the selection: entering the SPC view lands on tab 0 even if the other tab was last
// in use.
void InfoPanel::setSpcView(bool spc) {
  tabs_->setVisible(spc);
  const int index = spc ? 0 : 1;
  tabs_->setCurrentIndex(index);
  // The tab bar signals only a real change of tab, so the page is set directly as well and does
  // not depend on that signal.
  pages_->setCurrentIndex(index);
}

void InfoPanel::setLocalStatisticsVisible(bool visible) {
  localStatistics_->setVisible(visible);
  // The local capability frame needs both switches. If limits were set while the local statistics
  // were hidden, capabilityShown_ remembers it and the frame appears here together with them.
  localCapability_->setVisible(visible && capabilityShown_);
}

void InfoPanel::setCapabilityShown(bool shown) {
  capabilityShown_ = shown;
  globalCapability_->setVisible(shown);
  // isHidden tells only whether the frame itself was hidden. isVisible would also be false while
  // the window is not yet shown or the other page is in front, and the frame would then stay
  // hidden by mistake.
  localCapability_->setVisible(shown && !localStatistics_->isHidden());
}

void InfoPanel::setLocalCapabilityTitle(const QString& title) { localCapability_->setTitle(title); }

void InfoPanel::setLocalStatisticsTitle(const QString& title) {
  // The cast holds because the constructor stores a QGroupBox in this plain QWidget pointer.
  static_cast<QGroupBox*>(localStatistics_)->setTitle(title);
}

// The page follows through the tab bar's signal, also while the strip is hidden.
void InfoPanel::selectTab(int index) { tabs_->setCurrentIndex(index); }

// Leaves the current page alone. setSpcView sets the strip's visibility too, so a call to hide it
// must come after that one.
void InfoPanel::setTabStripVisible(bool visible) { tabs_->setVisible(visible); }

// Searches all levels below the page stack, so labels on the page not in front and in hidden
// frames are found as well. Captions have no object name and cannot be reached this way.
QLabel* InfoPanel::valueLabel(const QString& name) const { return pages_->findChild<QLabel*>(name); }

}  // namespace delvaris
