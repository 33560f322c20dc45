// Files opened by name and used through handles: CreateFileA, ReadFile,
// WriteFile, GetFileSize, SetFilePointer, FlushFileBuffers,
// GetFinalPathNameByHandleA, CloseHandle.
//
// A handle of the handle table names a FileObject of the layer's own that
// holds the file descriptor. Share modes become flock() locks on the open file description,
// which other opens in this process and in every other process see alike:
// share mode 0 takes an exclusive lock, any sharing a shared one.
//
// The file position, and the size of a file held without sharing, are kept
// in the FileObject as well, so that telling them costs no system call.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/kernel/api.h"
#include "platform/kernel/fault_points.h"
#include "platform/kernel/file_rules.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/regular_files.h"
#include "platform/kernel/virtual_store.h"

namespace {

// A size of a FileObject that only the file system can tell.
constexpr int64_t kSizeUnknown = -1;

// How often an open takes the name again when the file it opened has lost
// the name meanwhile.
constexpr int kMostReopens = 100;

struct FileObject {
    static constexpr HandleKind kHandleKind = HandleKind::File;
    int fd;
    bool writable;
    // Where the descriptor's offset stands. The descriptor is the handle's
    // own, and only ReadFile, WriteFile and SetFilePointer move it.
    int64_t position;
    // The file's size, taken at the open, when the handle holds the file
    // without sharing: no other handle may then change it (a program that
    // ignores the lock races with the reader anyway), and this handle's
    // writes keep it up to date. kSizeUnknown for a shared file.
    int64_t size;
};

FileObject *FileOf(HANDLE handle) { return FindHandle<FileObject>(handle); }

HANDLE FailOpen(int fd, DWORD error)
{
    if (fd >= 0) close(fd);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// Bytes moved by a read or write loop and the errno that stopped it (0 when
// it ran to the end or met the end of the file).
struct Transfer {
    DWORD done;
    int error;
};

// Repeats `step(offset, remaining)` (one read or write call) until `count`
// bytes have been moved, the call moves nothing, or it fails.
template <typename Step>
Transfer Repeat(DWORD count, Step step)
{
    Transfer transfer{0, 0};
    while (transfer.done < count) {
        ssize_t moved = step(transfer.done, count - transfer.done);
        if (moved > 0) {
            transfer.done += static_cast<DWORD>(moved);
        } else if (moved < 0 && errno == EINTR) {
            continue;
        } else {
            if (moved < 0) transfer.error = errno;
            break;
        }
    }
    return transfer;
}

// What ReadFile and WriteFile share: the checks, the injected faults, the
// report of the count and the kept position and size.
template <typename Step>
BOOL TransferThrough(fault::Call call, DWORD faultError, HANDLE file, DWORD count,
                     LPDWORD countDone, LPOVERLAPPED overlapped, Step step)
{
    fault::Arrival arrival = fault::Arrive(call);
    if (countDone != nullptr) *countDone = 0;
    FileObject *object = FileOf(file);
    if (object == nullptr) return FailWith(ERROR_INVALID_HANDLE);
    if (overlapped != nullptr) return FailWith(ERROR_INVALID_PARAMETER);
    if (arrival.fail) return FailWith(faultError);
    if (arrival.shorten && arrival.limit < count) count = arrival.limit;
    Transfer transfer = Repeat(
        count, [&](DWORD offset, DWORD remaining) { return step(object->fd, offset, remaining); });
    object->position += transfer.done;
    // A write that runs past the end makes the file longer; a read never does.
    const bool writes = call == fault::Call::WriteFile;
    if (writes && object->size != kSizeUnknown)
        object->size = std::max(object->size, object->position);
    if (countDone != nullptr) *countDone = transfer.done;
    if (transfer.error != 0) return FailWith(FileErrorOf(transfer.error, nullptr));
    return TRUE;
}

// Gives the new file of `fd` the permissions of `model`'s file, and its
// owner where the caller may.
void TakeTemplate(int fd, const FileObject *model)
{
    struct stat status;
    if (model == nullptr || fstat(model->fd, &status) != 0) return;
    (void)!fchmod(fd, status.st_mode & 0777);
    (void)!fchown(fd, status.st_uid, status.st_gid);
}

}  // namespace

HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE templateFile)
{
    (void)securityAttributes;
    (void)flagsAndAttributes;
    if (fileName == nullptr || *fileName == '\0') return FailOpen(-1, ERROR_PATH_NOT_FOUND);

    bool reads = (desiredAccess & GENERIC_READ) != 0;
    bool writes = (desiredAccess & GENERIC_WRITE) != 0;
    int flags = O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
    bool empties = false;
    switch (creationDisposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT;
        empties = true;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!writes) return FailOpen(-1, ERROR_INVALID_PARAMETER);
        empties = true;
        break;
    default:
        return FailOpen(-1, ERROR_INVALID_PARAMETER);
    }

    const bool keepsContent =
        creationDisposition == OPEN_EXISTING || creationDisposition == OPEN_ALWAYS;
    const std::string path =
        virtual_store::PathFor(fileName, !writes        ? virtual_store::Use::Read
                                         : keepsContent ? virtual_store::Use::Modify
                                                        : virtual_store::Use::Replace);
    fileName = path.c_str();

    // Only regular files are opened; a folder, a FIFO or a device is refused
    // as Windows refuses a folder. Never O_TRUNC: a file is emptied only
    // once this handle holds its lock, so an open refused for sharing leaves
    // the file as it was.
    struct stat status;
    bool existed = false;
    int fd = -1;
    for (int reopened = 0;; ++reopened) {
        fd = OpenRegularFile(fileName, flags, 0666, &status, &existed);
        if (fd < 0) return FailOpen(fd, FileErrorOf(errno, fileName));
        if (writes && IsReadOnly(status)) return FailOpen(fd, ERROR_ACCESS_DENIED);
        if (flock(fd, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
            return FailOpen(fd, FileErrorOf(errno, fileName));
        // Another process's save may have put a new file in the name's
        // place between the open and the lock. Windows opens a name in one
        // step: the handle holds the file that the name names.
        struct stat named;
        if (reopened == kMostReopens || stat(fileName, &named) != 0 ||
            (named.st_dev == status.st_dev && named.st_ino == status.st_ino))
            break;
        close(fd);
    }
    if (empties && ftruncate(fd, 0) != 0) return FailOpen(fd, FileErrorOf(errno, fileName));
    if (!existed && (flags & O_CREAT) != 0) TakeTemplate(fd, FileOf(templateFile));

    const int64_t size = shareMode != 0 ? kSizeUnknown
                         : empties      ? 0
                                        : static_cast<int64_t>(status.st_size);
    auto *object = new FileObject{fd, writes, 0, size};
    HANDLE handle = AddHandle(object);
    if (handle == nullptr) {
        delete object;
        return FailOpen(fd, ERROR_TOO_MANY_OPEN_FILES);
    }
    return handle;
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                     LPOVERLAPPED overlapped)
{
    auto *bytes = static_cast<char *>(buffer);
    return TransferThrough(fault::Call::ReadFile, ERROR_READ_FAULT, file, bytesToRead, bytesRead,
                           overlapped, [bytes](int fd, DWORD offset, DWORD remaining) {
                               return read(fd, bytes + offset, remaining);
                           });
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                      LPOVERLAPPED overlapped)
{
    auto *bytes = static_cast<const char *>(buffer);
    return TransferThrough(fault::Call::WriteFile, ERROR_WRITE_FAULT, file, bytesToWrite,
                           bytesWritten, overlapped,
                           [bytes](int fd, DWORD offset, DWORD remaining) {
                               return write(fd, bytes + offset, remaining);
                           });
}

// The size of the open file, or -1 with errno set.
static int64_t SizeOf(const FileObject &object)
{
    if (object.size != kSizeUnknown) return object.size;
    struct stat status;
    return fstat(object.fd, &status) == 0 ? static_cast<int64_t>(status.st_size) : -1;
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD fileSizeHigh)
{
    FileObject *object = FileOf(file);
    const int64_t known = object == nullptr ? -1 : SizeOf(*object);
    if (known < 0) {
        SetLastError(object == nullptr ? ERROR_INVALID_HANDLE : FileErrorOf(errno, nullptr));
        return INVALID_FILE_SIZE;
    }
    auto size = static_cast<uint64_t>(known);
    if (fileSizeHigh != nullptr) *fileSizeHigh = static_cast<DWORD>(size >> 32);
    // A true size whose low part looks like the failure value is told apart
    // by a last error of NO_ERROR.
    if (static_cast<DWORD>(size) == INVALID_FILE_SIZE) SetLastError(NO_ERROR);
    return static_cast<DWORD>(size);
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distanceToMove, PLONG distanceToMoveHigh,
                            DWORD moveMethod)
{
    FileObject *object = FileOf(file);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit number; with one,
    // the two form a signed 64-bit number.
    int64_t distance =
        distanceToMoveHigh == nullptr
            ? distanceToMove
            : static_cast<int64_t>((static_cast<uint64_t>(*distanceToMoveHigh) << 32) |
                                   static_cast<uint32_t>(distanceToMove));
    int64_t base;
    switch (moveMethod) {
    case FILE_BEGIN:
        base = 0;
        break;
    case FILE_CURRENT:
        base = object->position;
        break;
    case FILE_END:
        base = SizeOf(*object);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (base < 0) {
        SetLastError(FileErrorOf(errno, nullptr));
        return INVALID_SET_FILE_POINTER;
    }
    int64_t target = base + distance;
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceToMoveHigh == nullptr && target > INT64_C(0xFFFFFFFF)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Asking where the position stands moves nothing.
    if (target != object->position) {
        if (lseek(object->fd, target, SEEK_SET) < 0) {
            SetLastError(FileErrorOf(errno, nullptr));
            return INVALID_SET_FILE_POINTER;
        }
        object->position = target;
    }
    if (distanceToMoveHigh != nullptr) *distanceToMoveHigh = static_cast<LONG>(target >> 32);
    if (static_cast<DWORD>(target) == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);
    return static_cast<DWORD>(target);
}

BOOL WINAPI FlushFileBuffers(HANDLE file)
{
    FileObject *object = FileOf(file);
    if (object == nullptr) return FailWith(ERROR_INVALID_HANDLE);
    // As on Windows, only a handle with write access may flush.
    if (!object->writable) return FailWith(ERROR_ACCESS_DENIED);
    if (fsync(object->fd) != 0) return FailWith(FileErrorOf(errno, nullptr));
    return TRUE;
}

DWORD WINAPI GetFinalPathNameByHandleA(HANDLE file, LPSTR filePath, DWORD size, DWORD flags)
{
    FileObject *object = FileOf(file);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (flags != 0 || (filePath == nullptr && size != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The system keeps the path by which the file was last reached, with
    // every link followed.
    const std::string link = "/proc/self/fd/" + std::to_string(object->fd);
    char path[4096];
    ssize_t length = readlink(link.c_str(), path, sizeof path);
    if (length < 0 || static_cast<size_t>(length) >= sizeof path) {
        SetLastError(length < 0 ? FileErrorOf(errno, nullptr) : ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    // Too small a buffer gets nothing; the result is then the size needed,
    // the terminating zero included.
    const auto needed = static_cast<DWORD>(length);
    if (needed >= size) return needed + 1;
    memcpy(filePath, path, needed);
    filePath[needed] = '\0';
    return needed;
}

BOOL WINAPI CloseHandle(HANDLE object)
{
    // INVALID_HANDLE_VALUE is also the current process's pseudo handle, whose
    // closing does nothing and succeeds.
    if (object == INVALID_HANDLE_VALUE) return TRUE;
    FileObject *file = FileOf(object);
    if (file == nullptr) return FailWith(ERROR_INVALID_HANDLE);
    RemoveHandle<FileObject>(object);
    close(file->fd);  // releases the share lock
    delete file;
    return TRUE;
}
