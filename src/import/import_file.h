#pragma once

#include <memory>
#include <string>

#include "import/import_kinds.h"
#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The common road of an import once the file is chosen: line ends normalised, the new
// map named after the file with the default unit, the options asked where the kind
// wants them before its reader, the reader run, the temporary copy deleted. Null after
// a failure, which has been reported to the user already.
std::unique_ptr<wafer> ImportFile(ImportKind kind, const std::string& chosenPath, const std::string& defaultUnit,
                                  ImportUi& ui);

}  // namespace delvaris
