/*
 * Prints one line per file with the kinds its content fits, and sums up the outcome in the exit
 * status.
 */
#include "detect_command.h"

#include <iostream>

#include "cli_args.h"
#include "import/kind_detector.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli detect FILE...\n"
    "  prints for each FILE its path, a tab and the kinds its content fits, best first,\n"
    "  separated by commas (map for a map file, otherwise an import FORMAT), or unknown.\n"
    "  Exit 0 when every file was recognised, 1 otherwise\n";

}  // namespace

int runDetect(const std::vector<std::string>& words) {
  const CliArgs args(words, {}, {});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return UsageError(args.error(), kUsage);
  if (args.positional().empty()) return UsageError("expected a file", kUsage);
  // A file that is not recognised clears this for good but does not stop the loop, so the later
  // files are still listed.
  bool all = true;
  for (const std::string& path : args.positional()) {
    const std::vector<DetectedKind> kinds = DetectFileKinds(path);
    std::cout << path << '\t';
    if (kinds.empty()) std::cout << "unknown";
    // Two kinds a and b print as "a,b"; the first gets no comma.
    for (std::size_t i = 0; i < kinds.size(); ++i) std::cout << (i ? "," : "") << kinds[i].name;
    std::cout << '\n';
    all = all && !kinds.empty();
  }
  return all ? 0 : 1;
}

}  // namespace delvaris::cli
