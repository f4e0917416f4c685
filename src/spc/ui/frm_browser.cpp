/*
 * Runs the SPC window: one loaded set of map files, shown as a board of tiles, a trend chart or a
 * sortable list. loadPaths drops the old set and fills the session; showBrowser, showTrendChart
 * and showTrendList then switch mode_, which decides how sorting, panel and actions behave.
 * Sorting reorders the session's rows in place, and the list model and the chart's point texts
 * draw on those rows, so a sort is followed by a refresh. Tiles are built when first needed and
 * stay until a load, changed options or closing drops them.
 */
#include "spc/ui/frm_browser.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "model/rounding.h"
#include "model/text_encoding.h"
#include "plots/d2_plot.h"
#include "plots/ui/option_fields.h"
#include "plots/ui/screen_picture.h"
#include "shell/spc_standards.h"
#include "shell/ui/dropped_paths.h"
#include "shell/ui/help_window.h"
#include "shell/ui/info_panel.h"
#include "spc/tile_layout.h"
#include "spc/dropped_files.h"
#include "spc/trend_list_text.h"
#include "spc/trend_point_texts.h"
#include "spc/trend_sort.h"
#include "spc/ui/frm_spc_opt.h"
#include "spc/ui/trend_chart_view.h"
#include "spc/ui/trend_list_model.h"
#include "tile/control_factory.h"
#include "tile/vistile.h"

