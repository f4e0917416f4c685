/*
 * Draws each map given on the line as a picture of one plot kind, into a single named file or into
 * a folder. The kind comes first because it decides which options are valid; after that the output
 * paths are worked out and checked against the inputs before anything is drawn. Maps are then read
 * and drawn one at a time, and a failure with one is reported while the rest go on. In a folder
 * run PNG pictures pass through a queue that writes them in the background, so their results come
 * back later than their drawing.
 */
#include "render_command.h"

#include <QString>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

#include "cli_args.h"
#include "offscreen_app.h"
#include "model/map_file.h"
#include "plots/plot_option_words.h"
#include "plots/plot_picture.h"
#include "plots/ui/cannot_write.h"
#include "plots/ui/painter_surface.h"
#include "plots/ui/png_file_queue.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli render KIND MAP -o OUT.(png|svg|pdf) [--size PX] [--locale C|de] [--plot-only]\n"
    "                          [options of the kind]\n"
    "       delvaris-cli render KIND MAP... -o DIR/ [--format png|svg|pdf] [the same options]\n"
    "  each MAP becomes DIR/<its name>.<format> (a.map -> DIR/a.png), all in one run\n"
    "  2d, 2ds     --res MM  --marks  --sigma K (2ds)  --full-wafer (2d)\n"
    "  3d, 3ds     --res-x MM  --res-y MM  --alp DEG  --phi DEG  --thet DEG  --scale N\n"
    "              --style polys|hidden|wire (3d)  --sigma K (3ds)\n"
    "  contour     --interval PCT  --marks exact|converted|none  --reso low|high|auto  --bw\n"
    "  1d          --angle DEG\n"
    "  histogram   --resol CLASSES-PER-PIXEL\n";

int usageError(const std::string& message) { return UsageError(message, kUsage); }


// Where each map's picture goes: OUT for a single map, or DIR/<the map's name>.<format>
// when OUT names a folder. Empty, with the refusal said, when the line does not fit.
std::optional<std::vector<std::string>> outputsFor(const CliArgs& args, const std::string& out, bool folder,
                                                   std::string& why) {
  const std::vector<std::string>& maps = args.positional();
  const auto format = args.value("--format");
  if (!folder) {
    // When both refusals apply the later one replaces the first, so the message about --format is
    // shown.
    if (maps.size() != 1) why = "several maps need -o DIR/";
    if (format) why = "--format goes with -o DIR/";
    if (!why.empty()) return std::nullopt;
    return std::vector<std::string>{out};
  }
  const std::string suffix = format.value_or("png");
  if (suffix != "png" && suffix != "svg" && suffix != "pdf") {
    why = "--format must be png, svg or pdf";
    return std::nullopt;
  }
  std::vector<std::string> outputs;
  std::map<std::string, std::string> mapOf;
  for (const std::string& map : maps) {
    // Only the last extension is dropped, so "x/a.b.map" becomes "a.b.png" in the folder.
    const std::string name = std::filesystem::path(map).stem().string() + "." + suffix;
    const std::string path = (std::filesystem::path(out) / name).string();
    // emplace leaves the first entry in place, which lets the refusal name both maps. "x/a.map"
    // and "y/a.map" meet here, as does the same map given twice; without the test the later
    // picture would replace the earlier.
    if (const auto [it, fresh] = mapOf.emplace(path, map); !fresh) {
      why = it->second + " and " + map + " would both be " + path;
      return std::nullopt;
    }
    outputs.push_back(path);
  }
  return outputs;
}

// "[k/N] name" on one line that each map writes over, for a person watching.
class Progress {
 public:
  // Shown only for more than one map and when stderr is a terminal, so a log file gets no control
  // characters.
  explicit Progress(size_t total) : total_(total), shown_(total > 1 && isatty(STDERR_FILENO) != 0) {}
  // Replaces the last progress line with a closing count and ends it with a newline. The count
  // covers pictures that were written, so it stays below the total when some failed.
  ~Progress() {
    if (shown_ && done_ > 0) std::cerr << "\r\033[K" << done_ << " of " << total_ << " pictures done\n";
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  // Clears the line, so that a map's messages start on a line of their own.
  void starting() const {
    if (shown_) std::cerr << "\r\033[K" << std::flush;
  }
  // Counts even when nothing is shown. The flush is needed because the text has no newline at its
  // end.
  void finished(const std::string& name) {
    ++done_;
    // Over whatever the line shows: pictures written in the background finish in a row.
    if (shown_) std::cerr << "\r\033[K[" << done_ << '/' << total_ << "] " << name << std::flush;
  }

 private:
  size_t total_;
  bool shown_;
  size_t done_ = 0;
};

}  // namespace

