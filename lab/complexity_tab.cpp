#include "lab/complexity_tab.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "common/win1251.h"
#include "core/keystream.h"
#include "lab/keystream_text.h"
#include "lab/register_diagram.h"
#include "lab/scrembler_attack_tab.h"
#include "windows/memo.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

// The register of this program's scrambler: L = 7, found from 14 bits.
constexpr int kScremblerComplexity = 7;
constexpr int kShownKeystreamBits = 1024;

QString Superscript(int n)
{
    static const char16_t digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text;
    for (const QChar c : QString::number(n))
        text += QChar(digits[c.unicode() - u'0']);
    return text;
}

// Bits in groups of eight, as the cipher bytes carry them.
QString GroupedBits(const std::vector<std::uint8_t>& bits, std::size_t first, std::size_t count)
{
    QString text;
    for (std::size_t i = 0; i < count && i < bits.size(); ++i) {
        if (i > 0 && (first + i) % 8 == 0)
            text += QLatin1Char(' ');
        text += QLatin1Char(bits[i] ? '1' : '0');
    }
    if (count < bits.size())
        text += QChar(u'…');
    return text;
}

} // namespace

QString PolynomialText(const TLinearRecurrence& reg)
{
    QStringList terms { QStringLiteral("1") };
    for (int i = 1; i <= reg.L; ++i)
        if (reg.Coefficients[std::size_t(i)])
            terms << (i == 1 ? QStringLiteral("x") : QStringLiteral("x") + Superscript(i));
    return terms.join(QStringLiteral(" + "));
}

TComplexityTab::TComplexityTab(TScremblerAttackTab& source, QWidget* parent)
    : QWidget(parent)
    , m_source(source)
{
    setupUi(this);
    // Widths of columns are no part of a form.
    Table_steps->setColumnWidth(0, 60);
    Table_steps->setColumnWidth(1, 80);
    Table_steps->setColumnWidth(2, 100);
    Table_steps->setColumnWidth(3, 40);

    connect(Button_from_known, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_from_knownClick(); }); });
    connect(Button_from_received, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_from_receivedClick(); }); });
    connect(Button_run, &QPushButton::clicked, this, [this] { Guarded([this] { Button_runClick(); }); });
    connect(Button_continue, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_continueClick(); }); });
}

void TComplexityTab::Button_from_knownClick()
{
    const std::string cipher = m_source.CipherBytes();
    const std::string known = ToWin1251(m_source.Edit_known->text());
    if (known.empty())
        throw TAppError(tr("На вкладке «Скремблер» нет известного открытого текста: каждый его символ даёт 8 "
                           "битов гаммы"));
    const auto offset = static_cast<std::size_t>(m_source.SpinEdit_offset->value());
    const std::optional<std::vector<std::uint8_t>> bits = KnownKeystreamBits(cipher, known, offset);
    if (!bits)
        throw TAppError(tr("Известный текст вкладки «Скремблер» выходит за конец шифртекста"));
    Memo_bits->setPlainText(GroupedBits(*bits, 0, bits->size()));
    SpinEdit_first->setValue(static_cast<int>(offset * 8));
    Button_runClick();
}

// The received bits become the cipher of the "Скремблер" tab, whose known
// text gives the keystream bits, as for any other cipher.
void TComplexityTab::Button_from_receivedClick()
{
    m_source.Button_from_receivedClick();
    if (m_source.Edit_known->text().isEmpty()) {
        Label_result->setText(tr("Принятый шифртекст стоит теперь на вкладке «Скремблер». Впишите там "
                                 "известный открытый текст и его смещение: каждый его символ даёт 8 "
                                 "битов гаммы."));
        return;
    }
    Button_from_knownClick();
}

std::vector<std::uint8_t> TComplexityTab::Bits() const
{
    const std::vector<std::uint8_t> bits = KeystreamBitsOfText(Memo_bits->toPlainText());
    if (bits.empty())
        throw TAppError(tr("Нет битов гаммы: впишите их или нажмите «Из вкладки «Скремблер»»"));
    return bits;
}

