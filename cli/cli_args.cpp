#include "cli_args.h"

#include <iostream>

namespace delvaris::cli {

CliArgs::CliArgs(const std::vector<std::string>& words, const std::set<std::string>& switches,
                 const std::set<std::string>& valued) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.size() < 2 || w.compare(0, 2, "--") != 0) {
      if (w == "-o" && i + 1 < words.size()) {
        values_["-o"] = words[++i];
        continue;
      }
      positional_.push_back(w);
      continue;
    }
    if (switches.count(w)) {
      switches_.insert(w);
    } else if (valued.count(w)) {
      if (i + 1 >= words.size()) {
        error_ = "missing value after " + w;
        return;
      }
      values_[w] = words[++i];
    } else {
      error_ = "unknown option " + w;
      return;
    }
  }
}

std::optional<std::string> CliArgs::value(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int UsageError(const std::string& message, const char* usage) {
  std::cerr << message << '\n' << usage;
  return 2;
}

std::optional<NumberLocale> LocaleOption(const CliArgs& args) {
  const std::string name = args.value("--locale").value_or("C");
  if (name == "C") return NumberLocale::point();
  if (name == "de") return NumberLocale::comma();
  return std::nullopt;
}

}  // namespace delvaris::cli