namespace delvaris {

namespace {

// The template tile: 1695 x 2025 twips; the tile's picture 1050 x 1050 twips.
constexpr int kTileWidth = 113;
// At 15 twips to a pixel, 1695 / 15 = 113, 2025 / 15 = 135 and 1050 / 15 = 70.
constexpr int kTileHeight = 135;
constexpr QSize kTilePicture(70, 70);
const QColor kSelectedTile(0x80, 0x80, 0x80);
const QString kCaption = QStringLiteral("SPC");

// "Medium Date" and "Short Time" of the system's locale.
std::string systemFileTime(const FileStamp& s) {
  const QLocale locale = QLocale::system();
  // Some locales' short time form carries seconds; the file time is kept to the minute.
  QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
  // The separator goes along with the seconds: "HH:mm:ss" becomes "HH:mm".
  timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss")));
  const QString text = locale.toString(QDate(s.year, s.month, s.day), QStringLiteral("dd-MMM-yy")) + ' ' +
                       locale.toString(QTime(s.hour, s.minute), timeFormat);
  return stdText(text);
}

// A name the panel has no label for is passed over, so a field table may hold rows that a frame
// does not show.
void setPanelLabel(InfoPanel& panel, const QString& name, const std::string& text) {
  if (QLabel* label = panel.valueLabel(name)) label->setText(qtext(text));
}

// Label names are put together from prefix and suffix: "lblG" and "Mean" address lblGMean.
// Default-constructed texts blank the frame.
void fillFrame(InfoPanel& panel, const char* prefix, const StatisticsTexts& texts) {
  for (const StatisticsField& f : kStatisticsFields)
    setPanelLabel(panel, QString::fromLatin1(prefix) + QString::fromLatin1(f.labelSuffix), texts.*f.text);
}

void fillCapability(InfoPanel& panel, const char* prefix, const CapabilityTexts& texts) {
  for (const CapabilityField& f : kCapabilityFields)
    setPanelLabel(panel, QString::fromLatin1(prefix) + QString::fromLatin1(f.labelSuffix), texts.*f.text);
}

}  // namespace

// Gives null when the factory returns no Vistile, and the caller must check for it. The map is
// plotted into a separate picture at the board's pixel ratio, and the tile receives the finished
// image.
tessal::Vistile* MakeBrowserTile(QWidget* board, wafer& map) {
  auto* tile = qobject_cast<tessal::Vistile*>(tessal::CreateControl(QStringLiteral("Tessal.Vistile"), board));
  if (tile == nullptr) return nullptr;
  tile->SetFileName(qtext(map.filename));
  tile->SetCaption(qtext(map.FileDT));
  tile->Refresh();
  ScreenPicture picture(kTilePicture, board->devicePixelRatioF());
  D2Plot(map, picture, static_cast<float>(roundHalfEven(map.WafDiam / 20.0f)), kColouredStyle, 0.0f, false);
  tile->SetDelvaris(picture.image());
  return tile;
}

// Brings an existing SPC window back to the front before thinking of a new one, so the MDI area
// holds one browser at a time. Null means that no files were chosen for a new window.
QMdiSubWindow* OpenSpcWindow(const SpcContext& context) {
  for (QMdiSubWindow* sub : context.mdi.subWindowList()) {
    auto* browser = qobject_cast<frmBrowser*>(sub->widget());
    if (browser == nullptr) continue;
    if (browser->loaded()) browser->enterSpcLayout();
    sub->showMaximized();
    context.mdi.setActiveSubWindow(sub);
    return sub;
  }
  auto* browser = new frmBrowser(context);
  // Files are chosen before the window joins the MDI area, so a cancelled dialog leaves no empty
  // window behind. The browser has no parent at this point and has to be deleted by hand.
  if (!browser->loadFiles()) {
    delete browser;
    return nullptr;
  }
  QMdiSubWindow* sub = context.mdi.addSubWindow(browser);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(kCaption);
  context.shell.SetMenuLabel(stdText(kCaption));
  // The panel follows the window to the front, also from the Window menu.
  QObject::connect(&context.mdi, &QMdiArea::subWindowActivated, browser, [browser, sub](QMdiSubWindow* active) {
    if (active == sub && sub->isVisible() && !sub->isMinimized() && browser->loaded()) browser->enterSpcLayout();
  });
  // Chosen paths do not guarantee a loaded set. Without one the window opens at normal size and
  // leaves the shell's layout as it was.
  if (browser->loaded()) {
    browser->enterSpcLayout();
    sub->showMaximized();
  } else {
    sub->show();
  }
  context.mdi.setActiveSubWindow(sub);
  return sub;
}

frmBrowser::frmBrowser(const SpcContext& context, QWidget* parent)
    : QWidget(parent), ctx_(context), session_(context.locale) {
  setObjectName(QStringLiteral("frmBrowser"));
  setWindowTitle(kCaption);
  setAcceptDrops(true);
  // Time functions supplied by the caller are kept; the defaults fill in only what was left empty.
  if (!ctx_.times.stamp) ctx_.times.stamp = LocalModificationTime;
  if (!ctx_.times.text) ctx_.times.text = systemFileTime;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Needs the layout set above, which takes the menu bar, and creates the actions that the chart
  // and the list receive further down.
  buildMenus();

  picBrowser_ = new QWidget(this);
  picBrowser_->setObjectName(QStringLiteral("picBrowser"));
  picBrowser_->installEventFilter(this);
  board_ = new QWidget(picBrowser_);
  board_->setObjectName(QStringLiteral("picBoard"));
  VScroll1_ = new QScrollBar(Qt::Vertical, picBrowser_);
  VScroll1_->setObjectName(QStringLiteral("VScroll1"));
  VScroll1_->setPageStep(1);
  VScroll1_->hide();
  // Scrolling shifts the whole board behind picBrowser_, which clips it; the tiles keep their
  // places on the board.
  connect(VScroll1_, &QScrollBar::valueChanged, this,
          [this](int v) { board_->move(board_->x(), -TileScrollOffset(kTileHeight, v)); });

  picChart_ = new QWidget(this);
  picChart_->setObjectName(QStringLiteral("picChart"));
  auto* chartLayout = new QVBoxLayout(picChart_);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  chart_ = new TrendChartView(picChart_);
  chart_->setToolTip(QString());
  connect(chart_, &TrendChartView::fileSelected, this, [this](int file) {
    showFileInfo(file);
    ctx_.panel.selectTab(1);
  });
  fgrid_ = new QTableView(picChart_);
  fgrid_->setObjectName(QStringLiteral("fgrid"));
  // The model is made once over the session's rows and kept for the life of the window; later
  // changes to the rows reach the view through refreshList.
  model_ = new TrendListModel(session_.files().rows(), this);
  fgrid_->setModel(model_);
  fgrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  fgrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fgrid_->verticalHeader()->hide();
  fgrid_->setColumnHidden(kColIndex, true);
  fgrid_->setColumnHidden(kColSortKey, true);
  fgrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // A click on a cell sorts by its column. Setting the box from code does not raise activated, so
  // sortChosen has to be called here as well.
  connect(fgrid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    const int key = SortKeyOfColumn(index.column());
    cboSort_->setCurrentIndex(key);
    sortChosen(key);
  });
  frmView_ = new QWidget(picChart_);
  frmView_->setObjectName(QStringLiteral("frmView"));
  auto* viewLine = new QHBoxLayout(frmView_);
  lblView_ = new QLabel(QStringLiteral("View:"), frmView_);
  cboView_ = new QComboBox(frmView_);
  cboView_->setObjectName(QStringLiteral("cboView"));
  auto* lblSort = new QLabel(QStringLiteral("Sorted by:"), frmView_);
  cboSort_ = new QComboBox(frmView_);
  cboSort_->setObjectName(QStringLiteral("cboSort"));
  for (std::string_view name : kSortedByNames) cboSort_->addItem(qtext(name));
  connect(cboSort_, &QComboBox::activated, this, [this](int key) { sortChosen(key); });
  // Views count from 1 and box entries from 0, so the first entry is view 1.
  connect(cboView_, &QComboBox::activated, this, [this](int index) { viewChosen(index + 1); });
  viewLine->addWidget(lblView_);
  viewLine->addWidget(cboView_);
  viewLine->addSpacing(20);
  viewLine->addWidget(lblSort);
  viewLine->addWidget(cboSort_);
  viewLine->addStretch();
  chartLayout->addWidget(chart_, 1);
  chartLayout->addWidget(fgrid_, 1);
  chartLayout->addWidget(frmView_);

