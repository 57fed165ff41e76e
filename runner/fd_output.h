#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace runner {

// A buffered stream buffer on a file descriptor that remembers why a write failed, so that a
// report that could not be written is told from one that was.
class FdOutput : public std::streambuf {
public:
    explicit FdOutput(int fd);

    // errno of the first failed write (EBADF at once for a closed descriptor), or 0.
    int error() const { return error_; }

protected:
    int overflow(int c) override;
    int sync() override;

private:
    bool Drain();

    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

// Why a write failed, in Russian: "нет места на устройстве" for errno ENOSPC.
std::string WriteFailureReason(int error);

} // namespace runner
