#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <aclapi.h>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <random>
#include <utility>
#include <windows.h>
// windows.h names ReplaceFileW ReplaceFile, which is this layer's own function.
#undef ReplaceFile

namespace {

HANDLE Native(const TSystemFile& file)
{
    return reinterpret_cast<HANDLE>(file.Handle());
}

// Whole paths: Wine's ReplaceFileW fails on a name relative to the
// working folder with "Directory name invalid".
std::wstring NativePath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

int LastError()
{
    return static_cast<int>(::GetLastError());
}

// The thing itself, never what a reparse point (a symbolic link, a
// junction) leads to; a folder opens too, so that it can be told apart.
HANDLE OpenItself(const QString& path, DWORD access, DWORD disposition = OPEN_EXISTING)
{
    return ::CreateFileW(NativePath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, disposition, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

int Describe(HANDLE handle, TFileStatus& status)
{
    status = {};
    // Pipes, consoles and devices are no files on a disk.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        status.Kind = TFileKind::Other;
        return 0;
    }
    FILE_ATTRIBUTE_TAG_INFO tag {};
    if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return LastError();
    if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        status.Kind = TFileKind::SymbolicLink;
    else if (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        status.Kind = TFileKind::Directory;
    else
        status.Kind = TFileKind::Regular;
    LARGE_INTEGER size {};
    if (status.Kind == TFileKind::Regular && ::GetFileSizeEx(handle, &size))
        status.Size = static_cast<std::uint64_t>(size.QuadPart);
    return 0;
}

bool IsMissing(int error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A list that lets the process's user alone in: the file holds secrets.
int SetOwnerOnly(HANDLE file)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return LastError();
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto user = std::make_unique<char[]>(size);
    const bool got = ::GetTokenInformation(token, TokenUser, user.get(), size, &size);
    const int tokenError = LastError();
    ::CloseHandle(token);
    if (!got)
        return tokenError;
    PSID sid = reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid;
    const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(sid);
    auto acl = std::make_unique<char[]>(aclSize);
    PACL list = reinterpret_cast<PACL>(acl.get());
    if (!::InitializeAcl(list, aclSize, ACL_REVISION) || !::AddAccessAllowedAce(list, ACL_REVISION, FILE_ALL_ACCESS, sid))
        return LastError();
    // Protected: nothing inherited from the folder is added to it.
    return static_cast<int>(::SetSecurityInfo(file, SE_FILE_OBJECT,
        DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, list, nullptr));
}

QString RandomCharacters(int count)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 draw { std::random_device {}() };
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(kAlphabet[pick(draw)]);
    return text;
}

} // namespace

int TSystemFile::Close()
{
    if (m_handle == kNone)
        return 0;
    return ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(m_handle, kNone))) ? 0 : LastError();
}

int FileStatusOf(const QString& path, TFileStatus& status)
{
    status = {};
    const HANDLE handle = OpenItself(path, FILE_READ_ATTRIBUTES);
    if (handle == INVALID_HANDLE_VALUE) {
        const int error = LastError();
        return IsMissing(error) ? 0 : error;
    }
    const int error = Describe(handle, status);
    ::CloseHandle(handle);
    return error;
}

int OpenFileToRead(const QString& path, TSystemFile& file, TFileStatus& status)
{
    status = {};
    const HANDLE handle = OpenItself(path, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE)
        return LastError();
    file.Take(reinterpret_cast<std::intptr_t>(handle));
    const int error = Describe(handle, status);
    if (status.Kind == TFileKind::SymbolicLink)
        file.Close();
    return error;
}

int ReadFromFile(const TSystemFile& file, char* buffer, std::size_t size, std::size_t& got)
{
    DWORD read = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(Native(file), buffer, chunk, &read, nullptr))
        return LastError();
    got = read;
    return 0;
}

int CreateTemporaryBeside(const QString& target, const char* mark, TSystemFile& file, QString& temporaryPath)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(mark)
            + RandomCharacters(6);
        const HANDLE handle = ::CreateFileW(NativePath(name).c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC,
            0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.Take(reinterpret_cast<std::intptr_t>(handle));
            temporaryPath = name;
            return 0;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return LastError();
    }
    return ERROR_FILE_EXISTS;
}