  // The chart's and the list's context menus share the menu bar's actions.
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  chart_->addActions({copyChart_, saveChart_, copyList_, separator, resetZoom_});
  fgrid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  fgrid_->addAction(copyList_);
  updateActions();

  layout->addWidget(picBrowser_, 1);
  layout->addWidget(picChart_, 1);
  picBrowser_->hide();
  picChart_->hide();
  resize(640, 480);

  // A new window starts with a clear panel.
  clearPanel();
}

frmBrowser::~frmBrowser() = default;

// Has to run before the chart and the list are given their context menus, since copyChart_,
// saveChart_, copyList_ and resetZoom_ are created here.
void frmBrowser::buildMenus() {
  auto* bar = new QMenuBar(this);
  bar->setNativeMenuBar(false);
  layout()->setMenuBar(bar);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Load SPC Files"), this, [this] {
    if (loadFiles() && loaded()) enterSpcLayout();
  })->setObjectName(QStringLiteral("mnuLoad"));
  file->addAction(QStringLiteral("SPC Options"), this, [this] { showOptions(); })
      ->setObjectName(QStringLiteral("mnuOptions"));
  file->addAction(QStringLiteral("&Close"), this, [this] {
    // Inside the MDI area the subwindow must be the one to close, because it carries
    // WA_DeleteOnClose; a browser standing alone closes itself.
    if (QMdiSubWindow* sub = subWindow()) sub->close(); else close();
  })->setObjectName(QStringLiteral("mnuClose"));
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  copyChart_ = edit->addAction(QStringLiteral("Copy Chart"), this, [this] { copyChart(); });
  copyChart_->setObjectName(QStringLiteral("mnuCopyChart"));
  saveChart_ = edit->addAction(QStringLiteral("Save Chart As..."), this, [this] { saveChart(); });
  saveChart_->setObjectName(QStringLiteral("mnuSaveChart"));
  copyList_ = edit->addAction(QStringLiteral("Copy List"), this, [this] { copyList(); });
  copyList_->setObjectName(QStringLiteral("mnuCopyList"));
  copyList_->setToolTip(QStringLiteral("The trend list as tab-separated text"));
  // Made apart from the Edit menu because it has its place under SPC-Tools and in the chart's
  // context menu.
  resetZoom_ = new QAction(QStringLiteral("Reset Zoom"), this);
  resetZoom_->setObjectName(QStringLiteral("mnuResetZoom"));
  connect(resetZoom_, &QAction::triggered, this, [this] { chart_->resetZoom(); });
  QMenu* tools = bar->addMenu(QStringLiteral("&SPC-Tools"));
  tools->addAction(QStringLiteral("Browser"), this, [this] { showBrowser(); })
      ->setObjectName(QStringLiteral("mnuBrowser"));
  tools->addAction(QStringLiteral("Trend Chart"), this, [this] { showTrendChart(); })
      ->setObjectName(QStringLiteral("mnuChart"));
  tools->addAction(QStringLiteral("Trend List"), this, [this] { showTrendList(); })
      ->setObjectName(QStringLiteral("mnuList"));
  tools->addSeparator();
  tools->addAction(resetZoom_);
  bar->addAction(QStringLiteral("&?"), this, [this] { ShowHelp(this, ctx_.prompter, DefaultHelpFile()); })
      ->setObjectName(QStringLiteral("mnuHelp"));
}

