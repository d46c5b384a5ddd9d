#include "tests/support/owner_only.h"

#include <QDir>
#include <memory>
#include <windows.h>
// after windows.h, which it needs
#include <aclapi.h>

namespace {

// The process's user, as its security identifier.
std::unique_ptr<char[]> ProcessUser()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto user = std::make_unique<char[]>(size);
    const bool got = ::GetTokenInformation(token, TokenUser, user.get(), size, &size);
    ::CloseHandle(token);
    return got ? std::move(user) : nullptr;
}

} // namespace

bool OnlyTheOwnerMayOpen(const QString& path)
{
    const auto user = ProcessUser();
    if (!user)
        return false;
    const PSID sid = reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    if (::GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
            nullptr, &descriptor)
        != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    bool only = list != nullptr && ::GetSecurityDescriptorControl(descriptor, &control, &revision)
        && (control & SE_DACL_PROTECTED) != 0;
    bool userAllowed = false;
    ACL_SIZE_INFORMATION size {};
    if (only && ::GetAclInformation(list, &size, sizeof size, AclSizeInformation)) {
        for (DWORD i = 0; i < size.AceCount; ++i) {
            void* entry = nullptr;
            if (!::GetAce(list, i, &entry))
                return false;
            if (static_cast<ACE_HEADER*>(entry)->AceType != ACCESS_ALLOWED_ACE_TYPE)
                continue; // a denial takes nothing from the owner's being alone
            const PSID allowed = &static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart;
            if (::EqualSid(allowed, sid))
                userAllowed = true;
            else
                only = false;
        }
    }
    ::LocalFree(descriptor);
    return only && userAllowed;
}
