#include "import/import_file.h"

#include "import/ascii_reader.h"
#include "import/line_ends.h"
#include "import/prometrix_reader.h"
#include "import/rs100_reader.h"
#include "import/rudolph_reader.h"
#include "import/thermawave_reader.h"
#include "model/file_names.h"

namespace delvaris {

namespace {

bool runReader(ImportKind kind, const std::string& path, wafer& w, ImportUi& ui) {
  const ImportOptions& o = ui.state().options;
  switch (kind) {
    case ImportKind::Ascii:
      return ReadAscii(path, w, o.delimiter, o.testDiam, o.wafDiam, ui.prompter(), ui.numberLocale());
    case ImportKind::Rs100:
      return ReadKla(path, w, ui);
    case ImportKind::Prometrix:
      return ReadPrometrix(path, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::PrometrixUv:
      return ReadPrometrixUV(path, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::Rudolph:
    case ImportKind::Sopra:
      return ReadRudolph(path, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::Thermawave:
      return ReadThermawave(path, w, o.testDiam, o.wafDiam, ui);
    default:
      return false;
  }
}

}  // namespace

bool ImportKindAvailable(ImportKind kind) {
  switch (kind) {
    case ImportKind::Ascii:
    case ImportKind::Rs100:
    case ImportKind::Prometrix:
    case ImportKind::PrometrixUv:
    case ImportKind::Rudolph:
    case ImportKind::Sopra:
    case ImportKind::Thermawave:
      return true;
    default:
      return false;
  }
}

std::unique_ptr<wafer> ImportFile(ImportKind kind, const std::string& chosenPath, const std::string& defaultUnit,
                                  ImportUi& ui) {
  if (!ImportKindAvailable(kind)) return nullptr;
  // The temporary copy, if any, goes when toRead does, whatever the reader did.
  const ImportPath toRead = NormalizeLineEnds(chosenPath, ui.prompter());
  if (!toRead) return nullptr;

  auto w = std::make_unique<wafer>();
  w->Meas_unit = defaultUnit;
  w->DirFileName = chosenPath;
  w->filename = BaseName(chosenPath);

  if (InfoOf(kind).dispatcherShowsOptions) {
    if (!ui.askImportOptions({kind, 0.0f})) return nullptr;
    w->flat_ratio = FlatRatioOf(ui.state().options.flat, ui.numberLocale());
  }
  if (!runReader(kind, toRead.path(), *w, ui)) return nullptr;
  if (kind == ImportKind::Sopra) w->meq = "SOPRA SE";
  return w;
}

}  // namespace delvaris
