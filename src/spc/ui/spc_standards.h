#pragma once

#include "shell/standards.h"
#include "spc/spc_options.h"

namespace delvaris {

// The SPC section of the in-memory settings, as the SPC core takes it.
inline SpcSettings SpcSettingsOf(const Standards& s) {
  return SpcSettings{s.StdUCL, s.StdLCL, s.StdGlobalScale, s.StdMin, s.StdMax};
}
inline void StoreSpcSettings(Standards& s, const SpcSettings& spc) {
  s.StdUCL = spc.StdUCL;
  s.StdLCL = spc.StdLCL;
  s.StdGlobalScale = spc.StdGlobalScale;
  s.StdMin = spc.StdMin;
  s.StdMax = spc.StdMax;
}

}  // namespace delvaris
