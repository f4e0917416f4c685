#include "import/import_file.h"

#include "import/ascii_reader.h"
#include "import/line_ends.h"
#include "import/plasmos_reader.h"
#include "import/prometrix_reader.h"
#include "import/resmap_reader.h"
#include "import/rs100_reader.h"
#include "import/rudolph_reader.h"
#include "import/thermawave_reader.h"
#include "import/fourd_opus_reader.h"
#include "import/jenoptik_reader.h"
#include "import/nicolet_reader.h"
#include "model/file_names.h"

namespace delvaris {

namespace {

// The reader of a kind on the text read; messages name the file the user chose.
bool runReader(ImportKind kind, std::string_view text, const std::string& shownPath, wafer& w, ImportUi& ui) {
  const ImportOptions& o = ui.state().options;
  switch (kind) {
    case ImportKind::Ascii:
      return ReadAsciiText(text, shownPath, w, o.delimiter, o.testDiam, o.wafDiam, ui.prompter(), ui.numberLocale());
    case ImportKind::Rs100:
      return ReadKlaText(text, shownPath, w, ui);
    case ImportKind::Prometrix:
      return ReadPrometrixText(text, shownPath, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::PrometrixUv:
      return ReadPrometrixUVText(text, shownPath, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::Rudolph:
    case ImportKind::Sopra:
      return ReadRudolphText(text, shownPath, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::Thermawave:
      return ReadThermawaveText(text, shownPath, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::Plasmos:
      return ReadPlasmosText(text, shownPath, w, ui);
    case ImportKind::FourDimensions:
      return ReadFourDimensionsText(text, shownPath, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::Opus:
      return ReadOpusText(text, shownPath, w, o.testDiam, o.wafDiam, ui);
    case ImportKind::Nicolet:
      return ReadNicoletText(text, shownPath, w, ui);
    case ImportKind::ResMap:
      return ReadCdeResMapText(text, shownPath, w, ui);
    case ImportKind::Jenoptik:
      return ReadJenoptikText(text, shownPath, w, ui);
    default:
      return false;
  }
}

}  // namespace

std::unique_ptr<wafer> ImportFile(ImportKind kind, const std::string& chosenPath, const std::string& defaultUnit,
                                  ImportUi& ui) {
  // The temporary copy, if any, goes when toRead does, whatever the reader did.
  std::string text;
  const ImportPath toRead = NormalizeLineEnds(chosenPath, ui.prompter(), &text);
  if (!toRead) return nullptr;

  auto w = std::make_unique<wafer>();
  w->Meas_unit = defaultUnit;
  w->DirFileName = chosenPath;
  w->filename = BaseName(chosenPath);

  if (InfoOf(kind).dispatcherShowsOptions && !AskImportOptions(ui, *w, kind)) return nullptr;
  // The readers get the text read already; their messages name the file chosen, not the
  // temporary copy, which is gone by the time the message is read.
  if (!runReader(kind, text, chosenPath, *w, ui)) return nullptr;
  if (kind == ImportKind::Sopra) w->meq = "SOPRA SE";
  return w;
}

}  // namespace delvaris
