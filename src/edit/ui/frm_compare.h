#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "model/prompter.h"
#include "model/wafer.h"
#include "model/progress.h"
#include "shell/shell_model.h"

class QListWidget;
class QListWidgetItem;

namespace delvaris {

class CaptionLabel;
class PreviewPicture;
class StatusArea;

// "Compare Map-Files": two maps X and Y, from the slots or loaded through "other",
// combined site by site into a new map that OK hands to a free slot.
class frmCompare : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLoadPlaces = 10;

  // minimise: the main window's "minimise every plot window", run when a result is stored.
  frmCompare(ShellModel& shell, Prompter& prompter, ProgressReporter& progress, std::function<void()> minimise,
             QWidget* parent = nullptr);
  ~frmCompare() override;

  // The finished result, or null.
  const wafer* result() const { return resultReady_ ? result_.get() : nullptr; }

 public slots:
  void accept() override;

 private:
  struct Side {
    QListWidget* list = nullptr;
    PreviewPicture* picture = nullptr;
    PreviewPicture* arrow = nullptr;
    const wafer* map = nullptr;
    QString name;
  };
  void choose(Side& side, QListWidgetItem* item);
  // Reads a map through the file dialog into the first free place; its place or -1.
  int loadOther();
  void chooseOperation(int row);
  void discardResult();
  void fillList(QListWidget* list);

  ShellModel& shell_;
  Prompter& prompter_;
  ProgressReporter& progress_;
  std::function<void()> minimise_;
  std::array<std::unique_ptr<wafer>, kLoadPlaces> loaded_;
  std::unique_ptr<wafer> result_;
  bool resultReady_ = false;
  int picks_ = 0;

  Side x_, y_;
  QListWidget* lstOperation_;
  PreviewPicture* picResult_;
  PreviewPicture* picEquals_;
  CaptionLabel* lblResult_;
};

// File -> Compare: refuses when all ten slots are used, else runs the dialog.
void RunCompare(ShellModel& shell, Prompter& prompter, StatusArea& status, std::function<void()> minimise,
                QWidget* parent);

}  // namespace delvaris