// Null while the browser is not inside a subwindow, as during the first loadFiles from
// OpenSpcWindow.
QMdiSubWindow* frmBrowser::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

bool frmBrowser::loadFiles() {
  FileDialogRequest request;
  request.title = "Select Map Files for SPC";
  request.filter = "DELVARIS (*.map)|*.map";
  request.initialPath = session_.files().directory();
  request.fileMustExist = true;
  return loadPaths(ctx_.prompter.openFileNames(request));
}

// False means an empty list, and then nothing has been touched: a cancelled dialog leaves the
// current set on show. True says only that a load was tried, so callers ask loaded() before they
// switch the layout.
bool frmBrowser::loadPaths(const std::vector<std::string>& paths) {
  if (paths.empty()) return false;

  // tileFile_ holds indices into the set, so the tiles go before the set does. The list is
  // refreshed straight after the clearing, so that it does not show vanished rows while the new
  // files load.
  destroyTiles();
  session_.clear();
  refreshList();
  clearPanel();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  session_.load(paths, ctx_.prompter, ctx_.progress, ctx_.times, SpcSettingsOf(ctx_.standards, ctx_.locale));
  refreshList();
  if (loaded()) fillGlobalPanel();
  picBrowser_->hide();
  picChart_->hide();
  VScroll1_->hide();
  // A load ends with neither page showing; chart and list actions stay disabled until one of the
  // SPC-Tools views is picked.
  mode_ = Mode::None;
  updateActions();
  QApplication::restoreOverrideCursor();
  return true;
}

void frmBrowser::dragEnterEvent(QDragEnterEvent* event) {
  // Any local path makes the drag welcome; SpcFilesOf makes its choice among them at the drop.
  if (!LocalPathsOf(event->mimeData()).empty()) event->acceptProposedAction();
}

void frmBrowser::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = SpcFilesOf(LocalPathsOf(event->mimeData()));
  // A drop without usable files is left unaccepted and does not disturb the loaded set.
  if (paths.empty()) return;
  event->acceptProposedAction();
  if (loadPaths(paths) && loaded()) enterSpcLayout();
}

// Derives the panel's state from mode_ without changing it, so it can run each time the window
// comes to the front. Local statistics belong to the chart, and the list is the one mode without a
// tab strip.
void frmBrowser::enterSpcLayout() {
  ctx_.panel.setSpcView(true);
  ctx_.panel.setLocalStatisticsVisible(mode_ == Mode::Chart);
  ctx_.panel.setTabStripVisible(mode_ != Mode::List);
  ctx_.shell.setSpcLayout(true);
}

