// FailingWritesVfs: SQLite's default file layer with every write failing, as a full disk makes it
// fail, on any machine. Installed as the default layer while it lives, so connections opened
// meanwhile use it; one at a time. A write fails with `code`, and the system's error number SQLite
// reads after an I/O error is `system_error`.
#pragma once

#include <sqlite3.h>

#include <cassert>

namespace talmo::testing {

class FailingWritesVfs {
 public:
  FailingWritesVfs(int code, int system_error) {
    assert(real_ == nullptr);
    real_ = sqlite3_vfs_find(nullptr);
    code_ = code;
    system_error_ = system_error;
    vfs_ = *real_;
    vfs_.zName = "failing-writes";
    vfs_.pNext = nullptr;
    vfs_.xOpen = open;
    vfs_.xGetLastError = [](sqlite3_vfs*, int, char*) { return system_error_; };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingWritesVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    real_ = nullptr;
  }
  FailingWritesVfs(const FailingWritesVfs&) = delete;
  FailingWritesVfs& operator=(const FailingWritesVfs&) = delete;

 private:
  // The real layer opens the file in place; its methods are then swapped for a copy whose write
  // fails. Every file of the default layer has the same methods.
  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    const int rc = real_->xOpen(real_, name, file, flags, out);
    if (file->pMethods != nullptr) {
      methods_ = *file->pMethods;
      methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return code_; };
      file->pMethods = &methods_;
    }
    return rc;
  }

  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  static inline sqlite3_io_methods methods_{};
  static inline int code_ = 0;
  static inline int system_error_ = 0;
};

}  // namespace talmo::testing
