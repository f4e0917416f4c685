/*
 * Turns option words into the fields of PlotPictureOptions. PlotKindByName maps a kind's word to
 * its PlotKind and the option names that go with it. ReadPlotOptionWords then fills the fields
 * through an OptionReader, and it reads o.kind, so the caller has to set that first. After a
 * refusal, the fields read before it keep their new values.
 */
#include "plots/plot_option_words.h"

namespace delvaris {

namespace {

// Reads option values into their fields, keeping the first error.
class OptionReader {
 public:
  explicit OptionReader(const std::map<std::string, std::string>& values) : values_(values) {}
  const std::string& error() const { return error_; }

  // A number in the plain "." form, min < value <= max.
  template <typename T>
  void number(const std::string& name, T& field, double min, double max, bool whole = false) {
    const auto text = values_.find(name);
    // An absent option leaves the field as it was. Once an error is set, later reads do nothing,
    // so the first refusal in call order is the one reported.
    if (text == values_.end() || !error_.empty()) return;
    const auto v = NumberLocale::point().toNumber(text->second);
    // The order matters: the value must exist before it is compared, and the range check comes
    // before the cast to long. Asking for "not inside" rather than "outside" also refuses NaN.
    if (!v || !(*v > min && *v <= max) || (whole && *v != static_cast<double>(static_cast<long>(*v)))) {
      error_ = name + " is not a number in its range: " + text->second;
      return;
    }
    field = static_cast<T>(*v);
  }

  template <typename T>
  void choice(const std::string& name, T& field, const std::map<std::string, T>& choices) {
    const auto text = values_.find(name);
    if (text == values_.end() || !error_.empty()) return;
    const auto it = choices.find(text->second);
    if (it == choices.end()) {
      error_ = name + " does not know " + text->second;
      return;
    }
    field = it->second;
  }

 private:
  // Held by reference, so the map must outlive the reader.
  const std::map<std::string, std::string>& values_;
  std::string error_;
};

}  // namespace

// The result points into a static map and stays valid until the program ends; an unknown word
// gives null.
const PlotKindWords* PlotKindByName(std::string_view name) {
  static const std::map<std::string, PlotKindWords, std::less<>> kinds = {
      {"2d", {PlotKind::D2, {"--marks", "--full-wafer"}, {"--res"}}},
      {"2ds", {PlotKind::D2Sigma, {"--marks"}, {"--res", "--sigma"}}},
      {"3d", {PlotKind::D3, {}, {"--res-x", "--res-y", "--alp", "--phi", "--thet", "--scale", "--style"}}},
      {"3ds", {PlotKind::D3Sigma, {}, {"--res-x", "--res-y", "--alp", "--phi", "--thet", "--scale", "--sigma"}}},
      {"contour", {PlotKind::Contour, {"--bw"}, {"--interval", "--marks", "--reso"}}},
      {"1d", {PlotKind::D1, {}, {"--angle"}}},
      {"histogram", {PlotKind::Histogram, {}, {"--resol"}}},
  };
  const auto it = kinds.find(name);
  return it == kinds.end() ? nullptr : &it->second;
}

std::optional<std::string> ReadPlotOptionWords(const std::set<std::string>& switches,
                                               const std::map<std::string, std::string>& values,
                                               PlotPictureOptions& o) {
  OptionReader read(values);
  // The lower limit is excluded, so the smallest size accepted is 16.
  read.number("--size", o.size, 15, 20000, true);
  read.number("--res", o.resX, 0, 1000);
  // Writes the same field as --res; if both are given, this one wins because it is read later.
  read.number("--res-x", o.resX, 0, 1000);
  read.number("--res-y", o.resY, 0, 1000);
  // The limit just below zero lets 0 itself pass the strict comparison.
  read.number("--sigma", o.sigmaRange, -1e-9, 1000);
  // Excluding -361 makes the range -360 to 360; likewise --thet takes 0 to 90 and --angle 0 to
  // 359.
  read.number("--alp", o.alp, -361, 360, true);
  read.number("--phi", o.phi, -361, 360, true);
  read.number("--thet", o.thet, -1, 90, true);
  read.number("--scale", o.scale, -1, 32767, true);
  read.choice<int16_t>("--style", o.style3D, {{"polys", 2}, {"hidden", 3}, {"wire", 4}});
  read.number("--interval", o.interval, 0 - 1e-9, 1000);
  read.choice<int16_t>("--reso", o.reso, {{"low", 0}, {"high", 1}, {"auto", 2}});
  read.number("--angle", o.angle, -1, 359, true);
  read.number("--resol", o.statResol, 0, 100);
  // For the contour --marks takes a word; for the 2D kinds it is a switch, read into markSites
  // below.
  if (o.kind == PlotKind::Contour) read.choice<int16_t>("--marks", o.contourMarks, {{"exact", 2}, {"converted", 1}, {"none", 0}});
  if (!read.error().empty()) return read.error();

  o.markSites = o.kind != PlotKind::Contour && switches.count("--marks") != 0;
  // Unlike the valued options, a missing switch sets its field to false, whatever it held before.
  o.fullWafer = switches.count("--full-wafer") != 0;
  o.blackWhite = switches.count("--bw") != 0;
  o.plotOnly = switches.count("--plot-only") != 0;
  const auto locale = values.find("--locale");
  if (locale == values.end() || locale->second == "C") {
    o.locale = NumberLocale::point();
  } else if (locale->second == "de") {
    o.locale = NumberLocale::comma();
  } else {
    return std::string("--locale must be C or de");
  }
  return std::nullopt;
}

}  // namespace delvaris
