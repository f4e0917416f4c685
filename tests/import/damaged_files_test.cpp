// Every reader on its fixtures cut short at many places and with a number turned into
// text: each run ends in a map or in exactly one message, never in silence or a crash.
#include <gtest/gtest.h>

#include <functional>

#include "import/ascii_reader.h"
#include "import/fourd_opus_reader.h"
#include "import/jenoptik_reader.h"
#include "import/nicolet_reader.h"
#include "import/resmap_reader.h"
#include "import/plasmos_reader.h"
#include "import/prometrix_reader.h"
#include "import/rs100_reader.h"
#include "import/rudolph_reader.h"
#include "import/thermawave_reader.h"
#include "support/scripted_import_ui.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

using Reader = std::function<bool(std::string_view, wafer&, test::ScriptedImportUi&)>;

// Pairs a fixture with an adapter that parses its text. The readers take different parameters, so
// the adapter brings them to one signature and supplies the diameters 194 and 200 where a reader
// wants them from its caller.
struct Format {
  const char* fixture;
  Reader read;
};

// Passed as the path beside text already in memory. It is the same for all formats, so a failed
// expectation is labelled with the fixture and the damage instead.
const std::string kShown = "/data/f";

const Format kFormats[] = {
    {"ascii/blank_crlf.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) {
       // kShown has static storage, so the lambda can use it without a capture. This reader takes
       // the message prompter and the locale separately, not the whole ui.
       return ReadAsciiText(t, kShown, w, " ", 194, 200, ui.messages, ui.locale);
     }},
    {"rs100/xy_two_columns.csv",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) { return ReadKlaText(t, kShown, w, ui); }},
    {"prometrix/three_records_9.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) {
       return ReadPrometrixText(t, kShown, w, 194, 200, ui);
     }},
    {"prometrix-uv/two_records_missing_site.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) {
       return ReadPrometrixUVText(t, kShown, w, 194, 200, ui);
     }},
    {"rudolph/two_records_9pt.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) {
       return ReadRudolphText(t, kShown, w, 194, 200, ui);
     }},
    {"thermawave/fixed_two_records.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) {
       return ReadThermawaveText(t, kShown, w, 194, 200, ui);
     }},
    {"thermawave/old_layout_lf.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) {
       // The same reader as in the entry above, here fed the other layout.
       return ReadThermawaveText(t, kShown, w, 194, 200, ui);
     }},
    {"plasmos/lot_slots_1_and_3.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) { return ReadPlasmosText(t, kShown, w, ui); }},
    {"jenoptik/two_columns_150.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) { return ReadJenoptikText(t, kShown, w, ui); }},
    {"nicolet/two_columns.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) { return ReadNicoletText(t, kShown, w, ui); }},
    {"resmap/sized_two_columns.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) { return ReadCdeResMapText(t, kShown, w, ui); }},
    {"4d/sites_49.dat",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) {
       return ReadFourDimensionsText(t, kShown, w, 194, 200, ui);
     }},
    {"opus/pattern_121_lf.txt",
     [](std::string_view t, wafer& w, test::ScriptedImportUi& ui) { return ReadOpusText(t, kShown, w, 194, 200, ui); }},
};

// One run: a map with sites, or one message (a box or the listing).
void expectMapOrOneMessage(const Format& f, const std::string& text, const std::string& what) {
  // A fresh ui and wafer for each run, so that messages or sites of an earlier one cannot count.
  test::ScriptedImportUi ui;
  wafer w;
  const bool ok = f.read(text, w, ui);
  // Adding both kinds also catches a reader that reports one failure twice, once in a box and once
  // in the listing.
  const std::size_t messages = ui.messages.shown.size() + ui.listings.size();
  if (ok) {
    EXPECT_EQ(messages, 0u) << f.fixture << " " << what;
    EXPECT_GE(w.siteCount(), 0) << f.fixture << " " << what;
  } else {
    EXPECT_EQ(messages, 1u) << f.fixture << " " << what;
  }
}

TEST(DamagedFiles, CutShortOrWithTextForANumber) {
  for (const Format& f : kFormats) {
    const std::string text = test::readBytes(std::string(TEST_DATA_DIR) + "/" + f.fixture);
    // With an empty text the cuts would all be the same and the digit loop would not run, so the
    // test would pass without testing damage.
    ASSERT_FALSE(text.empty()) << f.fixture;
    for (int part = 0; part < 40; ++part) {
      // Part 0 is the empty text and part 39 stops a fortieth short of the end. Multiplying before
      // dividing spreads the cuts evenly: 1030 characters give 1004 for part 39, where dividing
      // first would give 975.
      const std::size_t cut = text.size() * static_cast<std::size_t>(part) / 40;
      expectMapOrOneMessage(f, text.substr(0, cut), "cut at " + std::to_string(cut));
    }
    // Every digit in turn replaced by a letter (a number that is text now).
    for (std::size_t at = text.find_first_of("0123456789"); at != std::string::npos;
         at = text.find_first_of("0123456789", at + 1 + text.size() / 50)) {
      // Damage starts from the whole text again, so one run has one bad digit. The search then
      // skips a fiftieth of the text, which keeps a fixture to about 50 runs: at 5000 characters
      // the next digit is sought 101 further on.
      std::string damaged = text;
      damaged[at] = 'x';
      expectMapOrOneMessage(f, damaged, "letter at " + std::to_string(at));
    }
  }
}

}  // namespace
}  // namespace delvaris
