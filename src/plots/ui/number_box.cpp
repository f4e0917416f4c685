/*
 * Filters typing in a line edit: each user edit is either kept and announced through accepted(),
 * or undone.
 */
#include "plots/ui/number_box.h"

#include <QSignalBlocker>

namespace delvaris {

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!rule_ || rule_(text)) {
      last_ = text;
      emit accepted(text);
      return;
    }
    // Keeps textChanged listeners from seeing the text put back.
    const QSignalBlocker quiet(this);
    setText(fallback_.isNull() ? last_ : fallback_);
    last_ = this->text();
  });
}

void NumberBox::setValueText(const QString& text) {
  const QSignalBlocker quiet(this);
  setText(text);
  last_ = text;
}

}  // namespace delvaris
