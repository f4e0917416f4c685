// Map.apply, compare, spc and Map.interpolate.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <random>

#include "binding_support.h"
#include "edit/map_operations.h"
#include "edit/operation_words.h"
#include "model/file_names.h"
#include "model/map_file.h"
#include "model/progress.h"
#include "plots/interpolation.h"
#include "shell/spc_standards.h"
#include "spc/spc_json.h"
#include "spc/spc_session.h"
#include "spc/trend_sort.h"

namespace py = pybind11;

namespace delvaris::python {

namespace {

// ("add", 5) → the command line's words "add 5".
std::vector<std::string> operationWords(const py::iterable& operations) {
  std::vector<std::string> words;
  for (const py::handle& op : operations) {
    // A Python str is itself a sequence, so it has to be caught before the tuple case; otherwise
    // "sqrt" would be split into the words s, q, r and t.
    if (py::isinstance<py::str>(op)) {
      words.push_back(op.cast<std::string>());
      continue;
    }
    if (!py::isinstance<py::sequence>(op)) throw py::value_error("an operation is a name or a tuple such as ('add', 5)");
    // The words of all operations go into one flat list: [('add', 5), ('rotate', 90)] gives add,
    // 5, rotate, 90. Numbers take the form Python's str gives them.
    for (const py::handle& word : op.cast<py::sequence>()) words.push_back(py::str(word).cast<std::string>());
  }
  return words;
}

// Words and map are checked first, under the GIL; then the whole chain runs without it on one
// MapOperations, so each step works on the outcome of the one before. The outcome is a new map.
std::shared_ptr<wafer> apply(const wafer& source, const py::iterable& operations) {
  // Python's str writes 0.5 with a point whatever the system's locale, so the words must be read
  // back with the point locale.
  const NumberLocale locale = NumberLocale::point();
  std::vector<OperationStep> steps;
  if (const std::string error = ParseOperationWords(operationWords(operations), steps, locale); !error.empty())
    throw py::value_error(error);
  if (source.GetNop() == 0) throw py::value_error("No grid defined, perform an operation!");
  CollectingPrompter prompter;
  std::unique_ptr<wafer> result;
  {
    // No Python object may be touched until this block ends. The result is declared outside it, so
    // that a refusal is raised with the GIL held again.
    py::gil_scoped_release release;
    MapOperations ops(source, locale);
    bool ok = true;
    // The first refused step stops the chain: later steps are skipped, takeResult is not called,
    // and the null result becomes the ValueError below.
    for (const OperationStep& step : steps)
      if (ok) ok = ops.perform(step.op, step.parameters, prompter);
    if (ok) result = ops.takeResult();
  }
  if (!result) throw py::value_error(prompter.text("the operation was refused"));
  return std::shared_ptr<wafer>(std::move(result));
}

std::shared_ptr<wafer> compare(const std::string& opName, const wafer& x, const wafer& y, bool transform) {
  const auto op = CompareOperationByName(opName);
  if (!op) throw py::value_error("unknown operation: " + opName);
  // CompareMaps asks before it transforms differing grids, and nobody is there to answer. The
  // transform flag answers for the caller; a No gives a null result and so a ValueError.
  CollectingPrompter prompter(transform);
  std::unique_ptr<wafer> result;
  {
    py::gil_scoped_release release;
    result = CompareMaps(x, y, *op, x.filename, y.filename, prompter);
  }
  if (!result) throw py::value_error(prompter.text("the comparison was refused"));
  // CompareMaps fills in the name and the geometry but leaves this flag alone, so it is set here.
  result->NewFile = true;
  return std::shared_ptr<wafer>(std::move(result));
}

using FloatArray = py::array_t<float, py::array::c_style | py::array::forcecast>;

py::array_t<float> interpolate(const wafer& w, const FloatArray& x, const FloatArray& y) {
  // The dimension counts are compared first, since std::equal reads as many entries of y's shape
  // as x has. Nothing is broadcast: shapes (3,) and (1, 3) are refused.
  if (x.ndim() != y.ndim() || !std::equal(x.shape(), x.shape() + x.ndim(), y.shape()))
    throw py::value_error("x and y must have the same shape");
  py::array_t<float> out(std::vector<py::ssize_t>(x.shape(), x.shape() + x.ndim()));
  // FloatArray forces contiguous C-order floats, so plain pointers can walk arrays of any shape;
  // (2, 3) is simply n = 6 points. The pointers are taken before the GIL is released.
  const float *px = x.data(), *py_ = y.data();
  float* pv = out.mutable_data();
  const py::ssize_t n = x.size();
  {
    py::gil_scoped_release release;
    Interpolator(w).atPoints(px, py_, static_cast<std::size_t>(n), pv);
  }
  return out;
}

// A limit as SPC Options' box would hold it: a text as typed, a number in the locale's form.
std::optional<std::string> limitText(const std::optional<py::object>& value, const NumberLocale& locale) {
  if (!value || value->is_none()) return std::nullopt;
  std::string text = py::str(*value).cast<std::string>();
  return py::isinstance<py::str>(*value) ? text : InLocale(std::move(text), locale);
}

// Maps given as objects enter the set as files of their names in a folder of their own.
class MapFolder {
 public:
  // Runs on every way out of spc, exceptions included. The error_code overload keeps a failed
  // removal from throwing out of a destructor.
  ~MapFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored_);
  }
  std::string add(const wafer& w) {
    // The folder is made with the first map object, so a set given only as paths creates none.
    if (path_.empty()) {
      std::random_device random;
      path_ = std::filesystem::temp_directory_path() / ("delvaris-spc-" + std::to_string(random()));
      std::filesystem::create_directory(path_);
    }
    std::string name = FileNamePart(w.filename);
    if (name.empty()) name = "map.map";
    // Each map gets a numbered subfolder, so two maps both named a.map become 0/a.map and 1/a.map
    // instead of one overwriting the other.
    const std::filesystem::path folder = path_ / std::to_string(count_++);
    std::filesystem::create_directory(folder);
    const std::string file = (folder / name).string();
    // Saving works on a copy, so whatever it changes in the map does not reach the caller's Python
    // object.
    wafer copy = w;
    CollectingPrompter prompter;
    if (!SaveMapFile(copy, file, prompter)) RaiseOSError(prompter.text("Cannot write " + file));
    return file;
  }