int runRender(const std::vector<std::string>& words) {
  // Before the kind is known its options are not: a --help anywhere wins.
  if (std::find(words.begin(), words.end(), "--help") != words.end()) return PrintUsage(kUsage);
  if (words.empty()) return usageError("expected a plot kind and a map file");
  const PlotKindWords* kind = PlotKindByName(words[0]);
  if (!kind) return usageError("unknown plot kind: " + words[0]);
  // Copies of the kind's option lists, so adding the common options does not alter the kind's own.
  std::set<std::string> switches = kind->switches;
  switches.insert("--plot-only");
  std::set<std::string> valued = kind->valued;
  valued.insert({"-o", "--size", "--locale", "--format"});
  const CliArgs args(std::vector<std::string>(words.begin() + 1, words.end()), switches, valued);
  if (!args.ok()) return usageError(args.error());
  const std::vector<std::string>& maps = args.positional();
  if (maps.empty()) return usageError("expected a map file");
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT");
  // A trailing slash means a folder even if it does not exist yet; without the slash only an
  // existing folder counts.
  const bool folder = out->ends_with('/') || std::filesystem::is_directory(*out);
  std::string why;
  const auto outputs = outputsFor(args, *out, folder, why);
  if (!outputs) return usageError(why);
  // Gathered once and used for every output, and the whole list is checked before the first
  // picture, so a clash with any input stops the run with nothing drawn.
  const FileIdentities inputs(maps);
  for (const std::string& output : *outputs)
    if (WritesOverInput(output, inputs)) return 2;

  PlotPictureOptions options;
  options.kind = kind->kind;
  if (const auto error = ReadPlotOptionWords(args.switches(), args.values(), options)) return usageError(*error);
  const PictureSize picture = PlotPictureSize(options);

  std::error_code made;
  // create_directories returns false for a folder that already exists, so its result is dropped by
  // the comma and the error code alone decides.
  if (folder && (std::filesystem::create_directories(*out, made), made)) {
    std::cerr << "Cannot make the folder " << *out << ": " << made.message() << '\n';
    return 1;
  }
  StderrPrompter prompter;
  LazyOffscreenApp app;
  Progress progress(maps.size());
  bool allWritten = true;
  // Many PNGs: each is encoded and written while the next map is drawn.
  std::optional<PngFileQueue> queue;
  // In a folder run all outputs share one suffix, so the first speaks for all; it exists because
  // maps is not empty here.
  if (folder && outputs->front().ends_with(".png")) queue.emplace();
  // Indexes of the maps whose pictures are in the queue, oldest first. report takes one from the
  // front for each result, so it depends on results coming back in the order the pictures were
  // added.
  std::deque<size_t> queued;
  const auto report = [&](const std::vector<PngFileQueue::Written>& written) {
    for (const PngFileQueue::Written& w : written) {
      const size_t k = queued.front();
      queued.pop_front();
      if (!w.error.isEmpty()) {
        progress.starting();
        std::cerr << w.error.toStdString() << '\n';
        allWritten = false;
      } else {
        progress.finished(maps[k]);
      }
    }
  };
  for (size_t k = 0; k < maps.size(); ++k) {
    progress.starting();
    wafer w;
    if (!ReadMapFile(w, maps[k], prompter)) {
      // The exit status becomes 1, but the remaining maps are still drawn.
      allWritten = false;
      continue;
    }
    // Files other than PNG are painted through Qt's own writers, which want it from the start.
    if (!(*outputs)[k].ends_with(".png")) app.start();
    const QString output = QString::fromStdString((*outputs)[k]);
    const QSize size(picture.width, picture.height);
    const auto draw = [&](PlotSurface& page) { DrawPlotPicture(w, page, options, prompter); };
    QString failure;
    bool ok = false;
    if (queue) {
      // A null image means the drawing failed. It is reported below and its index never enters
      // queued, which keeps indexes and results in step. Errors in writing the file show up later,
      // in report.
      const QImage image = DrawnPicture(size, draw, &failure);
      if (image.isNull()) failure = CannotWrite(output, failure);
      ok = !image.isNull();
      if (ok) {
        // Has to be recorded before report runs, since the result of this very picture may already
        // be among those returned.
        queued.push_back(k);
        queue->add(output, image);
        report(queue->done());
      }
    } else {
      ok = RenderToFile(output, size, draw, &failure);
      if (ok) progress.finished(maps[k]);
    }
    if (!ok) {
      std::cerr << failure.toStdString() << '\n';
      allWritten = false;
    }
  }
  // Collects the results still outstanding after the last map. It must run before the return,
  // because a write that failed late still has to clear allWritten.
  if (queue) report(queue->done(true));
  return allWritten ? 0 : 1;
}

}  // namespace delvaris::cli
