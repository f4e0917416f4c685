#pragma once

#include <string>
#include <vector>

#include "import/import_ui.h"
#include "shell/shell_model.h"
#include "shell/standards.h"

namespace delvaris {

// Opens a file however it was handed over (File -> Open, a drop, the command line, the
// recent files): a map file as File -> Open reads it; an instrument's result file
// through the import road of the kind its content shows (options dialog, pickers, error
// listing), the user choosing among the kinds where the content cannot tell them apart.
// A file of no kind known goes to the map reader, whose message says what is wrong.
// False when no map came of it.
bool OpenAnyFile(ShellModel& shell, const std::string& path, ImportUi& ui, const Standards& standards);

// Whether the file goes to the map reader: its content shows a map file, or no kind at
// all (the map reader then says what is wrong).
bool OpensAsMapFile(const std::string& path);

// The files named on the program's command line. One argument is one path (in double
// quotes or not); several are one path each, unless only their whole line, spaces
// included, names an existing file (a path with blanks left unquoted).
std::vector<std::string> CommandLineFiles(const std::vector<std::string>& args);

}  // namespace delvaris
