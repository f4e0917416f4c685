/*
 * Makes Return or Enter in the text boxes of an area click one button, by means of an event
 * filter. PressOnReturn creates a single filter, owned by the area, and installs it on each box
 * found that is not excluded. An editable combo box gets it too, beside its inner line edit.
 */
#include "plots/ui/return_key.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace delvaris {

namespace {

class ReturnFilter final : public QObject {
 public:
  ReturnFilter(QObject* parent, QPushButton* button) : QObject(parent), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter arrives with KeypadModifier set and still counts as plain; with Shift or
    // Ctrl the key goes on to the widget.
    const bool plain = key->modifiers() == Qt::NoModifier ||
                       (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
    if (!plain || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)) return false;
    // An open list of a combo box takes Return as its choice.
    if (const auto* combo = qobject_cast<const QComboBox*>(watched); combo && combo->view()->isVisible())
      return false;
    // The key is consumed even when the button is hidden, disabled or already deleted, so the box
    // does not act on it either.
    if (button_ && button_->isVisible() && button_->isEnabled()) button_->click();
    return true;
  }

 private:
  QPointer<QPushButton> button_;
};

}  // namespace

void PressOnReturn(QWidget* area, QPushButton* button, std::initializer_list<const QWidget*> except) {
  button->setDefault(true);
  auto* filter = new ReturnFilter(area, button);
  const auto excluded = [&](const QWidget* w) {
    for (const QWidget* e : except)
      if (w == e) return true;
    return false;
  };
  for (QLineEdit* box : area->findChildren<QLineEdit*>()) {
    if (excluded(box)) continue;
    // The key of an editable combo box goes to the combo box itself.
    if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget()); combo && combo->lineEdit() == box)
      combo->installEventFilter(filter);
    box->installEventFilter(filter);
  }
}

}  // namespace delvaris
