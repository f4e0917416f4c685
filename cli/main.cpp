/*
 * Takes the command line apart just far enough to find the command, hands the remaining words to
 * that command's run function and exits with whatever it returns. Help and version are answered
 * here without calling a command. Reading options, doing the work and reporting its failures
 * belong to the run functions; what stays here is the general help text, the list of command names
 * and the exit status of a line whose command cannot be told.
 */
#include <iostream>
#include <string>
#include <vector>

#include "build_info.h"
#include "compare_command.h"
#include "export_command.h"
#include "grid_command.h"
#include "import_command.h"
#include "info_command.h"
#include "link_command.h"
#include "ops_command.h"
#include "render_command.h"
#include "print_command.h"
#include "detect_command.h"
#include "spc_command.h"

namespace {

// Printed when help is asked for, when no command is given and after an unknown command. The
// compiler joins the quoted pieces into one string, so each line needs its own newline; without it
// two lines of help run together. The ops, print, render and spc sources hold a kUsage of their
// own for COMMAND --help, so a change to their options may touch both texts. A new command needs
// an entry here as well as a branch in main.
constexpr const char* kUsage =
    "usage: delvaris-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  info MAP [--json] [--sites]   show a map file's geometry, remarks and statistics;\n"
    "                                --json prints them as JSON (numbers read back to the\n"
    "                                same single), --sites adds the list of [x, y, value]\n"
    "  import FORMAT INPUT -o OUT.map [--wafer-diam MM] [--test-diam MM] [--flat|--notch]\n"
    "         [--delimiter blank|tab|comma|semicolon|TEXT] [--select N|NAME] [--locale C|de]\n"
    "                                read an instrument's result file into a map file;\n"
    "                                FORMAT is ascii (x, y, value a line), rs100,\n"
    "                                prometrix, prometrix-uv, thermawave, rudolph,\n"
    "                                sopra, plasmos, jenoptik, nicolet, resmap, 4d or opus;\n"
    "                                --select picks a record or value column;\n"
    "                                FORMAT auto takes the kind the content shows\n"
    "  detect FILE...                print the kinds each file's content fits, best\n"
    "                                first (map, a FORMAT), or unknown\n"
    "  export opus|excel MAP -o OUT [--locale C|de]\n"
    "                                write a map as an OPUS file (resampled onto the\n"
    "                                121-site pattern) or as Excel text (x;y;value)\n"
    "  render KIND MAP -o OUT.(png|svg|pdf) [--size PX] [--locale C|de] [--plot-only] [options]\n"
    "                                draw a plot of a map into a picture file as its window\n"
    "                                shows it; KIND is 2d, 2ds, 3d, 3ds, contour, 1d or\n"
    "                                histogram; --plot-only draws the plot alone.\n"
    "                                'delvaris-cli render' lists each kind's options\n"
    "  ops MAP -o OUT.map OPERATION...\n"
    "                                apply operations in order to a copy of a map:\n"
    "                                add|subtract|multiply|divide C (C a number, maximum,\n"
    "                                minimum or mean), square, sqrt, exp, log, rotate DEG,\n"
    "                                move DX DY, mirror horizontal|vertical, arz; prints\n"
    "                                the result's name\n"
    "  compare OPERATION X.map Y.map -o OUT.map [--no-transform]\n"
    "                                combine two maps site by site: add, subtract,\n"
    "                                multiply, divide, mean, root-sum-squares or\n"
    "                                root-diff-squares; on different grids the map with\n"
    "                                fewer sites is interpolated onto the other's unless\n"
    "                                --no-transform; prints the result's name\n"
    "  grid (circular N | cartesian RX RY | user N) -o OUT.map [--wafer-diam MM]\n"
    "       [--test-diam MM] [--flat|--notch]\n"
    "                                make a new map as the editor's \"Create Grid\" does\n"
    "                                (values 0; wafer 200, test 190, notch unless given)\n"
    "                                and print its number of sites\n"
    "  spc MAP... [--ucl U] [--lcl L] [--sort KEY] [--locale C|de] [--json]\n"
    "                                load map files as an SPC set: the trend list sorted\n"
    "                                by KEY (a \"Sorted by:\" entry, default \"Date Time\"),\n"
    "                                the global statistics and those of each view; --json\n"
    "                                adds each view's chart axis and shown series\n"
    "  link [--poke] [--timeout S] COMMAND...\n"
    "                                drive the running program over its link: FILE:PATH,\n"
    "                                PLOT:2D|3D|2DS|3DS|2DC, WINDOWSTATE:NORMAL|MINIMIZE|\n"
    "                                MAXIMIZE, QUIT:; prints accepted or rejected for each\n"
    "                                (--poke: the DataExchange text read back); waits S\n"
    "                                seconds for each answer (default 30); exit 0 all\n"
    "                                accepted, 1 one rejected, 2 no program answered\n"
    "  print MAP... -o OUT.pdf [--pages first|second|both] [--plots KIND,...] [--copies N]\n"
    "        [--header L|C|R] [--footer L|C|R] [--no-lines]\n"
    "                                print pages as the print dialog does into one PDF:\n"
    "                                overview pages of each map, or with --plots one page\n"
    "                                per plot kind per map; header and footer cells from\n"
    "                                the first-run texts unless given\n"
    "  --help                        this text; COMMAND --help: that command's usage\n"
    "  --version                     the program's version\n"
    "\n"
    "Errors go to stderr with the program's own message; the exit status is then non-zero.\n"
    "No command writes over one of its own input files.\n";

}  // namespace

// The tests run from top to bottom and the first that fits ends the program. The exit status is
// the command's own, except that main gives 0 for help and version and 2 when the command is
// absent or unknown.
int main(int argc, char** argv) {
  // argv[0] is the program's own name and is left out, so words[0] is the command.
  std::vector<std::string> words(argv + 1, argv + argc);
  // The empty test has to come first, because the others read words[0]. Only the first word is
  // looked at: "delvaris-cli --help" ends here, while "delvaris-cli ops --help" goes on to runOps,
  // which prints the usage of ops.
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    std::cout << kUsage;
    // A call without arguments shows the same text but counts as a failed call, so a script that
    // lost its arguments does not see success.
    return words.empty() ? 2 : 0;
  }
  if (words[0] == "--version") {
    std::cout << delvaris::build::kProductName << ' ' << delvaris::build::kVersion << '\n';
    return 0;
  }
  // Must be a copy: the erase below moves the later words down, and for "render 2d a.map -o a.png"
  // a reference to words[0] would then read "2d" and match no branch.
  const std::string command = words[0];
  // The run functions expect their own arguments only; runRender, for one, takes words[0] as the
  // plot kind.
  words.erase(words.begin());
  // Names are compared whole and with their case, so "Render" or "rend" falls through to the
  // refusal at the end.
  if (command == "info") return delvaris::cli::runInfo(words);
  if (command == "render") return delvaris::cli::runRender(words);
  if (command == "import") return delvaris::cli::runImport(words);
  if (command == "detect") return delvaris::cli::runDetect(words);
  if (command == "export") return delvaris::cli::runExport(words);
  if (command == "ops") return delvaris::cli::runOps(words);
  if (command == "compare") return delvaris::cli::runCompare(words);
  if (command == "grid") return delvaris::cli::runGrid(words);
  if (command == "spc") return delvaris::cli::runSpc(words);
  if (command == "link") return delvaris::cli::runLink(words);
  if (command == "print") return delvaris::cli::runPrint(words);
  // Goes to stderr, unlike help that was asked for, so a pipe reading stdout gets none of it.
  std::cerr << "unknown command: " << command << "\n" << kUsage;
  return 2;
}