void frmBrowser::showBrowser() {
  picChart_->hide();
  picBrowser_->show();
  mode_ = Mode::Browser;
  updateActions();
  ctx_.panel.setTabStripVisible(true);
  ctx_.panel.selectTab(0);
  ctx_.panel.setLocalStatisticsVisible(false);
  if (session_.files().directory().empty()) {
    ctx_.prompter.message(
        {"No SPC directory specified", "No SPC Directory", MessageButtons::Ok, MessageIcon::None, false});
    return;
  }
  // Tiles already built are merely placed again; plotting the maps is the slow part and is
  // repeated only after destroyTiles.
  if (tilesBuilt_)
    layoutTiles();
  else
    buildTiles();
}

void frmBrowser::showTrendChart() {
  picBrowser_->hide();
  picChart_->show();
  chart_->show();
  fgrid_->hide();
  lblView_->show();
  cboView_->show();
  // showTrendList empties this box, so it is refilled on the way back; the count check prevents
  // double entries when the chart is picked twice in a row.
  if (cboView_->count() == 0)
    for (int v = 1; v <= kViewCount; ++v) cboView_->addItem(qtext(kViewNames[v]));
  mode_ = Mode::Chart;
  updateActions();
  ctx_.panel.setTabStripVisible(true);
  ctx_.panel.setLocalStatisticsVisible(true);
  // Each opening starts from date order and the minimum view, whatever was chosen before. The sort
  // box must be set before viewChosen runs, which reads it to choose the point labels.
  cboSort_->setCurrentIndex(kSortDateTime);
  cboView_->setCurrentIndex(kViewMinimum - 1);
  if (!loaded()) return;
  SortRowsForChart(session_.files().rows(), kSortDateTime);
  refreshList();
  viewChosen(kViewMinimum);
}

void frmBrowser::showTrendList() {
  picBrowser_->hide();
  picChart_->show();
  chart_->hide();
  lblView_->hide();
  cboView_->clear();
  cboView_->hide();
  fgrid_->show();
  mode_ = Mode::List;
  updateActions();
  // Tab 0 comes up before the strip disappears, since there is no strip to switch with afterwards.
  ctx_.panel.selectTab(0);
  ctx_.panel.setTabStripVisible(false);
  ctx_.panel.setLocalStatisticsVisible(false);
  cboSort_->setCurrentIndex(kSortDateTime);
  sortChosen(kSortDateTime);
}

// In chart mode ties fall back to the file name. The list is sorted just once, so ties keep the
// order of the sort before: by Operator and then by Equipment leaves the operators in order within
// each equipment.
void frmBrowser::sortChosen(int key) {
  if (!loaded()) return;
  if (mode_ == Mode::Chart) {
    SortRowsForChart(session_.files().rows(), key);
    refreshList();
    // The run rules follow the chart's order: the view's frame is filled again too.
    viewChosen(cboView_->currentIndex() + 1);
    return;
  }
  SortRows(session_.files().rows(), key);
  refreshList();
  fgrid_->selectAll();
}

// The range check also catches an emptied view box, whose index of -1 arrives here as view 0.
void frmBrowser::viewChosen(int view) {
  if (!loaded() || view < 1 || view > kViewCount) return;
  fillViewPanel(view);
  const TrendChart chart = session_.chart(view);
  const std::vector<SpcRow>& rows = session_.files().rows();
  chart_->showChart(chart, TrendPointTexts(rows, view, cboSort_->currentIndex()),
                    ToleranceLines(chart, view, session_.settings().tolerance));
}

// Must follow each change of mode_ or of the loaded set. Copy List stays available in chart mode,
// where the list is hidden but its rows still hold the chart's order.
void frmBrowser::updateActions() {
  const bool chart = mode_ == Mode::Chart && loaded();
  copyChart_->setEnabled(chart);
  saveChart_->setEnabled(chart);
  resetZoom_->setEnabled(chart);
  copyList_->setEnabled(loaded() && (mode_ == Mode::Chart || mode_ == Mode::List));
}

void frmBrowser::copyChart() { QApplication::clipboard()->setImage(chart_->chartImage()); }

