#pragma once

#include <string>
#include <vector>

class QMimeData;

namespace delvaris {

// The local files and folders of a drag, in their order, as the file system names them;
// anything else dragged (text, remote addresses) is left out.
std::vector<std::string> LocalPathsOf(const QMimeData* data);

}  // namespace delvaris