void TComplexityTab::Button_runClick()
{
    m_bits = Bits();
    std::vector<TBerlekampMasseyStep> steps;
    const TLinearRecurrence reg = BerlekampMassey(m_bits, &steps);
    m_register = reg;

    const int shown = std::min(static_cast<int>(steps.size()), kMostStepsShown);
    Table_steps->setRowCount(shown);
    for (int row = 0; row < shown; ++row) {
        const TBerlekampMasseyStep& step = steps[std::size_t(row)];
        const QStringList cells { QString::number(step.Bit), QString::number(step.Value),
            QString::number(step.Discrepancy), QString::number(step.Register.L),
            PolynomialText(step.Register) };
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (step.Discrepancy)
                item->setBackground(QColor(255, 236, 200));
            Table_steps->setItem(row, column, item);
        }
    }
    Diagram->SetRegister(reg);
    Profile->ShowSteps(steps);

    const auto count = static_cast<int>(m_bits.size());
    QStringList lines { tr("Линейная сложность L = %1, C(x) = %2.").arg(reg.L).arg(PolynomialText(reg)) };
    if (count < 2 * reg.L)
        lines << tr("Битов %1, а регистр длины L однозначно определяют 2L = %2: нужно ещё %n.", nullptr,
            2 * reg.L - count)
                     .arg(count)
                     .arg(2 * reg.L);
    else
        lines << tr(
            "Битов %1, не меньше 2L = %2: это кратчайший регистр, который их даёт, и другого такой же "
            "длины нет.")
                     .arg(count)
                     .arg(2 * reg.L);
    if (count < 2 * kScremblerComplexity)
        lines << tr("Регистр скремблера этой программы (L = 7) находят 14 битов: нужно ещё %n.", nullptr,
            2 * kScremblerComplexity - count);
    if (steps.size() > std::size_t(shown))
        lines << tr("Таблица показывает первые %1 шагов из %2.").arg(shown).arg(steps.size());
    Label_result->setText(lines.join(QLatin1Char(' ')));
    Button_continue->setEnabled(true);
    Memo_keystream->clear();
    Memo_plain->clear();
    Label_continued->clear();
}

void TComplexityTab::Button_continueClick()
{
    if (!m_register)
        return;
    const std::string cipher = m_source.CipherBytes();
    const auto first = static_cast<std::size_t>(SpinEdit_first->value());
    const std::size_t total = cipher.size() * 8;
    if (first >= total)
        throw TAppError(tr("Первый бит %1 лежит за концом шифртекста (%2 битов)").arg(first).arg(total));
    const TContinuedStream stream = ContinueStream(*m_register, m_bits, first, total);
    const TDecryptedPart part = ApplyKeystreamBits(cipher, stream.Bits, stream.First);

    std::size_t agreeing = 0;
    for (std::size_t i = 0; i < m_bits.size() && first + i < total; ++i)
        agreeing += stream.Bits[first + i - stream.First] == m_bits[i];
    SetMemoText(Memo_keystream, GroupedBits(stream.Bits, stream.First, kShownKeystreamBits));
    SetMemoText(Memo_plain, FromWin1251(part.Plain));
    QString text = tr("Гамма продолжена с бита %1 до бита %2: расшифрованы символы %3–%4 из %5. Из %6 "
                      "известных битов регистр повторяет %7.")
                       .arg(stream.First)
                       .arg(total - 1)
                       .arg(part.FirstByte)
                       .arg(part.FirstByte + part.Plain.size() - 1)
                       .arg(cipher.size())
                       .arg(m_bits.size())
                       .arg(agreeing);
    if (stream.First > 0)
        text += QLatin1Char(' ')
            + tr("Назад регистр не идёт: его последний коэффициент cL равен 0, и биты до известных не "
                 "следуют.");
    Label_continued->setText(text);
}
