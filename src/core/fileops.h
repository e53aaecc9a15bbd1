// File services: existence tests, guarded whole-file reads, crash-safe
// writes and copies, and the clean-up of a temporary folder.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/status.h"

namespace kav34 {

// The steps by which the program changes the disk, in the order a write
// takes them. Every change of a data file goes through one of these.
enum class FileStep {
  kWriteTemp,   // a new temporary file is filled
  kSyncFile,    // its bytes are flushed to the disk
  kRename,      // a temporary file replaces its target
  kSyncFolder,  // the folder's new entry is flushed to the disk
  kRemove,      // a file is deleted
  kMakeFolder   // a folder is created
};

// The layer every change of the disk asks first. The real layer lets every
// step happen; a test layer can "kill" the program at any step, which
// leaves the disk exactly as a killed process would, or make the step fail
// as the system would (a full disk, an I/O error).
class FileLayer {
 public:
  // Step's answer when the program "dies" instead of taking the step: the
  // step does not happen (a temporary file being filled keeps half its
  // bytes) and the operation returns an error.
  static constexpr int kDie = -1;
  virtual ~FileLayer() = default;
  // 0: the step happens. kDie: see above. Any other value: the step fails
  // with that errno (EIO, ENOSPC …) as its system call would, and the
  // operation cleans up and reports it.
  virtual int Step(FileStep step, const std::string& path) = 0;
};

// The layer of a real run: every step happens.
FileLayer& RealFiles();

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
Status WriteFileAtomically(FileLayer& files, const std::string& path, std::string_view bytes);

// The same for a file the user chose outside the program's folders (an
// export): a link there is followed wherever it leads.
Status WriteChosenFile(FileLayer& files, const std::string& path, std::string_view bytes);

// Copies src over dst (dst is replaced atomically).
Status CopyFileOver(FileLayer& files, const std::string& src, const std::string& dst);

// Deletes one file (not a folder); a missing file is no error.
Status RemoveFile(FileLayer& files, const std::string& path);

// Creates the folder and its parents when missing.
Status MakeFolders(FileLayer& files, const std::string& dir);

// Deletes the regular files directly inside dir. Links and sub-folders are
// left alone, and a dir that is itself a link is refused.
Status DeleteRegularFilesIn(FileLayer& files, const std::string& dir);

// True for the name of a temporary file that WriteFileAtomically makes for
// one of the given file names (".NAME.XXXXXX").
bool IsOwnTempName(std::string_view entry, std::string_view target_name);

// Removes temporary files that interrupted writes left directly in dir:
// only regular files, only temporaries of the given target names. Returns
// how many were removed.
int RemoveStaleTemps(FileLayer& files, const std::string& dir,
                     std::span<const char* const> target_names);

}  // namespace kav34
