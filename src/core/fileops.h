// File services: existence tests, whole-file reads, crash-safe writes and
// copies, and the clean-up of a temporary folder.
#pragma once

#include <string>
#include <string_view>

#include "core/status.h"

namespace kav34 {

// The last component of a path ("/a/b/WKAVD3.DAT" gives "WKAVD3.DAT").
std::string FileName(std::string_view path);

// The file's name when a regular file exists at path, else an empty text.
std::string FindFile(const std::string& path);
bool FileExists(const std::string& path);

// Reads the whole file. A missing file is an error naming the file.
Status ReadWholeFile(const std::string& path, std::string* bytes);

// Writes to a temporary file in the same folder, flushes it to disk and
// renames it over the target, so the target is either the old or the new
// content, never half of either.
Status WriteFileAtomically(const std::string& path, std::string_view bytes);

// Copies src over dst (dst is replaced atomically).
Status CopyFileOver(const std::string& src, const std::string& dst);

// Creates the folder and its parents when missing.
Status MakeFolders(const std::string& dir);

// Deletes the regular files directly inside dir. Links and sub-folders are
// left alone, and a dir that is itself a link is not entered.
Status DeleteRegularFilesIn(const std::string& dir);

}  // namespace kav34
