#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool IsWritableOutput(const std::string& path, std::string& problem) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode))
        return true;
    // Opening a pipe for writing without waiting fails at once when nothing reads it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = errno == ENXIO ? "it is a pipe that nothing reads" : std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace engine
