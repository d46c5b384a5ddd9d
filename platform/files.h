#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

// Files of the system, for the program's safe reading and atomic writing.
// Every call returns 0 or the system's error number; calls cut short by a
// signal are repeated.

enum class TFileKind {
    Missing,
    Regular,
    Directory,
    SymbolicLink, // a symbolic link; on Windows any reparse point (link, junction)
    Other, // a FIFO, a socket or a device
};

// What a path names, never through a link. Mode, Owner and Group are the
// POSIX permission bits and ids (unused on Windows, whose files keep their
// access control list when replaced).
struct TFileStatus {
    TFileKind Kind = TFileKind::Missing;
    std::uint64_t Size = 0;
    std::uint32_t Mode = 0;
    std::uint32_t Owner = 0;
    std::uint32_t Group = 0;
};

// An open file of the system, closed when it goes.
class TSystemFile final {
public:
    TSystemFile() = default;
    TSystemFile(TSystemFile&& other) noexcept;
    TSystemFile& operator=(TSystemFile&& other) noexcept;
    TSystemFile(const TSystemFile&) = delete;
    TSystemFile& operator=(const TSystemFile&) = delete;
    ~TSystemFile();

    explicit operator bool() const { return m_handle != kNone; }
    // 0, or the error of a failed close (where a network file system may
    // report a failed write-out).
    int Close();

    // A descriptor, or a Windows HANDLE.
    std::intptr_t Handle() const { return m_handle; }
    void Take(std::intptr_t handle);
    std::intptr_t Release();

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t m_handle = kNone;
};

// status.Kind is Missing when nothing is there; 0 then as well.
int FileStatusOf(const QString& path, TFileStatus& status);

// Opens for reading the file itself: a link is not followed and a FIFO or a
// device is not waited on. On success status tells what was opened; a link
// gives 0 with status.Kind SymbolicLink and file left closed; the caller
// refuses what is no regular file.
int OpenFileToRead(const QString& path, TSystemFile& file, TFileStatus& status);
// got 0: the end of the file.
int ReadFromFile(const TSystemFile& file, char* buffer, std::size_t size, std::size_t& got);

// Creates a new file target's folder + "." + target's name + mark + six
// random characters (POSIX: mode 0600; Windows: the folder's access list),
// to be given its access by GiveAccess before a byte is written.
int CreateTemporaryBeside(const QString& target, const char* mark, TSystemFile& file, QString& temporaryPath);
// Gives a file that is about to replace another (replaced) its access: the
// replaced file's own, or for a new file the owner's alone (ownerOnly) or
// what the user's defaults give.
int GiveAccess(const TSystemFile& file, const TFileStatus& replaced, bool ownerOnly);
// Writes every byte from offset 0 on.
int WriteFromStart(const TSystemFile& file, std::string_view bytes);
// Puts the file's bytes on the disk (a file system that offers no sync
// counts as synced).
int SyncFile(const TSystemFile& file);
// Puts the closed file temporary in target's place at once.
int ReplaceFile(const QString& temporary, const QString& target);
void RemoveFile(const QString& path);

// Where no new file may be made next to the target, which itself may be
// written (a classroom folder prepared read-only).
bool OnlyTheTargetIsWritable(const QString& path);
// For a rewrite in place: open without truncation, take room, cut to size.
int OpenToRewrite(const QString& path, TSystemFile& file);
int ReserveRoom(const TSystemFile& file, std::uint64_t size);
int SetFileSize(const TSystemFile& file, std::uint64_t size);

// A C stream over file for a library that reads one ("rb"); file is then
// the stream's.
int StreamOf(TSystemFile& file, const char* mode, std::FILE*& stream);
// Readies a stream that one thread reads from start to end for many small
// reads: a buffer of bytes, and no lock taken per call where the C
// library lets a stream go without (a lock per record doubles a capture's
// reading time). Before the stream's first read.
void ReadByOneThread(std::FILE* stream, std::size_t bytes);
// A new C stream for writing ("wb") at path; an errno value on failure.
int CreateStream(const QString& path, std::FILE*& stream);
// After a failed flush: forgets what the stream still holds unwritten and
// cuts the file back to size, so the stream goes on from there.
bool CutStreamBack(std::FILE* stream, std::int64_t size);

// A file-size limit of the process (POSIX) raises a signal that by default
// kills the program in the middle of a save; ignored, the write fails and
// is reported like a full disk. Called once at start-up.
void IgnoreFileSizeSignal();