 private:
  // Empty until the first add, which is also how the destructor knows there is nothing to remove.
  std::filesystem::path path_;
  int count_ = 0;
  std::error_code ignored_;
};

// Sort key, rules and limits are checked before any map is written or loaded, so a bad argument
// costs no file work.
py::object spc(const py::iterable& inputs, const std::optional<py::object>& ucl, const std::optional<py::object>& lcl,
               const std::optional<py::object>& lsl, const std::optional<py::object>& usl, const py::iterable& rules,
               const std::string& sort, const std::string& localeName) {
  const NumberLocale locale = LocaleByName(localeName);
  const int sortKey = SortKeyByName(sort);
  if (sortKey < 0) throw py::value_error("unknown sort key: " + sort);
  std::string ruleList;
  // Joins the rules with commas for ParseRuleList: (1, 2, 3, 4) becomes "1,2,3,4".
  for (const py::handle& r : rules) ruleList += (ruleList.empty() ? "" : ",") + py::str(r).cast<std::string>();
  const auto switches = ParseRuleList(ruleList);
  if (!switches) throw py::value_error("rules are rule numbers 1 to 8");
  // The limits go in by position as ucl, lcl, lsl, usl: upper before lower for the first pair,
  // lower before upper for the second.
  const SpcOptionsOutcome options =
      FirstRunSpcOptions({limitText(ucl, locale), limitText(lcl, locale), limitText(lsl, locale), limitText(usl, locale)}, *switches, locale);
  if (!options.accepted) RaiseRefusal(options.message);
  // Must outlive the load below, because the paths handed to the session point into this folder.
  MapFolder folder;
  std::vector<std::string> paths;
  for (const py::handle& input : inputs) {
    if (py::isinstance<wafer>(input))
      paths.push_back(folder.add(input.cast<const wafer&>()));
    else
      paths.push_back(input.cast<PathArg>().text);
  }
  if (paths.empty()) throw py::value_error("expected at least one map");
  CollectingPrompter prompter;
  std::string json;
  bool loaded = false;
  {
    py::gil_scoped_release release;
    NoProgress progress;
    SpcSession session(locale);
    loaded = session.load(paths, prompter, progress, SpcFileTimes(locale), options.settings);
    if (loaded) {
      // Sorting comes before SpcJson, which writes from the same session. The JSON leaves the
      // block as a plain string, so no Python object is needed without the GIL.
      SortRows(session.files().rows(), sortKey);
      json = SpcJson(session);
    }
  }
  if (!loaded) RaiseOSError(prompter.text("no map loaded"));
  // Files that could not be read were left out of the set, as the window does.
  const std::string skipped = prompter.text("");
  // PyErr_WarnEx returns nonzero when the caller's warning filter turns warnings into errors; the
  // Python exception is then already set and only has to be passed on.
  if (!skipped.empty() && PyErr_WarnEx(PyExc_UserWarning, skipped.c_str(), 1) != 0) throw py::error_already_set();
  return py::module_::import("json").attr("loads")(json);
}

}  // namespace

void BindOperations(py::module_& m, MapClass& map) {
  map.def("apply", &apply, py::arg("operations"),
          "A new map: the operations applied in order, as Perform Operation does; named after the chain.\n"
          "operations: [('add', 5), ('rotate', 90), ('sqrt',), ('move', 1, -2), ('mirror', 'horizontal'), ...]")
      .def("interpolate", &interpolate, py::arg("x"), py::arg("y"),
           "The 2D plot's interpolation at the points (x, y) in mm, in the shape of x.");
  m.def("compare", &compare, py::arg("op"), py::arg("x_map"), py::arg("y_map"), py::arg("transform") = true,
        "x_map and y_map combined site by site: add, subtract, multiply, divide, mean, root-sum-squares or\n"
        "root-diff-squares. On different grids the map with fewer sites is carried onto the other's grid,\n"
        "unless transform is False (ValueError).");
  // A None default arrives in spc as an empty optional, which limitText hands on as "no text
  // given".
  m.def("spc", &spc, py::arg("maps_or_paths"), py::arg("ucl") = py::none(), py::arg("lcl") = py::none(),
        py::arg("lsl") = py::none(), py::arg("usl") = py::none(), py::arg("rules") = py::make_tuple(1, 2, 3, 4),
        py::arg("sort") = "Date Time", py::arg("locale") = "C",
        "The SPC set of the maps as `delvaris-cli spc --json` gives it. ucl and lcl keep the first-run\n"
        "limits when None; lsl and usl set the tolerance for capability.");
}

}  // namespace delvaris::python
