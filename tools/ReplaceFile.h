// Writing a tool's output file whole or not at all (POSIX: the build-time tools run on the host).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace tools {

// Writes `data` to a new file beside `path` and renames it to `path` only when every byte is on
// disk: a full disk or a killed process never leaves a half-written file or destroys the old
// one. False with the system's reason in *error; the temporary file is then removed.
inline bool ReplaceFile(const std::string& path, std::string_view data, std::string* error) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  auto fail = [&] {
    *error = std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return false;
  };
  const mode_t mask = umask(0);  // mkstemp makes the file private; give it the usual mode
  umask(mask);
  if (fchmod(fd, 0666 & ~mask) != 0) return fail();
  for (std::size_t done = 0; done < data.size();) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail();
    done += static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) return fail();
  if (close(fd) != 0) {
    *error = std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    *error = std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace tools