int GiveAccess(const TSystemFile& file, const TFileStatus& replaced, bool ownerOnly)
{
    // A replaced file keeps its own list (ReplaceFile carries it over); a
    // new one has the folder's unless it holds secrets.
    if (replaced.Kind != TFileKind::Missing || !ownerOnly)
        return 0;
    return SetOwnerOnly(Native(file));
}

int WriteFromStart(const TSystemFile& file, std::string_view bytes)
{
    std::uint64_t offset = 0;
    while (!bytes.empty()) {
        OVERLAPPED at {};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(Native(file), bytes.data(), chunk, &written, &at))
            return LastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
        offset += written;
    }
    return 0;
}

int SyncFile(const TSystemFile& file)
{
    return ::FlushFileBuffers(Native(file)) ? 0 : LastError();
}

int ReplaceFile(const QString& temporary, const QString& target)
{
    const std::wstring from = NativePath(temporary);
    const std::wstring to = NativePath(target);
    // ReplaceFile keeps the old file's access list, owner and attributes;
    // a new file is moved into place.
    const DWORD attributes = ::GetFileAttributesW(to.c_str());
    // A folder is never replaced: Windows refuses it, Wine would put the
    // file in an empty folder's place.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ERROR_ACCESS_DENIED;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return 0;
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            return LastError();
    }
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0
                                                                                                        : LastError();
}

void RemoveFile(const QString& path)
{
    ::DeleteFileW(NativePath(path).c_str());
}

bool OnlyTheTargetIsWritable(const QString& path)
{
    // Asked once no new file could be made beside it.
    const HANDLE handle = OpenItself(path, GENERIC_WRITE);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    TFileStatus status;
    const bool regular = Describe(handle, status) == 0 && status.Kind == TFileKind::Regular;
    ::CloseHandle(handle);
    return regular;
}

int OpenToRewrite(const QString& path, TSystemFile& file)
{
    const HANDLE handle = OpenItself(path, GENERIC_READ | GENERIC_WRITE);
    if (handle == INVALID_HANDLE_VALUE)
        return LastError();
    file.Take(reinterpret_cast<std::intptr_t>(handle));
    return 0;
}

int ReserveRoom(const TSystemFile& file, std::uint64_t size)
{
    FILE_ALLOCATION_INFO room {};
    room.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFileInformationByHandle(Native(file), FileAllocationInfo, &room, sizeof room) ? 0 : LastError();
}

int SetFileSize(const TSystemFile& file, std::uint64_t size)
{
    FILE_END_OF_FILE_INFO end {};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFileInformationByHandle(Native(file), FileEndOfFileInfo, &end, sizeof end) ? 0 : LastError();
}

int StreamOf(TSystemFile& file, const char* mode, std::FILE*& stream)
{
    const int descriptor = ::_open_osfhandle(file.Handle(), _O_RDONLY | _O_BINARY);
    if (descriptor < 0)
        return errno;
    // The descriptor owns the handle from here on.
    file.Release();
    stream = ::_fdopen(descriptor, mode);
    if (!stream) {
        const int error = errno;
        ::_close(descriptor);
        return error;
    }
    return 0;
}

// The C runtime has no stream without its lock.
void ReadByOneThread(std::FILE* stream, std::size_t bytes)
{
    std::setvbuf(stream, nullptr, _IOFBF, bytes);
}

int CreateStream(const QString& path, std::FILE*& stream)
{
    // N: not inherited by child processes.
    stream = ::_wfopen(NativePath(path).c_str(), L"wbN");
    return stream ? 0 : errno;
}

bool CutStreamBack(std::FILE* stream, std::int64_t size)
{
    // The C runtime of Windows empties a stream's buffer when its flush
    // fails, so nothing of the failed write is left to go out later.
    std::clearerr(stream);
    if (::_chsize_s(::_fileno(stream), size) != 0)
        return false;
    return ::_fseeki64(stream, size, SEEK_SET) == 0;
}

void IgnoreFileSizeSignal()
{
    // Windows has no file-size limit signal.
}
