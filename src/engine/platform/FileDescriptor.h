#pragma once

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// An open file, closed with this object and not inherited by other programs. When opening fails, errno says why.
class FileDescriptor {
public:
    FileDescriptor(const std::filesystem::path& path, int flags)
        : number(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}
    /// Takes over a descriptor that is already open, such as a socket.
    explicit FileDescriptor(int number) : number(number) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (IsOpen()) close(number);
    }

    bool IsOpen() const { return number >= 0; }
    int Number() const { return number; }

private:
    int number;
};
