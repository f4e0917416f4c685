#pragma once

#include <QLineEdit>
#include <functional>

namespace delvaris {

// A text box that refuses invalid typing at once: a text its rule rejects is replaced by
// the box's fallback (by default the last accepted text).
class NumberBox : public QLineEdit {
  Q_OBJECT
 public:
  using Rule = std::function<bool(const QString&)>;
  explicit NumberBox(QWidget* parent = nullptr);

  void setRule(Rule rule) { rule_ = std::move(rule); }
  // The text put back when typing is refused; empty: the last accepted text.
  void setFallback(const QString& text) { fallback_ = text; }
  // Sets the text without the rule, as the new last accepted text.
  void setValueText(const QString& text);

 signals:
  // An accepted change, after the rule.
  void accepted(const QString& text);

 private:
  Rule rule_;
  QString fallback_;
  QString last_;
};

}  // namespace delvaris
