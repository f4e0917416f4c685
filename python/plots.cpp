// Map.render, Map.render_to and the notebook picture, over the command line's renderer.
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstring>
#include <mutex>

#include "binding_support.h"
#include "plots/plot_option_words.h"
#include "plots/plot_picture.h"
#include "plots/ui/image_png.h"
#include "plots/ui/painter_surface.h"

namespace py = pybind11;

namespace delvaris::python {

namespace {

void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) PySys_WriteStderr("%s\n", message.toUtf8().constData());
}

// The drawing needs an application; none is ever shown, so it runs offscreen unless the
// caller chose a platform. Made once, under the GIL, and kept for the interpreter's life.
void ensureApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quietQtMessages);
  static int argc = 1;
  static char name[] = "delvaris";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

// The renderer's font look-ups keep a cache that is not safe across threads: pictures
// are drawn one at a time, with the GIL released so that other threads go on.
std::mutex& drawingLock() {
  static std::mutex lock;
  return lock;
}

// render's keywords as the command line's words: name → --name, True → a switch.
PlotPictureOptions optionsOf(const std::string& kindName, int size, bool plotOnly, const py::kwargs& kwargs) {
  const PlotKindWords* kind = PlotKindByName(kindName);
  if (kind == nullptr) throw py::value_error("unknown plot kind: " + kindName);
  std::set<std::string> switches;
  std::map<std::string, std::string> values = {{"--size", std::to_string(size)}};
  if (plotOnly) switches.insert("--plot-only");
  for (const auto& [key, value] : kwargs) {
    std::string name = "--" + py::str(key).cast<std::string>();
    for (char& c : name)
      if (c == '_') c = '-';
    if (kind->switches.count(name) != 0 || kCommonPlotSwitches.count(name) != 0) {
      if (!py::isinstance<py::bool_>(value)) throw py::value_error(name.substr(2) + " is True or False");
      if (value.cast<bool>()) switches.insert(name);
    } else if (kind->valued.count(name) != 0 || kCommonPlotValued.count(name) != 0) {
      if (py::isinstance<py::bool_>(value)) throw py::value_error(name.substr(2) + " takes a value");
      values[name] = py::str(value).cast<std::string>();
    } else {
      throw py::value_error("unknown option " + name.substr(2) + " for the " + kindName + " plot");
    }
  }
  PlotPictureOptions options;
  options.kind = kind->kind;
  if (const auto error = ReadPlotOptionWords(switches, values, options)) throw py::value_error(*error);
  return options;
}

// The contour plot's one-time note, as a Python warning rather than a box.
void warnAbout(const CollectingPrompter& prompter) {
  const std::string text = prompter.text("");
  if (!text.empty() && PyErr_WarnEx(PyExc_UserWarning, text.c_str(), 1) != 0) throw py::error_already_set();
}

// The picture as the command line writes it into a PNG, in RGB.
QImage drawPicture(const wafer& source, const PlotPictureOptions& options, CollectingPrompter& prompter) {
  ensureApplication();
  wafer w = source;  // drawing may note things in the map; the Python object stays as it was
  const PictureSize size = PlotPictureSize(options);
  QImage image;
  QString why;
  {
    py::gil_scoped_release release;
    const std::lock_guard<std::mutex> hold(drawingLock());
    image = DrawnPicture(QSize(size.width, size.height),
                         [&](PlotSurface& page) { DrawPlotPicture(w, page, options, prompter); }, &why);
  }
  if (image.isNull()) throw py::value_error(why.toStdString());
  return image.convertToFormat(QImage::Format_RGB888);
}

py::array_t<uint8_t> render(const wafer& w, const std::string& kind, int size, bool plotOnly, const py::kwargs& kwargs) {
  const PlotPictureOptions options = optionsOf(kind, size, plotOnly, kwargs);
  CollectingPrompter prompter;
  const QImage image = drawPicture(w, options, prompter);
  warnAbout(prompter);
  const py::ssize_t height = image.height(), width = image.width();
  py::array_t<uint8_t> out({height, width, py::ssize_t{3}});
  uint8_t* p = out.mutable_data();
  for (int row = 0; row < image.height(); ++row)
    std::memcpy(p + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 3, image.constScanLine(row),
                static_cast<std::size_t>(width) * 3);
  return out;
}

void renderTo(const wafer& source, const PathArg& path, const std::string& kind, int size, bool plotOnly,
              const py::kwargs& kwargs) {
  const PlotPictureOptions options = optionsOf(kind, size, plotOnly, kwargs);
  ensureApplication();
  wafer w = source;
  CollectingPrompter prompter;
  const PictureSize picture = PlotPictureSize(options);
  QString failure;
  bool ok = false;
  {
    py::gil_scoped_release release;
    const std::lock_guard<std::mutex> hold(drawingLock());
    ok = RenderToFile(QString::fromStdString(path.text), QSize(picture.width, picture.height),
                      [&](PlotSurface& page) { DrawPlotPicture(w, page, options, prompter); }, &failure);
  }
  if (!ok) RaiseOSError(failure.toStdString());
  warnAbout(prompter);
}

py::bytes pngOf(const wafer& w) {
  CollectingPrompter prompter;
  const QImage image = drawPicture(w, PlotPictureOptions{}, prompter);
  return py::bytes(PngOf(image));
}

}  // namespace

void BindPlots(py::class_<wafer, std::shared_ptr<wafer>>& map) {
  map.def("render", &render, py::arg("kind") = "2d", py::arg("size") = 600, py::arg("plot_only") = false,
          "The picture of a plot as an RGB array (height, width, 3), pixel for pixel the command line's PNG.\n"
          "kind: 2d, 2ds, 3d, 3ds, contour, 1d or histogram; options are the command line's with _ for -\n"
          "(res=5, marks=True, sigma=0.5, style='wire', locale='de', ...).")
      .def("render_to", &renderTo, py::arg("path"), py::arg("kind") = "2d", py::arg("size") = 600,
           py::arg("plot_only") = false, "Writes the picture of a plot to a .png, .svg or .pdf file.")
      .def("_repr_png_", &pngOf, "The 2D plot, for notebooks.");
}

}  // namespace delvaris::python
