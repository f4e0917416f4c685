#include "render_command.h"

#include <QGuiApplication>
#include <QString>

#include <iostream>
#include <map>
#include <optional>

#include "cli_args.h"
#include "model/map_file.h"
#include "plots/plot_picture.h"
#include "plots/ui/painter_surface.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli render KIND MAP -o OUT.(png|svg|pdf) [--size PX] [--res MM] [--sigma K]\n"
    "                          [--marks] [--full-wafer] [--locale C|de] [--plot-only]\n"
    "  KIND: 2d (ten colour classes) or 2ds (sigma classes)\n";

// The tool speaks with the program's own messages only; Qt's notes about the
// environment (no runtime folder, no display) are not for its users.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
}

int usageError(const std::string& message) {
  std::cerr << message << '\n' << kUsage;
  return 2;
}

// A number option in the plain "." form, within (min, max].
std::optional<float> numberOption(const CliArgs& args, const std::string& name, float fallback, float min,
                                  float max, std::string& error) {
  const auto text = args.value(name);
  if (!text) return fallback;
  const auto v = NumberLocale::point().toNumber(*text);
  if (!v || !(*v > min && *v <= max)) {
    error = name + " is not a number in its range: " + *text;
    return std::nullopt;
  }
  return static_cast<float>(*v);
}

}  // namespace

int runRender(const std::vector<std::string>& words) {
  const CliArgs args(words, {"--marks", "--full-wafer", "--plot-only"},
                     {"-o", "--size", "--res", "--sigma", "--locale"});
  if (!args.ok()) return usageError(args.error());
  if (args.positional().size() != 2) return usageError("expected a plot kind and a map file");
  const std::string& kind = args.positional()[0];
  const std::string& mapPath = args.positional()[1];
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT");

  PlotPictureOptions options;
  static const std::map<std::string, PlotKind> kKinds = {{"2d", PlotKind::D2}, {"2ds", PlotKind::D2Sigma}};
  const auto kindIt = kKinds.find(kind);
  if (kindIt == kKinds.end()) return usageError("unknown plot kind: " + kind);
  options.kind = kindIt->second;

  std::string error;
  const auto size = numberOption(args, "--size", 600, 15, 20000, error);
  const auto res = numberOption(args, "--res", 5, 0, 1000, error);
  const auto sigma = numberOption(args, "--sigma", 0.5f, -1e-30f, 1000, error);
  if (!size || !res || !sigma) return usageError(error);
  if (*size != static_cast<float>(static_cast<int>(*size))) return usageError("--size must be a whole number");
  options.size = static_cast<int>(*size);
  options.resolution = *res;
  options.sigmaRange = *sigma;
  options.markSites = args.has("--marks");
  options.fullWafer = args.has("--full-wafer");
  options.plotOnly = args.has("--plot-only");
  const std::string locale = args.value("--locale").value_or("C");
  if (locale == "de") {
    options.locale = NumberLocale::comma();
  } else if (locale != "C") {
    return usageError("--locale must be C or de");
  }

  StderrPrompter prompter;
  wafer w;
  if (!ReadMapFile(w, mapPath, prompter)) return 1;

  // No window is ever shown: the picture is drawn off screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quietQtMessages);
  int argc = 1;
  char name[] = "delvaris-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  const PictureSize picture = PlotPictureSize(options);
  QString failure;
  const bool ok = RenderToFile(QString::fromStdString(*out), QSize(picture.width, picture.height),
                               [&](PlotSurface& page) { DrawPlotPicture(w, page, options); }, &failure);
  if (!ok) {
    std::cerr << failure.toStdString() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace delvaris::cli
