#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "edit/wafer_defaults.h"
#include "model/number_locale.h"
#include "shell/reg_settings.h"

namespace delvaris {

// The in-memory copies of every persisted option, read while the program runs; option
// dialogs change them and save their section. The section "Wafer" is the wafer defaults
// the editing core works with, held as they are.
struct Standards : WaferDefaults {
  // PLOT
  int16_t StdAngle = 0;
  int16_t StdStep = 0;
  float StdDist = 0;
  int16_t StdExCon = 0;
  int16_t StdColor = 0;
  int16_t StdReso = 0;
  float StdResx2D = 0;
  float StdResy2D = 0;
  bool StdMark2D = false;
  float StdResx2DS = 0;
  float StdResy2DS = 0;
  float StdSigRange2DS = 0;
  bool StdMark2DS = false;
  int16_t StdAlp3D = 0;
  int16_t StdPhi3D = 0;
  int16_t StdThet3D = 0;
  float StdResx3D = 0;
  float StdResy3D = 0;
  int16_t StdD3Scale3D = 0;
  int16_t StdD3PlotType = 0;
  int16_t StdAlp3DS = 0;
  int16_t StdPhi3DS = 0;
  int16_t StdThet3DS = 0;
  float StdResx3DS = 0;
  float StdResy3DS = 0;
  int16_t StdD3Scale3DS = 0;
  float StdSigRange3DS = 0;
  float StdStatResol = 0;
  bool StdFitPlots = false;  // the histogram and 1D windows draw at the window's size
  // SPC
  float StdUCL = 0;
  float StdLCL = 0;
  int16_t StdGlobalScale = 0;
  float StdMin = 0;
  float StdMax = 0;
  bool StdRule1 = false, StdRule2 = false, StdRule3 = false, StdRule4 = false;
  bool StdRule5 = false, StdRule6 = false, StdRule7 = false, StdRule8 = false;
  std::string StdLSL;  // tolerance limits in the stored number form; empty: not set
  std::string StdUSL;
  // Print
  std::string StdHead0;
  std::string StdHead1;
  std::string StdHead2;
  std::string StdHead3;
  std::string StdFooter0;
  std::string StdFooter1;
  std::string StdFooter2;
  std::string StdFooter3;
  // IMP
  float StdImpWafdiam = 0;
  float StdImpTestDiam = 0;
  std::string StdImpFlat;
};

enum class SettingsSection { Plot, Spc, Wafer, Print, Imp };

std::string_view sectionName(SettingsSection section);  // "PLOT", "SPC", …
// The first-run header text: the program's title and version.
std::string programTitle();

// Puts the first-run values of one section into the in-memory settings.
void ApplyDefaults(Standards& standards, SettingsSection section);
// Defaults first, then each key with its "missing" value; a text that does not convert
// leaves that setting at its default. The Print section is read as plain texts.
void LoadSection(Standards& standards, SettingsSection section, const CRegSettings& settings,
                 const NumberLocale& locale);
// Writes every key of the section in the locale form; false when any write failed.
bool SaveSection(const Standards& standards, SettingsSection section, CRegSettings& settings,
                 const NumberLocale& locale);

bool IsFirstRun(const CRegSettings& settings, const NumberLocale& locale);
void MarkFirstRunDone(CRegSettings& settings);

// The start-up sequence: first run writes every section with its first-run values,
// later runs load them; the 2D raster is always square at start.
void InitSettings(Standards& standards, CRegSettings& settings, const NumberLocale& locale);

// Conversions of the stored texts, shared with the option dialogs.
std::string settingText(bool value);
std::optional<bool> settingToBool(std::string_view text, const NumberLocale& locale);

}  // namespace delvaris
