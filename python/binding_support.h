#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/text_encoding.h"
#include "model/wafer.h"

namespace delvaris::python {

// The messages the libraries would show, kept for the exception that reports them. A
// Yes/No question is answered as told; anything else is closed without a choice.
class CollectingPrompter final : public Prompter {
 public:
  explicit CollectingPrompter(bool answerYes = false) : answerYes_(answerYes) {}

  MessageAnswer message(const MessageRequest& request) override {
    if (request.buttons != MessageButtons::Ok && answerYes_) return MessageAnswer::Yes;
    std::string text = request.text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    texts_.push_back(TextToUtf8(text));
    if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
  }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }

  // The messages shown, one a line; fallback when there was none.
  std::string text(const std::string& fallback) const {
    if (texts_.empty()) return fallback;
    std::string all;
    for (const std::string& t : texts_) all += (all.empty() ? "" : "\n") + t;
    return all;
  }

 private:
  bool answerYes_;
  std::vector<std::string> texts_;
};

[[noreturn]] inline void RaiseOSError(const std::string& message) {
  PyErr_SetString(PyExc_OSError, message.c_str());
  throw pybind11::error_already_set();
}

// A refusal the libraries would show in a message box, as the ValueError that reports it.
[[noreturn]] inline void RaiseRefusal(std::string message) {
  while (!message.empty() && message.back() == '\n') message.pop_back();
  throw pybind11::value_error(message);
}

// A number's text as a box in the locale holds it: its decimal point the locale's.
inline std::string InLocale(std::string number, const NumberLocale& locale) {
  for (char& c : number)
    if (c == '.') c = locale.decimalSeparator;
  return number;
}

// "C" or "de", as the command line's --locale.
inline NumberLocale LocaleByName(const std::string& name) {
  if (name == "C") return NumberLocale::point();
  if (name == "de") return NumberLocale::comma();
  throw pybind11::value_error("locale must be C or de");
}

// A path argument: str, bytes or os.PathLike.
struct PathArg {
  std::string text;
};

// A record or column: its number or its title.
struct SelectArg {
  std::string text;
};

}  // namespace delvaris::python

namespace pybind11::detail {

template <>
struct type_caster<delvaris::python::PathArg> {
  PYBIND11_TYPE_CASTER(delvaris::python::PathArg, const_name("str | os.PathLike"));
  bool load(handle src, bool) {
    object path = reinterpret_steal<object>(PyOS_FSPath(src.ptr()));
    if (!path) {
      PyErr_Clear();
      return false;
    }
    if (PyBytes_Check(path.ptr())) {
      value.text.assign(PyBytes_AS_STRING(path.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(path.ptr())));
    } else {
      Py_ssize_t size = 0;
      const char* utf8 = PyUnicode_AsUTF8AndSize(path.ptr(), &size);
      if (utf8 == nullptr) {
        PyErr_Clear();
        return false;
      }
      value.text.assign(utf8, static_cast<std::size_t>(size));
    }
    // A path with a NUL byte names no file.
    return value.text.find('\0') == std::string::npos;
  }
};

template <>
struct type_caster<delvaris::python::SelectArg> {
  PYBIND11_TYPE_CASTER(delvaris::python::SelectArg, const_name("int | str"));
  bool load(handle src, bool) {
    if (PyBool_Check(src.ptr())) return false;
    if (PyLong_Check(src.ptr())) {
      value.text = str(src).cast<std::string>();
      return true;
    }
    if (!PyUnicode_Check(src.ptr())) return false;
    value.text = src.cast<std::string>();
    return true;
  }
};

}  // namespace pybind11::detail

namespace delvaris::python {

using MapClass = pybind11::class_<wafer, std::shared_ptr<wafer>>;
void BindMaps(pybind11::module_& m, MapClass& map);
void BindPlots(MapClass& map);
void BindOperations(pybind11::module_& m, MapClass& map);

}  // namespace delvaris::python
