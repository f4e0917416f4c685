/*
 * Keeps settings in a per-user INI file through QSettings. Each operation builds its own
 * SectionSettings, which opens the file and enters the section's group, so no state is carried
 * between calls. Changes end with commit(), whose result is what the caller gets.
 */
#include "shell/ui/qt_settings_store.h"

#include <QSettings>

namespace delvaris {

namespace {

// The length is passed along, so a NUL inside the text does not cut it short.
QString qtText(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// "*" is the section's unnamed default value; QSettings reserves no such name.
QString qtKey(const std::string& key) { return key == "*" ? QStringLiteral("(Default)") : qtText(key); }

class SectionSettings {
 public:
  explicit SectionSettings(const SettingsPath& path)
      : settings_(QSettings::IniFormat, QSettings::UserScope, qtText(path.company), qtText(path.appName)) {
    // Without a section the keys lie at the top level of the file.
    if (!path.section.empty()) settings_.beginGroup(qtText(path.section));
  }
  QSettings& operator*() { return settings_; }
  QSettings* operator->() { return &settings_; }
  // Writes through to the file now and tells whether that worked.
  bool commit() {
    // setValue() and remove() change only memory at first; the status tells of a failed write only
    // after the sync.
    settings_.sync();
    return settings_.status() == QSettings::NoError && settings_.isWritable();
  }

 private:
  QSettings settings_;
};

}  // namespace

QString QtSettingsStore::fileNameFor(const SettingsPath& path) { return SectionSettings(path)->fileName(); }

std::optional<std::string> QtSettingsStore::read(const SettingsPath& path, const std::string& key) {
  SectionSettings s(path);
  // An unreadable or malformed file looks to the caller like a missing key.
  if (s->status() != QSettings::NoError) return std::nullopt;
  const QString k = qtKey(key);
  // Tells a missing key (nullopt) from one stored with an empty text.
  if (!s->contains(k)) return std::nullopt;
  return s->value(k).toString().toLatin1().toStdString();
}

bool QtSettingsStore::write(const SettingsPath& path, const std::string& key, const std::string& value) {
  SectionSettings s(path);
  if (!s->isWritable()) return false;
  s->setValue(qtKey(key), qtText(value));
  return s.commit();
}

bool QtSettingsStore::remove(const SettingsPath& path, const std::string& key) {
  SectionSettings s(path);
  if (!s->isWritable()) return false;
  // An empty key removes the whole section, and with an empty section as well the whole content of
  // the file.
  if (key.empty()) {
    if (s->childKeys().isEmpty() && s->childGroups().isEmpty()) return false;
    s->remove(QString());  // everything in the current group
  } else {
    const QString k = qtKey(key);
    // False also means that there was nothing to remove.
    if (!s->contains(k)) return false;
    s->remove(k);
  }
  return s.commit();
}

}  // namespace delvaris
