// The Python face of the libraries: argument conversion and names only.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding_support.h"
#include "import/answered_import_ui.h"
#include "import/import_file.h"
#include "import/import_options_check.h"
#include "import/kind_detector.h"
#include "model/decimal_text.h"
#include "model/file_names.h"
#include "model/map_file.h"
#include "model/text_encoding.h"

namespace py = pybind11;

namespace delvaris::python {

namespace {

// Pairs a remark's Python name with the wafer member that holds it, so one loop can reach the
// fields by name.
struct Remark {
  const char* name;
  std::string wafer::*field;
};

// Both makeMap and remarksOf walk this table, so the names accepted by the constructor are the
// ones the remarks property returns. A new entry extends both.
constexpr Remark kRemarks[] = {
    {"Meas_unit", &wafer::Meas_unit}, {"special", &wafer::special}, {"equip", &wafer::equip},
    {"wafer", &wafer::wafer_},        {"operator", &wafer::operator_}, {"fab", &wafer::fab},
    {"lot", &wafer::lot},             {"meq", &wafer::meq},
};

using FloatArray = py::array_t<float, py::array::c_style | py::array::forcecast>;

// One site coordinate or value per entry, sites 1..n.
FloatArray siteArray(const wafer& w, float (wafer::*get)(int) const) {
  // The array is a fresh copy, so writing to it from Python leaves the map unchanged. Sites count
  // from 1 and array entries from 0: entry 0 holds site 1.
  FloatArray out(w.siteCount());
  float* p = out.mutable_data();
  for (int i = 1; i <= w.siteCount(); ++i) p[i - 1] = (w.*get)(i);
  return out;
}

// A diameter argument as the dialog's box would hold it: a text as typed, a number in
// the locale's form.
std::string diameterText(const py::handle& value, const NumberLocale& locale) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  // The number becomes text so that it passes through the same check as typed input. With the "de"
  // locale 194.5 turns into "194,5"; a str argument is not converted and must already use the
  // locale's decimal sign.
  return InLocale(RoundTripText(value.cast<float>()), locale);
}

std::shared_ptr<wafer> makeMap(const FloatArray& x, const FloatArray& y, const FloatArray& values,
                               const py::handle& wafDiam, const py::handle& testDiam, bool flat,
                               const std::optional<py::dict>& remarks, const std::string& name) {
  if (x.ndim() != 1 || y.ndim() != 1 || values.ndim() != 1)
    throw py::value_error("x, y and values must be one-dimensional");
  const py::ssize_t n = values.shape(0);
  if (x.shape(0) != n || y.shape(0) != n) throw py::value_error("x, y and values must have one entry per site");
  // Must come before the sites are stored: the loop below narrows the site number to int16_t and
  // relies on this limit.
  if (n > wafer::kMaxSites)
    throw py::value_error("a map holds at most " + std::to_string(wafer::kMaxSites) + " sites");
  // The constructor has no locale argument, so diameters given as text are read with a decimal
  // point.
  const NumberLocale point = NumberLocale::point();
  const std::string test = diameterText(testDiam, point), waf = diameterText(wafDiam, point);
  // The conversions below dereference toNumber's result without a test, so both texts have to pass
  // this check first.
  if (const auto error = DiameterInputError(test, waf, point)) RaiseRefusal(*error);
  auto w = std::make_shared<wafer>();
  w->reset();
  SetDiameters(*w, static_cast<float>(*point.toNumber(test)), static_cast<float>(*point.toNumber(waf)));
  w->flat_ratio = flat ? kFlatRatio : kNotchRatio;
  if (remarks) {
    for (const auto& [key, value] : *remarks) {
      // Keys and values both go through Python's str(), so {"lot": 17} stores "17".
      const std::string k = py::str(key);
      const Remark* r = nullptr;
      for (const Remark& candidate : kRemarks)
        if (k == candidate.name) r = &candidate;
      // A misspelt name raises instead of being dropped silently. The map is still local at this
      // point, so the caller never sees a half-filled one.
      if (r == nullptr) throw py::value_error("unknown remark: " + k);
      (*w).*(r->field) = TypedTextBytes(py::str(value).cast<std::string>());
    }
  }
  w->SetNop(static_cast<float>(n));
  // Plain indexing works because FloatArray asks for contiguous floats: pybind11 converts an
  // integer array or a slice such as a[::2] into a suitable copy before the call.
  const float *px = x.data(), *py_ = y.data(), *pv = values.data();
  for (py::ssize_t i = 0; i < n; ++i) w->SetGridValueD(static_cast<int16_t>(i + 1), px[i], py_[i], pv[i]);
  w->MaxMin();
  w->filename = TypedTextBytes(name);
  w->NewFile = true;
  return w;
}

std::shared_ptr<wafer> readMap(const std::string& path) {
  CollectingPrompter prompter;
  auto w = std::make_shared<wafer>();
  bool ok = false;
  {
    // Other Python threads can run during the read. The prompter keeps messages as C++ strings,
    // and the exception is raised only after this scope ends, since setting a Python error needs
    // the GIL.
    py::gil_scoped_release release;
    ok = ReadMapFile(*w, path, prompter);
  }
  if (!ok) RaiseOSError(prompter.text("No valid map file " + path));
  return w;
}

void saveMap(const wafer& source, const std::string& path) {
  // Saving marks the map as saved; the Python object stays as it was.
  wafer copy = source;
  CollectingPrompter prompter;
  bool ok = false;
  {
    py::gil_scoped_release release;
    ok = SaveMapFile(copy, path, prompter);
  }
  if (!ok) RaiseOSError(prompter.text("Cannot write " + path));
}

// Reports the figures stored in the map; nothing is recalculated here.
py::dict statistics(const wafer& w) {
  py::dict d;
  d["mean"] = w.mean;
  d["std_dev"] = w.StdDev;
  d["maximum"] = w.maxi;
  d["minimum"] = w.mini;
  d["range"] = w.range;
  d["hi_lo"] = w.HiLo.toSingle();
  return d;
}

py::dict remarksOf(const wafer& w) {
  py::dict d;
  // Stored bytes become UTF-8 for Python, the opposite direction to TypedTextBytes in makeMap.
  for (const Remark& r : kRemarks) d[r.name] = TextToUtf8(w.*(r.field));
  return d;
}

// An unreadable input is an OSError with the system's reason, before any reader runs.
void requireReadable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Saved at once, because later library calls may overwrite errno.
    const int e = errno;
    // Given the number, reason and path as arguments, Python picks the matching subclass itself:
    // ENOENT arrives as FileNotFoundError.
    PyErr_SetObject(PyExc_OSError,
                    py::make_tuple(e, std::string(std::strerror(e)), py::str(path)).ptr());
    throw py::error_already_set();
  }
}

