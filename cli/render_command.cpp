#include "render_command.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "cli_args.h"
#include "offscreen_app.h"
#include "model/map_file.h"
#include "plots/plot_picture.h"
#include "plots/ui/painter_surface.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli render KIND MAP -o OUT.(png|svg|pdf) [--size PX] [--locale C|de] [--plot-only]\n"
    "                          [options of the kind]\n"
    "  2d, 2ds     --res MM  --marks  --sigma K (2ds)  --full-wafer (2d)\n"
    "  3d, 3ds     --res-x MM  --res-y MM  --alp DEG  --phi DEG  --thet DEG  --scale N\n"
    "              --style polys|hidden|wire (3d)  --sigma K (3ds)\n"
    "  contour     --interval PCT  --marks exact|converted|none  --reso low|high|auto  --bw\n"
    "  1d          --angle DEG\n"
    "  histogram   --resol CLASSES-PER-PIXEL\n";

int usageError(const std::string& message) { return UsageError(message, kUsage); }


// Reads option values into their fields, keeping the first error.
class OptionReader {
 public:
  explicit OptionReader(const CliArgs& args) : args_(args) {}
  const std::string& error() const { return error_; }

  // A number in the plain "." form, min < value <= max.
  template <typename T>
  void number(const std::string& name, T& field, double min, double max, bool whole = false) {
    const auto text = args_.value(name);
    if (!text || !error_.empty()) return;
    const auto v = NumberLocale::point().toNumber(*text);
    if (!v || !(*v > min && *v <= max) || (whole && *v != static_cast<double>(static_cast<long>(*v)))) {
      error_ = name + " is not a number in its range: " + *text;
      return;
    }
    field = static_cast<T>(*v);
  }

  template <typename T>
  void choice(const std::string& name, T& field, const std::map<std::string, T>& choices) {
    const auto text = args_.value(name);
    if (!text || !error_.empty()) return;
    const auto it = choices.find(*text);
    if (it == choices.end()) {
      error_ = name + " does not know " + *text;
      return;
    }
    field = it->second;
  }

 private:
  const CliArgs& args_;
  std::string error_;
};

struct KindSpec {
  PlotKind kind;
  std::set<std::string> switches;
  std::set<std::string> valued;
};

const std::map<std::string, KindSpec>& kinds() {
  static const std::map<std::string, KindSpec> k = {
      {"2d", {PlotKind::D2, {"--marks", "--full-wafer"}, {"--res"}}},
      {"2ds", {PlotKind::D2Sigma, {"--marks"}, {"--res", "--sigma"}}},
      {"3d", {PlotKind::D3, {}, {"--res-x", "--res-y", "--alp", "--phi", "--thet", "--scale", "--style"}}},
      {"3ds", {PlotKind::D3Sigma, {}, {"--res-x", "--res-y", "--alp", "--phi", "--thet", "--scale", "--sigma"}}},
      {"contour", {PlotKind::Contour, {"--bw"}, {"--interval", "--marks", "--reso"}}},
      {"1d", {PlotKind::D1, {}, {"--angle"}}},
      {"histogram", {PlotKind::Histogram, {}, {"--resol"}}},
  };
  return k;
}

std::optional<std::string> readOptions(const CliArgs& args, PlotPictureOptions& o) {
  OptionReader read(args);
  read.number("--size", o.size, 15, 20000, true);
  read.number("--res", o.resX, 0, 1000);
  read.number("--res-x", o.resX, 0, 1000);
  read.number("--res-y", o.resY, 0, 1000);
  read.number("--sigma", o.sigmaRange, -1e-9, 1000);
  read.number("--alp", o.alp, -361, 360, true);
  read.number("--phi", o.phi, -361, 360, true);
  read.number("--thet", o.thet, -1, 90, true);
  read.number("--scale", o.scale, -1, 32767, true);
  read.choice<int16_t>("--style", o.style3D, {{"polys", 2}, {"hidden", 3}, {"wire", 4}});
  read.number("--interval", o.interval, 0 - 1e-9, 1000);
  read.choice<int16_t>("--reso", o.reso, {{"low", 0}, {"high", 1}, {"auto", 2}});
  read.number("--angle", o.angle, -1, 359, true);
  read.number("--resol", o.statResol, 0, 100);
  if (o.kind == PlotKind::Contour) read.choice<int16_t>("--marks", o.contourMarks, {{"exact", 2}, {"converted", 1}, {"none", 0}});
  if (!read.error().empty()) return read.error();

  o.markSites = o.kind != PlotKind::Contour && args.has("--marks");
  o.fullWafer = args.has("--full-wafer");
  o.blackWhite = args.has("--bw");
  o.plotOnly = args.has("--plot-only");
  const auto locale = LocaleOption(args);
  if (!locale) return std::string("--locale must be C or de");
  o.locale = *locale;
  return std::nullopt;
}

}  // namespace

int runRender(const std::vector<std::string>& words) {
  // Before the kind is known its options are not: a --help anywhere wins.
  if (std::find(words.begin(), words.end(), "--help") != words.end()) return PrintUsage(kUsage);
  if (words.empty()) return usageError("expected a plot kind and a map file");
  const auto kind = kinds().find(words[0]);
  if (kind == kinds().end()) return usageError("unknown plot kind: " + words[0]);
  std::set<std::string> switches = kind->second.switches;
  switches.insert("--plot-only");
  std::set<std::string> valued = kind->second.valued;
  valued.insert({"-o", "--size", "--locale"});
  const CliArgs args(std::vector<std::string>(words.begin() + 1, words.end()), switches, valued);
  if (!args.ok()) return usageError(args.error());
  if (args.positional().size() != 1) return usageError("expected one map file");
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT");
  if (WritesOverInput(*out, args.positional())) return 2;

  PlotPictureOptions options;
  options.kind = kind->second.kind;
  if (const auto error = readOptions(args, options)) return usageError(*error);

  StderrPrompter prompter;
  wafer w;
  if (!ReadMapFile(w, args.positional()[0], prompter)) return 1;

  const OffscreenApp app;

  const PictureSize picture = PlotPictureSize(options);
  QString failure;
  const bool ok = RenderToFile(QString::fromStdString(*out), QSize(picture.width, picture.height),
                               [&](PlotSurface& page) { DrawPlotPicture(w, page, options, prompter); }, &failure);
  if (!ok) {
    std::cerr << failure.toStdString() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace delvaris::cli
