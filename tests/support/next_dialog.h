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

// Clicks the dialog's button of that object name.
inline void click(QWidget& dialog, const char* name) {
  auto* b = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

}  // namespace delvaris::test
