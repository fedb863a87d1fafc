/*
 * Owns one POSIX file descriptor and can only be moved. -1 means none, and a move leaves the
 * source at -1.
 */
#pragma once

#include <utility>

// One file descriptor, closed with its owner.
class TFileHandle {
public:
    explicit TFileHandle(int fd = -1) : FFd(fd) {}
    ~TFileHandle() { Reset(); }
    TFileHandle(TFileHandle &&other) noexcept : FFd(other.FFd) { other.FFd = -1; }
    TFileHandle &operator=(TFileHandle &&other) noexcept {
        if (this != &other) {
            Reset();
            FFd = other.FFd;
            other.FFd = -1;
        }
        return *this;
    }
    TFileHandle(const TFileHandle &) = delete;
    TFileHandle &operator=(const TFileHandle &) = delete;

    int Get() const { return FFd; }
    // After Release the caller owns the descriptor and must close it; this object no longer will.
    int Release() { return std::exchange(FFd, -1); }
    bool Valid() const { return FFd >= 0; }
    void Reset();

private:
    int FFd;
};