void frmBrowser::copyList() {
  // The list text is 8-bit while QString::fromStdString expects UTF-8, hence the conversion in
  // between.
  QApplication::clipboard()->setText(QString::fromStdString(TextToUtf8(TrendListText(session_.files().rows()))));
}

void frmBrowser::saveChart() {
  FileDialogRequest request;
  request.title = "Save Chart";
  request.filter = "PNG Image (*.png)|*.png|SVG Image (*.svg)|*.svg";
  request.initialPath = session_.files().directory();
  request.confirmOverwrite = true;
  const std::optional<std::string> path = ctx_.prompter.saveFileName(request);
  if (!path) return;
  QString file = qtext(*path);
  const QString suffix = QFileInfo(file).suffix().toLower();
  // The suffix decides the kind of file, so a name with neither suffix gets one: "trend.v2"
  // becomes "trend.v2.png", while "trend.SVG" is left alone.
  if (suffix != QStringLiteral("png") && suffix != QStringLiteral("svg")) file += QStringLiteral(".png");
  if (!chart_->saveChart(file))
    ctx_.prompter.message({"The chart could not be written to " + stdText(file) + ".", "Save Chart", MessageButtons::Ok,
                           MessageIcon::Exclamation, false});
}

void frmBrowser::refreshList() { model_->refresh(); }

// Empty texts go through the same fill routines as real ones, so the labels they write are blanked
// by the same name tables. A value label added to one of the panel fills needs its blanking here.
void frmBrowser::clearPanel() {
  fillFrame(ctx_.panel, "lblG", StatisticsTexts{});
  fillFrame(ctx_.panel, "lblL", StatisticsTexts{});
  fillCapability(ctx_.panel, "lblCG", CapabilityTexts{});
  fillCapability(ctx_.panel, "lblCL", CapabilityTexts{});
  setPanelLabel(ctx_.panel, QStringLiteral("lblLViolations"), {});
  ctx_.panel.setCapabilityShown(false);
  for (const char* name : {"lblNoFiles", "lblNoSites", "lblSitesPerFile"})
    setPanelLabel(ctx_.panel, QString::fromLatin1(name), {});
}

void frmBrowser::fillGlobalPanel() {
  const GlobalPanel p = session_.globalPanel();
  fillFrame(ctx_.panel, "lblG", p.statistics);
  setPanelLabel(ctx_.panel, QStringLiteral("lblNoFiles"), p.files);
  setPanelLabel(ctx_.panel, QStringLiteral("lblNoSites"), p.sites);
  setPanelLabel(ctx_.panel, QStringLiteral("lblSitesPerFile"), p.sitesPerFile);
  const bool limits = session_.settings().tolerance.any();
  // Blank texts are written when no tolerance limit is set, so that figures from earlier limits do
  // not linger in the labels.
  fillCapability(ctx_.panel, "lblCG", limits ? session_.capabilityPanel(session_.globalCapability()) : CapabilityTexts{});
  ctx_.panel.setCapabilityShown(limits);
}

void frmBrowser::fillViewPanel(int view) {
  const StatisticsTexts texts = session_.viewPanel(view);
  fillFrame(ctx_.panel, "lblL", texts);
  ctx_.panel.setLocalStatisticsTitle(qtext(texts.title));
  // The count belongs to the current order of the rows as well as to the view, so it is taken from
  // a newly made chart.
  setPanelLabel(ctx_.panel, QStringLiteral("lblLViolations"),
                std::to_string(session_.chart(view).violations.size()));
  const bool limits = session_.settings().tolerance.any();
  fillCapability(ctx_.panel, "lblCL", limits ? session_.capabilityPanel(session_.viewCapability(view)) : CapabilityTexts{});
  ctx_.panel.setLocalCapabilityTitle(qtext(std::string(kViewNames[view]) + " Capability"));
}

void frmBrowser::showFileInfo(int fileIndex) {
  // File indices count from 1; one outside the set is ignored.
  if (fileIndex < 1 || fileIndex > session_.files().count()) return;
  ctx_.shell.showInfoOf(session_.files().map(fileIndex), true);
}

