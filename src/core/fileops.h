// File services: existence tests, guarded whole-file reads, crash-safe
// writes and copies, and the clean-up of a temporary folder.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/status.h"

namespace kav34 {

// The system calls by which the program changes the disk, in the order a
// write takes them; every change of a data file goes through one of them.
// Each answers 0 or the errno of its failure. This class makes the calls
// and nothing else: what a write does with a failure (clean up, report)
// lives in the functions below, written once over any FileSystem.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Fills the new temporary file open as fd (at path temp) with bytes.
  virtual int WriteTemp(int fd, const std::string& temp, std::string_view bytes);
  // Flushes the temporary file's bytes to the disk.
  virtual int SyncFile(int fd, const std::string& temp);
  // Renames from over to.
  virtual int Rename(const std::string& from, const std::string& to);
  // Flushes the folder's entries to the disk.
  virtual int SyncFolder(const std::string& dir);
  // Deletes the file name in the folder open as dir_fd (AT_FDCWD: name is a path).
  virtual int Remove(int dir_fd, const std::string& name);
  // Creates one folder.
  virtual int MakeFolder(const std::string& dir);
};

// The file system of a real run.
FileSystem& RealFiles();

// Files larger than this are refused by every reader: no data file of the
// program comes near it, and a link to an endless device must not fill memory.
inline constexpr long long kMaxReadBytes = 16LL * 1024 * 1024;

// The last component of a path ("/a/b/WKAVD3.DAT" gives "WKAVD3.DAT").
std::string FileName(std::string_view path);

// The file's name when a regular file exists at path, else an empty text.
std::string FindFile(const std::string& path);
bool FileExists(const std::string& path);
// True when anything exists at path (a file, folder, FIFO, dangling link).
bool PathExists(const std::string& path);

// Reads the whole file. A missing file, anything but a regular file (FIFO,
// device, folder) and a file over kMaxReadBytes are errors naming the file;
// none of them blocks.
Status ReadWholeFile(const std::string& path, std::string* bytes);

// Writes to a temporary file in the same folder, flushes it to disk and
// renames it over the target, so the target is either the old or the new
// content, never half of either. Refused, with the file's name: a target
// that exists but is not a regular file, one set read-only, and content
// larger than kMaxReadBytes (its reader would refuse it). A target that is
// a symbolic link is written through the link (the link stays and its file
// gets the content) only when the link's file exists in the link's own
// folder: a dangling link, or one that leaves the folder, is refused, so a
// data file never lands outside the data folder or on a file of another
// name by accident.
Status WriteFileAtomically(FileSystem& files, const std::string& path, std::string_view bytes);

// The same for a file the user chose outside the program's folders (an
// export): a link there is followed wherever it leads.
Status WriteChosenFile(FileSystem& files, const std::string& path, std::string_view bytes);

// Copies src over dst (dst is replaced atomically).
Status CopyFileOver(FileSystem& files, const std::string& src, const std::string& dst);

// Deletes one file (not a folder); a missing file is no error.
Status RemoveFile(FileSystem& files, const std::string& path);

// Creates the folder and its parents when missing.
Status MakeFolders(FileSystem& files, const std::string& dir);

// Deletes the regular files directly inside dir. Links and sub-folders are
// left alone, and a dir that is itself a link is refused.
Status DeleteRegularFilesIn(FileSystem& files, const std::string& dir);

// True for the name of a temporary file that WriteFileAtomically makes for
// one of the given file names (".NAME.XXXXXX").
bool IsOwnTempName(std::string_view entry, std::string_view target_name);

// Removes temporary files that interrupted writes left directly in dir:
// only regular files, only temporaries of the given target names. Returns
// how many were removed.
int RemoveStaleTemps(FileSystem& files, const std::string& dir,
                     std::span<const char* const> target_names);

}  // namespace kav34
