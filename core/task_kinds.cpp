#include "core/task_kinds.h"

#include "core/register_tasks.h"

namespace {

TVerdict CheckStep(const TCheckInput& input, std::string_view answer, std::string_view answer2)
{
    return CheckRegisterStep(RegisterStepOf(input.Seed), answer, answer2);
}

TVerdict CheckByte(const TCheckInput& input, std::string_view answer, std::string_view)
{
    return CheckHandByte(HandByteOf(input.Seed), input.Spec.Reverse, answer);
}

TVerdict CheckStart(const TCheckInput& input, std::string_view answer, std::string_view)
{
    return CheckFindStart(input.Spec, input.Salt, input.Bits, answer);
}

TVerdict CheckChat(const TCheckInput& input, std::string_view answer, std::string_view)
{
    return CheckReadChat(input.Spec, input.Salt, input.Chat, answer);
}

TVerdict CheckLoss(const TCheckInput& input, std::string_view answer, std::string_view)
{
    return CheckFindLoss(LossOf(input.Seed), answer);
}

TVerdict CheckTaps(const TCheckInput& input, std::string_view answer, std::string_view answer2)
{
    return CheckFindTaps(TapsTaskOf(input.Seed), answer, answer2);
}

TVerdict CheckCorrelated(const TCheckInput& input, std::string_view answer, std::string_view answer2)
{
    return CheckFindCorrelated(CorrelatedTaskOf(input.Seed), answer, answer2);
}

constexpr std::array<TTaskKindRow, kTaskKindCount> kRows { {
    { TTaskKind::RegisterStep, "register-step", TTaskSource::Seed, false, true, &CheckStep },
    { TTaskKind::ByteByHand, "byte-by-hand", TTaskSource::Seed, true, true, &CheckByte },
    // Checked on the bits the student's copy received.
    { TTaskKind::FindStart, "find-start", TTaskSource::Sentence, false, false, &CheckStart },
    { TTaskKind::ReadChat, "read-chat", TTaskSource::ChatLine, false, true, &CheckChat },
    // The student's own copy loses the bit, so it must know where.
    { TTaskKind::FindLoss, "find-loss", TTaskSource::Seed, false, false, &CheckLoss },
    { TTaskKind::FindTaps, "find-taps", TTaskSource::Seed, false, true, &CheckTaps },
    { TTaskKind::FindCorrelated, "find-register", TTaskSource::Seed, false, true, &CheckCorrelated },
} };

constexpr bool RowsComplete()
{
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].Kind) != i || kRows[i].FileName.empty() || kRows[i].Check == nullptr)
            return false;
    return true;
}
static_assert(RowsComplete(), "every task kind needs its row, in the enumerators' order");

} // namespace

const TTaskKindRow& TaskKindRow(TTaskKind kind)
{
    return kRows.at(static_cast<std::size_t>(kind));
}

const std::array<TTaskKindRow, kTaskKindCount>& TaskKindRows()
{
    return kRows;
}
