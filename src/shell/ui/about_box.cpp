/*
 * Builds a small fixed-size dialog and, on request, a plain-text report about the machine. The
 * constructor lays out icon, text column, separator and buttons; OK closes the dialog through
 * accept. The other button runs a short chain: SystemInfoLines gathers the details,
 * SystemInfoMessage wraps them in a request, and showSystemInfo hands that to the prompter.
 * Nothing is kept between clicks, so each click queries the system again.
 */
#include "shell/ui/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSysInfo>

#include "build_info.h"

namespace delvaris {

namespace {

constexpr int kIconSize = 32;

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// Trims first, then drops a blank value or the single word "unknown" in any case, so a detail that
// could not be found leaves no line behind.
void addLine(QStringList& lines, const char* name, const QString& value) {
  const QString v = value.trimmed();
  if (!v.isEmpty() && v.compare("unknown", Qt::CaseInsensitive) != 0) lines << QString(name) + ": " + v;
}

}  // namespace

QStringList SystemInfoLines() {
  QStringList lines;
  addLine(lines, "Operating system", QSysInfo::prettyProductName());
  addLine(lines, "Product", (QSysInfo::productType() + ' ' + QSysInfo::productVersion()));
  addLine(lines, "Kernel", (QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion()));
  addLine(lines, "CPU architecture", QSysInfo::currentCpuArchitecture());
  addLine(lines, "Build architecture", QSysInfo::buildAbi());
  addLine(lines, "Host name", QSysInfo::machineHostName());
  addLine(lines, "Qt version", QString::fromLatin1(qVersion()));
  // Without a screen the pointer is null and the three display lines are left out.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize size = screen->size();
    // Qt gives the size in device-independent pixels: a 3840 x 2160 screen scaled by 2 is listed
    // as 1920 x 1080.
    addLine(lines, "Screen size", QString("%1 x %2 pixels").arg(size.width()).arg(size.height()));
    addLine(lines, "Screen resolution", QString("%1 dpi").arg(qRound(screen->logicalDotsPerInch())));
    addLine(lines, "Colour depth", QString("%1 bits").arg(screen->depth()));
  }
  return lines;
}

MessageRequest SystemInfoMessage(const QStringList& lines) {
  MessageRequest request;
  request.title = "System Information";
  request.buttons = MessageButtons::Ok;
  if (lines.isEmpty()) {
    request.text = "System Information not available.";
    request.icon = MessageIcon::Exclamation;
  } else {
    // The request carries Latin-1 bytes, one per character, not UTF-8.
    request.text = lines.join('\n').toLatin1().toStdString();
    request.icon = MessageIcon::Information;
  }
  return request;
}

// CustomizeWindowHint switches off the default title bar parts, so the ones wanted are listed one
// by one. The prompter is held by reference and must outlive the dialog.
AboutBox::AboutBox(QWidget* parent, Prompter& prompter)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter) {
  setObjectName("frmAbout");
  setWindowTitle("DELVARIS-Info");
  setModal(true);

  auto* icon = new QLabel(this);
  icon->setObjectName("picIcon");
  QIcon appIcon = QApplication::windowIcon();
  if (appIcon.isNull()) appIcon = style()->standardIcon(QStyle::SP_ComputerIcon);
  icon->setPixmap(appIcon.pixmap(kIconSize, kIconSize));
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* title = namedLabel(this, "lblTitle", "DELVARIS for Win95/NT");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);

  auto* text = new QVBoxLayout;
  text->addWidget(title);
  text->addWidget(namedLabel(this, "lblVersion", QString::fromLatin1(build::kVersion)));
  text->addSpacing(8);
  text->addWidget(namedLabel(this, "lblDescription0", QString::fromLatin1(build::kCompany)));
  // Numbers 1 to 4 follow the company line, which took 0: i = 0 makes lblDescription1 from
  // kContact[0]. kContact needs at least four entries.
  for (int i = 0; i < 4; ++i) {
    const QByteArray name = "lblDescription" + QByteArray::number(i + 1);
    text->addWidget(namedLabel(this, name.constData(), QString::fromLatin1(build::kContact[i])));
  }

  // Sunken line: a dark and a light stroke.
  auto* separator = new QFrame(this);
  separator->setObjectName("linSeparator");
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);

  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* sysInfo = new QPushButton("&System-Info...", this);
  sysInfo->setObjectName("cmdSysInfo");
  // Otherwise this button would become the default on getting the focus; now Enter still means OK.
  sysInfo->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(sysInfo, &QPushButton::clicked, this, &AboutBox::showSystemInfo);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(sysInfo);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addLayout(text, 0, 1);
  grid->setColumnMinimumWidth(0, kIconSize + 8);
  grid->addWidget(separator, 1, 0, 1, 2);
  grid->addLayout(buttons, 2, 0, 1, 2);
  // Ties the dialog to its layout's size hint, so it grows with longer texts but cannot be resized
  // by hand.
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres on each show, leaving task bars out. With 1920 x 1040 available from the origin and a
  // 300 x 200 dialog, (959, 519) - (149, 99) puts its corner at (810, 420).
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void AboutBox::showSystemInfo() { prompter_.message(SystemInfoMessage(SystemInfoLines())); }

}  // namespace delvaris
