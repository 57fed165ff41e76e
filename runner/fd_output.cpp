/*
 * Gathers output in a fixed buffer and passes it to a file descriptor, keeping the errno of the
 * first failure. A full buffer reaches Drain through overflow and a flush reaches it through sync.
 * Destruction writes nothing, so the last text needs a flush first.
 */
#include "fd_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace runner {

FdOutput::FdOutput(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // Reading the descriptor flags changes nothing, yet shows a closed descriptor before any text
    // is produced.
    if (::fcntl(fd_, F_GETFD) == -1) {
        error_ = errno;
    }
}

// Once error_ is set nothing more is written. The buffer is emptied either way, so text pending at
// a failure is dropped.
bool FdOutput::Drain() {
    const char* next = pbase();
    while (error_ == 0 && next < pptr()) {
        const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
        if (written < 0) {
            if (errno != EINTR) {
                error_ = errno;
            }
            continue;
        }
        next += written;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

int FdOutput::overflow(int c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    // An eof argument asks only for the drain; not_eof then turns it into a success value.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutput::sync() {
    return Drain() ? 0 : -1;
}

std::string WriteFailureReason(int error) {
    switch (error) {
    case ENOSPC:
        return "нет места на устройстве";
    case EBADF:
        return "стандартный вывод закрыт";
    case EPIPE:
        return "читающая сторона канала закрыта";
    case EFBIG:
        return "файл стал бы слишком большим";
    case EDQUOT:
        return "превышена квота диска";
    case EACCES:
    case EPERM:
        return "нет прав на запись";
    case ENOENT:
        return "такой папки нет";
    case EIO:
        return "ошибка ввода-вывода";
    default:
        return "ошибка записи";
    }
}

} // namespace runner
