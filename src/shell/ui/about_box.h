#pragma once

#include <QDialog>
#include <QStringList>

#include "model/prompter.h"

namespace delvaris {

// This machine's system details, one "name: value" line each; empty when nothing could
// be found out.
QStringList SystemInfoLines();

// The message that "System-Info..." shows for those lines.
MessageRequest SystemInfoMessage(const QStringList& lines);

// The about box: program, version, maker and contact lines, and the system details.
class AboutBox : public QDialog {
  Q_OBJECT
 public:
  AboutBox(QWidget* parent, Prompter& prompter);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showSystemInfo();

  Prompter& prompter_;
};

}  // namespace delvaris
