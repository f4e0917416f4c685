#pragma once

#include "model/number_locale.h"
#include "shell/standards.h"
#include "spc/spc_options.h"

namespace delvaris {

// The SPC section of the in-memory settings, as the SPC core takes it. A stored
// tolerance limit that does not read as a number counts as not set.
SpcSettings SpcSettingsOf(const Standards& s, const NumberLocale& locale);
void StoreSpcSettings(Standards& s, const SpcSettings& spc, const NumberLocale& locale);

}  // namespace delvaris
