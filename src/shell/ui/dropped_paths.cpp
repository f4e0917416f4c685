/*
 * Turns a drag's file URLs into path strings in the file system's encoding; null data or no URLs
 * gives an empty list.
 */
#include "shell/ui/dropped_paths.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace delvaris {

std::vector<std::string> LocalPathsOf(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return paths;
}

}  // namespace delvaris
