#pragma once

#include <initializer_list>

class QPushButton;
class QWidget;

namespace delvaris {

// Return or Enter in a text box under area presses button, the dialog's default: an
// editable combo box would keep the key, and a plain box would only reach a default that
// some other button may have taken. Boxes in except (the site table's edit box, whose
// Enter ends the cell edit) keep the key. Boxes made later are not covered.
void PressOnReturn(QWidget* area, QPushButton* button, std::initializer_list<const QWidget*> except = {});

}  // namespace delvaris
