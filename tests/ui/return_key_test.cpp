#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <initializer_list>

#include "edit/ui/frm_edit.h"
#include "edit/ui/frm_gen_edit.h"
#include "edit/ui/frm_operation.h"
#include "import/ui/frm_imp_opt.h"
#include "model/progress.h"
#include "plots/ui/frm_options.h"
#include "plots/ui/plot_option_dialogs.h"
#include "print/ui/frm_print.h"
#include "shell/memory_settings_store.h"
#include "shell/ui/mdi_wafer.h"
#include "support/fake_shell_host.h"
#include "support/next_dialog.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

const QString kDemo = QStringLiteral(DEMO_DIR "/demo_polar49.map");

void pressReturn(QWidget* target) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(target, &press);
}

// Return in every enabled text box of the shown dialog, sent where the key arrives (an
// editable combo box takes it itself), presses the named button once. The button's own
// work is cut off so that the dialog stays as it is between the boxes.
void expectReturnPresses(QDialog& d, const char* buttonName, std::initializer_list<const char*> except = {}) {
  SCOPED_TRACE(d.objectName().toStdString());
  ASSERT_TRUE(d.isVisible());
  auto* button = d.findChild<QPushButton*>(QString::fromLatin1(buttonName));
  ASSERT_NE(button, nullptr) << buttonName;
  QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
  int pressed = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&pressed] { ++pressed; });
  int boxes = 0;
  for (QLineEdit* box : d.findChildren<QLineEdit*>()) {
    bool skipped = !box->isEnabled();
    for (const char* name : except) skipped = skipped || box->objectName() == QLatin1String(name);
    if (skipped) continue;
    auto* combo = qobject_cast<QComboBox*>(box->parentWidget());
    const int before = pressed;
    pressReturn(combo != nullptr ? static_cast<QWidget*>(combo) : box);
    EXPECT_EQ(pressed, before + 1) << box->objectName().toStdString();
    ++boxes;
  }
  EXPECT_GT(boxes, 0);
}

wafer fourSites() {
  wafer w;
  w.WafDiam = 200.0f;
  w.test_diam = 190.0f;
  w.flat_ratio = 1.0f;
  w.SetNop(4);
  for (int i = 1; i <= 4; ++i) w.SetGridValue(10.0f * static_cast<float>(i), 0.0f, static_cast<float>(i));
  w.MaxMin();
  w.filename = "four.map";
  return w;
}

// The site editor's OK takes Return from its boxes; the edit box over a cell keeps Enter
// to end the edit, and a key in the table starts one.
TEST(ReturnKey, SiteEditorPressesOkButTheCellEditKeepsEnter) {
  test::ScriptedPrompter prompter;
  frmEdit d(prompter, NumberLocale::point(), WaferDefaults{}, nullptr);
  d.SetActWaferInfo(fourSites());
  d.show();
  expectReturnPresses(d, "cmdOK", {"txtEdit"});

  int ok = 0;
  QObject::connect(d.findChild<QPushButton*>("cmdOK"), &QAbstractButton::clicked, [&ok] { ++ok; });
  d.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
  QTableView* table = d.siteTable();
  table->setCurrentIndex(table->model()->index(1, 2));
  pressReturn(table);
  ASSERT_TRUE(d.editBox()->isVisible());
  d.editBox()->setText(QStringLiteral("7"));
  pressReturn(d.editBox());
  EXPECT_FALSE(d.editBox()->isVisible());
  EXPECT_EQ(d.editor().rows()[1].value, 7.0f);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(d.isVisible());
}

TEST(ReturnKey, OptionDialogsPressOk) {
  test::ScriptedPrompter prompter;
  const NumberLocale locale = NumberLocale::comma();
  {
    frmGenEdit d(WaferDefaults{}, locale, prompter);
    d.show();
    expectReturnPresses(d, "cmdOK");
  }
  {
    frmImpOpt d(ImportDefaults{200, 194, "1"}, locale, prompter, nullptr);
    d.show();
    expectReturnPresses(d, "cmdOK");
  }
  {
    MemorySettingsStore store;
    CRegSettings settings(store);
    Standards standards;
    ApplyDefaults(standards, SettingsSection::Plot);
    frmOptions d(standards, settings, locale, prompter);
    d.show();
    expectReturnPresses(d, "cmdOK");
  }
  {
    frmPlotHist d(prompter, locale);
    d.show();
    expectReturnPresses(d, "cmdOK");
  }
}

// In the operations dialog Return performs the operation whose parameter was typed: OK
// would store the result of the operations before it and drop the typed one.
TEST(ReturnKey, OperationParametersPressPerform) {
  test::ScriptedPrompter prompter;
  test::FakeHost host;
  Standards standards;
  ShellModel shell(prompter, standards, NumberLocale::point(), host);
  NoProgress progress;
  const wafer source = fourSites();
  frmOperation d(source, shell, prompter, progress, NumberLocale::point(), nullptr);
  d.show();
  d.findChild<QListWidget*>("lstOperation")->setCurrentRow(0);  // Add: Perform enabled
  expectReturnPresses(d, "cmdPerform");
}

TEST(ReturnKey, PrintDialogPressesOk) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  window.show();
  window.plotCommand(1);
  QApplication::processEvents();
  bool ran = false;
  test::onNextDialog<frmprint>([&ran](frmprint& d) {
    ran = true;
    // The header and footer page hides OK; its text box fills a cell through "Text".
    expectReturnPresses(d, "cmdOK", {"txtText"});
    d.reject();
  });
  window.action("MFP")->trigger();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace delvaris
