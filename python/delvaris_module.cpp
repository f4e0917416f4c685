/*
 * Creates the Python module and registers the Map class before passing it to the three functions
 * that fill it.
 */
#include <pybind11/pybind11.h>

#include "binding_support.h"

PYBIND11_MODULE(delvaris, m) {
  m.doc() = "Wafer maps: read, import, plot, interpolate, combine and follow them.";
  pybind11::class_<delvaris::wafer, std::shared_ptr<delvaris::wafer>> map(m, "Map", "One wafer map.");
  delvaris::python::BindMaps(m, map);
  delvaris::python::BindPlots(map);
  delvaris::python::BindOperations(m, map);
}