// Tiles count from 1 and slot 0 is a placeholder, so a selected_ of 0 finds no tile and stands for
// no selection.
tessal::Vistile* frmBrowser::tile(int k) const {
  return k >= 1 && k < static_cast<int>(tiles_.size()) ? tiles_[static_cast<std::size_t>(k)] : nullptr;
}

void frmBrowser::buildTiles() {
  if (!loaded()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int n = session_.files().count();
  ProgressScope progress(ctx_.progress, "Loading ...", 0, n);
  // The tiles go by file name; the list keeps the order its "Sorted by:" names, also when
  // new options rebuild the tiles behind the list or the chart.
  const std::vector<int> order = FileNameOrder(session_.files().rows());
  tiles_.reserve(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) {
    const int file = order[static_cast<std::size_t>(k - 1)];
    wafer& map = session_.files().map(file);
    progress.setLabel("Plot " + map.filename);
    progress.setValue(k);
    tessal::Vistile* tile = MakeBrowserTile(board_, map);
    // The tiles made so far stay usable: the steps below go by tileCount(), not by n.
    if (tile == nullptr) break;
    tile->setObjectName(QStringLiteral("WinWafer%1").arg(k));
    connect(tile, &tessal::Vistile::Click, this, [this, k] { clickTile(k); });
    connect(tile, &tessal::Vistile::DblClick, this, [this, k] { doubleClickTile(k); });
    // Both lists grow in step, because k is the place on the board and file the index in the set.
    // If file 3 comes first by name, tileFile_[1] is 3.
    tiles_.push_back(tile);
    tileFile_.push_back(file);
  }
  // Positions are set before the tiles are shown, so they do not appear piled up in the board's
  // corner first.
  layoutTiles();
  for (int k = 1; k <= tileCount(); ++k) tiles_[static_cast<std::size_t>(k)]->show();
  tilesBuilt_ = true;
  QApplication::restoreOverrideCursor();
}

// The placeholder in slot 0 survives both resizes, so the next build starts at index 1 again.
// Clearing tilesBuilt_ makes showBrowser plot anew and stops the resize handler from laying out an
// empty board.
void frmBrowser::destroyTiles() {
  for (std::size_t k = 1; k < tiles_.size(); ++k) delete tiles_[k];
  tiles_.resize(1);
  tileFile_.resize(1);
  selected_ = 0;
  tilesBuilt_ = false;
  VScroll1_->setValue(0);
  VScroll1_->hide();
}

void frmBrowser::layoutTiles() {
  const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VScroll1_);
  const int width = picBrowser_->width(), height = picBrowser_->height();
  const TileGrid grid = LayoutTiles(width, height, barWidth, kTileWidth, kTileHeight, tileCount());
  for (int k = 1; k <= tileCount(); ++k) {
    const TilePlace place = TilePosition(grid, k, kTileWidth, kTileHeight);
    tiles_[static_cast<std::size_t>(k)]->move(place.x, place.y);
  }
  VScroll1_->setGeometry(width - barWidth, 0, barWidth, height);
  // The range comes before the value is read for the board's offset: a larger window can shorten
  // the range, and the scroll bar then pulls its value back into it.
  VScroll1_->setRange(0, grid.scrollMaximum);
  board_->setGeometry(0, -TileScrollOffset(kTileHeight, VScroll1_->value()), width - barWidth, grid.boardHeight);
  VScroll1_->setVisible(grid.scrollMaximum > 0);
  VScroll1_->raise();
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
  // The filter watches without consuming: the resize still reaches picBrowser_. Before the tiles
  // are built there is nothing to place.
  if (watched == picBrowser_ && event->type() == QEvent::Resize && tilesBuilt_) layoutTiles();
  return QWidget::eventFilter(watched, event);
}

