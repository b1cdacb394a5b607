#pragma once

#include <sqlite3.h>

// An SQLite VFS over the default one whose writes fail with SQLITE_FULL while the disk is "full", as a
// file system out of space does. Installed as the default VFS for as long as it lives, so the game's own
// open code uses it unchanged. One at a time.
class FullDiskVfs {
 public:
  FullDiskVfs();
  ~FullDiskVfs();
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  void setFull(bool full);
  // Writes and truncations asked of files opened through this VFS, refused ones included.
  int writeCalls() const;
};
