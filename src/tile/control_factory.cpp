/*
 * Turns a control identifier into a new widget, owned by the parent if given.
 */
#include "tile/control_factory.h"

#include "tile/vistile.h"

namespace tessal {

QWidget* CreateControl(const QString& progId, QWidget* parent) {
  if (progId == QLatin1String("Tessal.Vistile")) return new Vistile(parent);
  return nullptr;
}

}  // namespace tessal
