#include "plots/ui/font_faces.h"

#include <QFontDatabase>
#include <QHash>
#include <mutex>
#include <utility>

namespace delvaris {

namespace {

// Stand-ins with the same advance widths as the faces they replace. The symbol face is
// only asked for its Greek letters; a serif face draws them in its manner. The choice is
// made here rather than left to fontconfig, whose aliases differ between systems.
QString standInFor(const QString& family) {
  struct StandIn {
    const char* face;
    const char* standIn;
  };
  static constexpr StandIn kStandIns[] = {
      {"arial", "Liberation Sans"},         {"helvetica", "Liberation Sans"},
      {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
      {"courier new", "Liberation Mono"},   {"courier", "Liberation Mono"},
      {"symbol", "Liberation Serif"},
  };
  const QString key = family.trimmed().toLower();
  for (const StandIn& s : kStandIns)
    if (key == QLatin1String(s.face)) return QString::fromLatin1(s.standIn);
  return {};
}

QString chooseFace(const QString& family) {
  if (QFontDatabase::hasFamily(family)) return family;
  const QString standIn = standInFor(family);
  return !standIn.isEmpty() && QFontDatabase::hasFamily(standIn) ? standIn : family;
}

std::function<void()>& fontStarter() {
  static std::function<void()> starter;
  return starter;
}

}  // namespace

void SetFontStarter(std::function<void()> starter) { fontStarter() = std::move(starter); }

void StartFonts() {
  if (fontStarter()) fontStarter()();
}

QString InstalledFace(const QString& family) {
  StartFonts();
  // Surfaces switch fonts for every symbol they print; the font list is asked once per
  // face. Pages printed at once on several threads share the answers.
  static QHash<QString, QString> chosen;
  static std::mutex chosenMutex;
  const std::lock_guard<std::mutex> hold(chosenMutex);
  const auto found = chosen.constFind(family);
  if (found != chosen.constEnd()) return *found;
  const QString face = chooseFace(family);
  chosen.insert(family, face);
  return face;
}

}  // namespace delvaris
