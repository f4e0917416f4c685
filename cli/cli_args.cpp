/*
 * Sorts the words of one subcommand into positionals, switches and valued options in a single
 * pass, and supplies the usage output, overwrite test and locale lookup that commands share. A
 * command asks helpAsked() before ok(), because a line with --help may carry an error as well. The
 * overwrite test belongs before the output is opened.
 */
#include "cli_args.h"

#include <iostream>

#include "model/same_file.h"

namespace delvaris::cli {

CliArgs::CliArgs(const std::vector<std::string>& words, const std::set<std::string>& switches,
                 const std::set<std::string>& valued) {
  // The first error is kept, but the rest is still read for a --help.
  const auto fail = [this](std::string message) {
    // Words are read left to right, so the leftmost error is the one reported.
    if (error_.empty()) error_ = std::move(message);
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--help") {
      help_ = true;
      continue;
    }
    // "-o" is stored here whether or not valued lists it; a repeated option keeps its last value.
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
        fail("missing value after " + w);
        continue;
      }
      // The next word is taken whatever it looks like: "--select --help" stores "--help" as the
      // value and leaves help_ false.
      values_[w] = words[++i];
    } else {
      fail("unknown option " + w);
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

int PrintUsage(const char* usage) {
  std::cout << usage;
  return 0;
}

bool WritesOverInput(const std::string& output, const std::vector<std::string>& inputs) {
  return WritesOverInput(output, FileIdentities(inputs));
}

bool WritesOverInput(const std::string& output, const FileIdentities& inputs) {
  const std::string* input = inputs.sameAs(output);
  if (input == nullptr) return false;
  std::cerr << "the output " << output << " is the input file " << *input << "; nothing was written\n";
  return true;
}

std::optional<NumberLocale> LocaleOption(const CliArgs& args) {
  const std::string name = args.value("--locale").value_or("C");
  if (name == "C") return NumberLocale::point();
  if (name == "de") return NumberLocale::comma();
  return std::nullopt;
}

}  // namespace delvaris::cli
