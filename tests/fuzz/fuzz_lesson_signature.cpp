// Received datagrams through the signature check, with a window that lives
// across inputs as a student's does: nothing a stranger sends is accepted,
// and the teacher's own datagrams still are, whatever came before.
#include "net/lesson_signature.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TLessonSigner teacher(TKeySeed { 1 });
    static TLessonVerifier student({ teacher.PublicKey() });
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view plain;
    // A stranger has no key: nothing of his passes.
    if (student.Check(input, plain) == TSignatureVerdict::Accepted)
        std::abort();
    // The input as a plain datagram the teacher signs: it passes once,
    // with its own bytes, and never again.
    const std::string signedByTeacher = teacher.Signed(input);
    if (student.Check(signedByTeacher, plain) != TSignatureVerdict::Accepted || plain != input)
        std::abort();
    if (student.Check(signedByTeacher, plain) != TSignatureVerdict::Replayed)
        std::abort();
    return 0;
}