// The fields are filled by position in import_file and records, so a change in their order must be
// made there too.
struct ImportRequest {
  std::string path;
  std::string kind = "auto";
  // These are Python references, so a request has to be created and destroyed with the GIL held.
  // importMap turns them into text before it first releases the GIL.
  py::object wafDiam, testDiam;
  bool flat = false;
  std::optional<std::string> delimiter;
  std::optional<std::string> select;
  std::string locale = "C";
  bool listOnly = false;
};

// The import road of the command line's import: the kind given or detected, the
// dialogs answered from the request.
struct ImportOutcome {
  // Null when only the titles were asked for; offered is then the result. After an import it is
  // the other way round: map is set and offered stays empty.
  std::shared_ptr<wafer> map;
  std::vector<std::string> offered;
};

// Arguments are checked before the reader runs: locale, readable file, kind, diameters, then the
// delimiter. Wrong arguments raise ValueError, while a file that cannot be opened or imported
// raises OSError.
ImportOutcome importMap(const ImportRequest& r) {
  const NumberLocale locale = LocaleByName(r.locale);
  requireReadable(r.path);
  const bool detect = r.kind == "auto";
  // Finding nothing is an error only for a kind the caller named. For "auto" the pointer is set
  // further down from the detected name.
  const ImportKindInfo* kind = FindImportKindByCliName(r.kind);
  if (!kind && !detect) throw py::value_error("unknown kind: " + r.kind);
  ImportAnswers answers;
  answers.testDiam = diameterText(r.testDiam, locale);
  answers.wafDiam = diameterText(r.wafDiam, locale);
  // Also applies when detection later finds a map file, although that file is then read without
  // these diameters.
  if (const auto error = DiameterInputError(answers.testDiam, answers.wafDiam, locale)) RaiseRefusal(*error);
  answers.flat = r.flat;
  answers.select = r.select;
  answers.listOnly = r.listOnly;
  if (detect) {
    AutoImportKind detected;
    {
      py::gil_scoped_release release;
      detected = DetectImportKind(r.path);
    }
    // Raised outside the block above, because building a Python exception needs the GIL back.
    if (!detected.refusal.empty()) throw py::value_error(detected.refusal);
    // A map file has no records to choose from, so a listing comes back empty and the file is not
    // read as a map.
    if (detected.name == "map") return {r.listOnly ? nullptr : readMap(r.path), {}};
    kind = FindImportKindByCliName(detected.name);
    // From here on kind is dereferenced, so a detected name that is not in the table has to stop
    // here.
    if (!kind) throw py::value_error("unknown kind: " + detected.name);
  }
  answers.delimiter = ImportDelimiter(r.delimiter, detect, kind->kind, r.path);
  // An empty delimiter is refused before the reader starts.
  if (answers.delimiter.empty()) throw py::value_error(std::string(kEnterDelimiter));

  CollectingPrompter prompter;
  AnsweredImportUi ui(std::move(answers), locale, prompter);
  std::unique_ptr<wafer> map;
  {
    py::gil_scoped_release release;
    map = ImportFile(kind->kind, r.path, std::string(), ui);
  }
  // Comes before the test for a missing map, so a listing returns the titles offered so far even
  // if the reader produced no map.
  if (r.listOnly) return {nullptr, ui.offered()};
  if (!map) {
    const std::string message = prompter.text("Cannot import " + r.path);
    // A record or column that could not be selected is the caller's mistake and becomes a
    // ValueError; other failures are put down to the file.
    if (ui.selectRefused()) throw py::value_error(message);
    RaiseOSError(message);
  }
  // Python holds maps by shared_ptr, so ownership passes over from the reader's unique_ptr without
  // copying the map.
  return {std::shared_ptr<wafer>(std::move(map)), {}};
}

}  // namespace

