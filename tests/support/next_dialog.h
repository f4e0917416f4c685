#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace delvaris::test {

// Runs `act` on the first visible top-level widget of type T once the event loop of the
// dialog under test runs (the dialog is shown before its exec() loop starts).
template <typename T>
void onNextDialog(std::function<void(T&)> act) {
  QTimer::singleShot(0, [act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) return act(*d);
    ADD_FAILURE() << "no dialog open";
  });
}

// Runs `answer` on the application's modal widget once its own loop runs; a dialog that
// opens a moment later (after a drop has ended) is waited for a little.
inline void whenModal(std::function<void(QWidget*)> answer, int tries = 100) {
  QTimer::singleShot(tries > 0 ? 5 : 0, [answer, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && tries > 0) return whenModal(answer, tries - 1);
    ASSERT_NE(modal, nullptr);
    answer(modal);
  });
}

// Clicks the dialog's button of that object name.
inline void click(QWidget& dialog, const char* name) {
  auto* b = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

}  // namespace delvaris::test
