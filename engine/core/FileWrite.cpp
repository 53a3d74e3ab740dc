#include "engine/core/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace eng {

namespace {
std::string Reason(const char* what, const std::string& file) {
  return std::string(what) + " " + file + ": " + std::strerror(errno);
}
}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* why) {
  // A unique name beside the file (same folder, so the rename stays on one disk).
  std::string tmpl = path + ".tmp-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    *why = Reason("cannot create", tmpl);
    return false;
  }
  const std::string tmp(name.data());
  auto fail = [&](const char* what) {
    *why = Reason(what, tmp);
    return false;
  };
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      ok = fail("cannot write");
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // mkstemp makes the file for its owner only: keep the old file's mode.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (ok && ::fchmod(fd, mode) != 0) ok = fail("cannot set the mode of");
  if (ok && ::fsync(fd) != 0) ok = fail("cannot sync");
  if (::close(fd) != 0 && ok) ok = fail("cannot close");
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = fail("cannot rename");
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself lasts once the folder is synced; a failure here leaves a whole file, old or new.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace eng
