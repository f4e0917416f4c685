#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace delvaris {

// The high/low variation is the integer 0 when upper + lower limit is 0 and a Single
// otherwise; readers treat it as a Single, a few texts show which of the two it is.
class HiLoValue {
 public:
  static HiLoValue integerZero() { return HiLoValue(); }
  static HiLoValue single(float v) { return HiLoValue(v); }
  bool isInteger() const { return isInteger_; }
  float toSingle() const { return value_; }
  bool operator==(const HiLoValue&) const = default;

 private:
  HiLoValue() = default;
  explicit HiLoValue(float v) : isInteger_(false), value_(v) {}
  bool isInteger_ = true;
  float value_ = 0.0f;
};

// One wafer map: sites with positions (mm from the centre) and values, geometry,
// eight remark texts, statistics and the value-scale limits. Everything numeric is a
// Single; sites are numbered 1..GetNop(), index 0 exists and stays 0.
class wafer {
 public:
  // --- public fields, in their traditional order ---
  bool Save = false;
  bool NewFile = false;
  bool FW_NUll = false;
  bool FW_Negativ = false;
  std::string FileDT;
  std::string filename;
  std::string DirFileName;
  float mean = 0.0f;
  float StdDev = 0.0f;
  float maxi = 0.0f;
  float mini = 0.0f;
  float maximal = 0.0f;
  float minimal = 0.0f;
  HiLoValue HiLo = HiLoValue::integerZero();
  float low = 0.0f;
  float range = 0.0f;
  float WafDiam = 0.0f;
  float WaferOrigRad = 0.0f;
  float test_diam = 0.0f;
  float flat_ratio = 0.0f;  // exactly 1 = notch, anything else a flat
  std::string Meas_unit;
  std::string special;
  std::string equip;
  std::string wafer_;    // wafer identifier ("wafer" names the class itself)
  std::string operator_;  // operator identifier ("operator" is a keyword)
  std::string fab;
  std::string lot;
  std::string meq;
  int16_t maxHauf = 0;
  float GaussMax = 0.0f;

  static constexpr int kMaxSites = 32767;

  // --- sites and statistics ---
  void reset();
  void SetNop(float n);
  float GetNop() const { return Nop; }
  void SetGridValue(float x, float y, float z);
  void SetGridValueD(int16_t i, float x, float y, float z);
  // A value the map stores as 0, and that sets FW_NUll: zero, or nearer zero than 1e-15.
  static bool IsZeroValue(float z) { return z == 0.0f || (z < 1e-15f && z > -1e-15f); }
  void OverwriteGridValue(int16_t i, float x, float y, float z);
  // xy[1] = x, xy[2] = y of site i; returns its value. xy[0] is left alone.
  float GetGridValue(int16_t i, std::array<float, 3>& xy) const;
  void MaxMin();
  void setMaximalMinial(float upper, float lower);

  // --- geometric operations; values stay, only positions move (single precision) ---
  // Turns the grid by angle degrees about the centre; a positive angle turns clockwise.
  void rotate(float angle);
  // Moves every site by (dx, dy) mm; false, with nothing moved, when a site would leave
  // the test circle.
  bool MoveGrid(float dx, float dy);
  void mirror_X();  // y -> -y
  void mirror_Y();  // x -> -x
  // Every site gets the mean value of its radial zone; only with more than 3 sites.
  void radial_zone_average();

  // Direct read access for the hot loops of plots and readers; i in 0..GetNop().
  // The sites that exist: 0 after reset, n after SetNop(n).
  int siteCount() const { return sites_; }
  float siteX(int i) const { return gridX_[i]; }
  float siteY(int i) const { return gridY_[i]; }
  float siteValue(int i) const { return gridValue_[i]; }

  bool contourMsgPending() const { return ContourMsgPending; }
  void setContourMsgPending(bool pending) { ContourMsgPending = pending; }
  float pi() const { return Pi; }
  float nextPoint() const { return NextPoint; }

 private:
  void storeSite(std::size_t i, float x, float y, float z);

  bool ContourMsgPending = true;
  float Pi = 4.0f * static_cast<float>(std::atan(1.0f));
  float Nop = 0.0f;
  // Site tables, indices 0..Nop; x and y kept apart so scans touch only what they need.
  std::vector<float> gridX_;
  std::vector<float> gridY_;
  std::vector<float> gridValue_;
  float NextPoint = 1.0f;
  int sites_ = 0;
};

}  // namespace delvaris
