#pragma once

#include <map>
#include "model/number_locale.h"
#include "model/same_file.h"
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace delvaris::cli {

// Arguments of one subcommand: positional words, "--flag" switches and "--name value"
// options. Which names take a value is told up front so that a bad line is refused.
// "--help" is every subcommand's switch, and wins over whatever else is wrong.
class CliArgs {
 public:
  CliArgs(const std::vector<std::string>& words, const std::set<std::string>& switches,
          const std::set<std::string>& valued);

  bool helpAsked() const { return help_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<std::string>& positional() const { return positional_; }
  bool has(const std::string& name) const { return switches_.count(name) != 0 || values_.count(name) != 0; }
  std::optional<std::string> value(const std::string& name) const;
  const std::set<std::string>& switches() const { return switches_; }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::vector<std::string> positional_;
  std::set<std::string> switches_;
  std::map<std::string, std::string> values_;
  std::string error_;
  bool help_ = false;
};

// Prints why a command line was refused and the command's usage; the exit status 2.
int UsageError(const std::string& message, const char* usage);
// Prints the command's usage on stdout, as asked for by --help; the exit status 0.
int PrintUsage(const char* usage);

// True, with the refusal on stderr, when output names one of inputs: the command must
// then write nothing (exit 2).
bool WritesOverInput(const std::string& output, const std::vector<std::string>& inputs);
bool WritesOverInput(const std::string& output, const FileIdentities& inputs);

// The --locale option: "C" (the default) for ".", "de" for ",". Empty for anything else.
std::optional<NumberLocale> LocaleOption(const CliArgs& args);

}  // namespace delvaris::cli