void BindMaps(py::module_& m, py::class_<wafer, std::shared_ptr<wafer>>& map) {
  // The diameters are taken as plain objects so that a number or a text is accepted; diameterText
  // tells them apart.
  map.def(py::init([](const FloatArray& x, const FloatArray& y, const FloatArray& values, const py::object& wafDiam,
                      const py::object& testDiam, bool flat, const std::optional<py::dict>& remarks,
                      const std::string& name) { return makeMap(x, y, values, wafDiam, testDiam, flat, remarks, name); }),
          py::arg("x"), py::arg("y"), py::arg("values"), py::arg("wafer_diameter") = 200.0,
          py::arg("test_diameter") = 190.0, py::arg("flat") = false, py::arg("remarks") = py::none(),
          py::arg("name") = "",
          "A map from site positions (mm from the centre) and values, one entry per site.")
      .def_property_readonly("x", [](const wafer& w) { return siteArray(w, &wafer::siteX); },
                             "The sites' x positions (mm), in file order.")
      .def_property_readonly("y", [](const wafer& w) { return siteArray(w, &wafer::siteY); },
                             "The sites' y positions (mm), in file order.")
      .def_property_readonly("values", [](const wafer& w) { return siteArray(w, &wafer::siteValue); },
                             "The sites' values, in file order.")
      .def_property_readonly("wafer_diameter", [](const wafer& w) { return w.WafDiam; })
      .def_property_readonly("test_diameter", [](const wafer& w) { return w.test_diam; })
      .def_property_readonly("flat", [](const wafer& w) { return w.flat_ratio != kNotchRatio; },
                             "True for a flat, False for a notch.")
      .def_property_readonly("remarks", &remarksOf, "The eight remark fields, by their names in the file.")
      .def_property_readonly("name", [](const wafer& w) { return TextToUtf8(w.filename); },
                             "The file name, or the name of the result of an operation.")
      .def("__len__", [](const wafer& w) { return w.siteCount(); })
      .def("__repr__",
           [](const wafer& w) {
             return "<delvaris.Map '" + TextToUtf8(w.filename) + "', " + std::to_string(w.siteCount()) + " sites>";
           })
      .def("stats", &statistics, "The statistics panel: mean, std_dev, maximum, minimum, range, hi_lo.")
      .def("save", [](const wafer& w, const PathArg& path) { saveMap(w, path.text); }, py::arg("path"),
           "Writes the map file; OSError when it cannot be written.");

  m.def("read_map", [](const PathArg& path) { return readMap(path.text); }, py::arg("path"),
        "Reads a map file; OSError with the program's message when it is not one.");
  m.def(
      "detect",
      [](const PathArg& path) {
        std::vector<DetectedKind> kinds;
        {
          // Only C++ data is touched in this scope. pybind11 turns the returned strings into a
          // Python list after the lambda ends, with the GIL held again.
          py::gil_scoped_release release;
          kinds = DetectFileKinds(path.text);
        }
        std::vector<std::string> names;
        for (const DetectedKind& k : kinds) names.push_back(k.name);
        return names;
      },
      py::arg("path"), "The kinds the file's content fits, best first ('map' or an import kind); [] when none.");
  m.def(
      "import_file",
      [](const PathArg& path, const std::string& kind, const py::object& wafDiam, const py::object& testDiam, bool flat,
         const std::optional<std::string>& delimiter, const std::optional<SelectArg>& select,
         const std::string& locale) {
        ImportRequest r{path.text, kind, wafDiam, testDiam, flat, delimiter, std::nullopt, locale, false};
        // SelectArg has already turned an int into text, so select=2 and select="2" ask for the
        // same thing.
        if (select) r.select = select->text;
        // Never None: without listOnly, importMap either returns a map or raises.
        return importMap(r).map;
      },
      py::arg("path"), py::arg("kind") = "auto", py::arg("wafer_diameter") = 200.0, py::arg("test_diameter") = 194.0,
      py::arg("flat") = false, py::arg("delimiter") = py::none(), py::arg("select") = py::none(),
      py::arg("locale") = "C",
      "Imports an instrument file (or reads a map file) as the command line's import does.\n"
      "kind: 'auto' (the kind the content shows) or an import kind; delimiter: blank, tab,\n"
      "comma, semicolon or the text (None: blank, or for a detected table its own);\n"
      "select: the record or column, by number or title (None: the first).");
  m.def(
      "records",
      [](const PathArg& path, const std::string& kind, const std::string& locale) {
        // The diameters are fixed valid values, needed only to pass importMap's check, since the
        // caller receives titles and no map. The final true is listOnly.
        ImportRequest r{path.text, kind, py::float_(200.0), py::float_(194.0), false, std::nullopt, std::nullopt,
                        locale, true};
        return importMap(r).offered;
      },
      py::arg("path"), py::arg("kind") = "auto", py::arg("locale") = "C",
      "The titles the record or column picker would offer; [] when the file holds one.");
}

}  // namespace delvaris::python