void frmBrowser::clickTile(int k) {
  tessal::Vistile* chosen = tile(k);
  if (chosen == nullptr) return;
  // The old tile loses its mark before the new one gets it, so a second click on the selected tile
  // leaves it marked.
  if (tessal::Vistile* previous = tile(selected_)) previous->SetBackColor(palette().color(QPalette::Button));
  ctx_.panel.selectTab(1);
  chosen->SetBackColor(kSelectedTile);
  showFileInfo(tileFile_[static_cast<std::size_t>(k)]);
  selected_ = k;
}

void frmBrowser::doubleClickTile(int k) {
  if (tile(k) == nullptr) return;
  // Asked before the click is carried out, so with no slot free the selection and the file
  // information stay as they are.
  if (ctx_.shell.GetFreeIndex() >= kNoFreeSlot) {
    ctx_.prompter.message({"Can not open new map file, too many open files !", "Open Error", MessageButtons::Ok,
                           MessageIcon::None, false});
    return;
  }
  clickTile(k);
  // The slot gets its own copy: the set keeps the browser's scaling and its statistics
  // stay true to the files, whatever the slot's map goes through.
  auto copy = std::make_unique<wafer>(session_.files().map(tileFile_[static_cast<std::size_t>(k)]));
  copy->setMaximalMinial(copy->maxi, copy->mini);
  // The shell leaves the SPC layout only once the map is open; if opening fails, the browser stays
  // in front as it was.
  if (!ctx_.shell.openInFreeSlot(std::move(copy), false)) return;
  ctx_.panel.setSpcView(false);
  ctx_.shell.setSpcLayout(false);
  if (QMdiSubWindow* sub = subWindow()) {
    // Put away instead of closed, so the set and its tiles survive; OpenSpcWindow finds this
    // window again and maximizes it.
    sub->showMinimized();
    sub->hide();
  }
}

void frmBrowser::showOptions() {
  frmSPCOpt dialog(SpcSettingsOf(ctx_.standards, ctx_.locale), ctx_.locale, ctx_.prompter, this);
  if (dialog.exec() != QDialog::Accepted) return;
  applyOptions(dialog.settings(), dialog.cl_changed(), dialog.show_changed(), dialog.analysis_changed());
}

// The settings are stored and saved even with no set loaded, since the next loadPaths reads them
// from the standards. With a set loaded, the flags limit the work to what the changed options
// touch.
void frmBrowser::applyOptions(const SpcSettings& settings, bool clChanged, bool showChanged, bool analysisChanged) {
  StoreSpcSettings(ctx_.standards, settings, ctx_.locale);
  SaveSection(ctx_.standards, SettingsSection::Spc, ctx_.settings, ctx_.locale);
  if (!loaded()) return;
  // Changed analysis options alone keep the tiles; they are plotted again for new control limits
  // or scaling, and only if they had been built.
  const bool rebuild = tilesBuilt_ && (clChanged || showChanged);
  if (clChanged) {
    session_.limitsChanged(settings);
    fillGlobalPanel();
    if (mode_ == Mode::Chart) viewChosen(cboView_->currentIndex() + 1);
  }
  if (showChanged) session_.scalingChanged(settings);
  // When the control limits changed too, the branch above has already handed over the same
  // settings and refilled the panel.
  if (analysisChanged && !clChanged) {
    session_.analysisChanged(settings);
    fillGlobalPanel();
    if (mode_ == Mode::Chart) viewChosen(cboView_->currentIndex() + 1);
  }
  // Comes last, because the tiles are plotted from the session's maps and those must have taken
  // the new settings first.
  if (rebuild) {
    destroyTiles();
    buildTiles();
  }
}

void frmBrowser::closeEvent(QCloseEvent* event) {
  // The set goes; the main window gets its panel, toolbar and file label back.
  destroyTiles();
  session_.clear();
  // The model still stands on the session's rows until the window is deleted, so it has to learn
  // that they are gone.
  refreshList();
  clearPanel();
  ctx_.shell.DelMenuLabel(stdText(kCaption));
  ctx_.panel.setSpcView(false);
  ctx_.panel.setLocalStatisticsVisible(false);
  ctx_.panel.setCapabilityShown(false);
  ctx_.shell.setSpcLayout(false);
  event->accept();
}

}  // namespace delvaris
