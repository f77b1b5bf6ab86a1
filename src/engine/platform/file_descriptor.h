/*
 * Ties an open descriptor to a scope: the destructor closes it, copying is deleted so that no
 * second owner can, and a negative number, a failed open, is left alone.
 */
#pragma once

#include <unistd.h>

/// Owns what open() returned, and closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int number) : number(number) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (IsOpen()) {
            close(number);
        }
    }

    bool IsOpen() const { return number >= 0; }
    int Number() const { return number; }

private:
    int number;
};
