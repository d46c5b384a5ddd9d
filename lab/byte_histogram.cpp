/*
 * Draws the cipher bytes as bars in the order given, each beside the expected share for the same
 * rank, with the byte in hexadecimal and its guessed character below. SetData replaces counts and
 * guesses together; mouse and navigation keys only move the selection, held as a rank into the
 * current counts. Typing a character with a bar selected emits PairRequested and changes nothing
 * here, so a new guess shows only after the next SetData.
 */
#include "lab/byte_histogram.h"

#include "common/win1251.h"
#include "core/text_score.h"
#include "lab/shown_bytes.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

namespace {

constexpr int kMargin = 6;
constexpr int kLegendHeight = 18;
constexpr int kBarsHeight = 130;
constexpr int kLabelHeight = 14;
constexpr int kSlot = 26;
constexpr int kBarWidth = 11;
constexpr int kExpectedWidth = 8;

const QColor kCipherColor(50, 90, 170);
const QColor kSelectedColor(230, 120, 20);
const QColor kExpectedColor(170, 170, 170);

QString Hex(std::uint8_t b)
{
    return QStringLiteral("%1").arg(unsigned(b), 2, 16, QLatin1Char('0')).toUpper();
}

// toUcs4 joins surrogate pairs, so a character beyond 16 bits is looked up as one.
bool Drawable(const QString& text, const QFontMetrics& metrics)
{
    for (const char32_t c : text.toUcs4())
        if (!metrics.inFontUcs4(c))
            return false;
    return true;
}

} // namespace

// Tries the readable form first and falls back by kind of byte when the font lacks a glyph for it.
QString HistogramLabel(std::uint8_t b, const QFont& font)
{
    const QString shown
        = b == ' ' ? QStringLiteral("␣") : ShownBytes(std::string_view(reinterpret_cast<const char*>(&b), 1));
    if (Drawable(shown, QFontMetrics(font)))
        return shown;
    if (b == ' ')
        return QStringLiteral("_");
    // 0x0D gives '@' + 0x0D = 'M', shown as ^M.
    if (b < 0x20)
        return QStringLiteral("^") + QChar(char16_t(u'@' + b));
    if (b == 0x7F)
        return QStringLiteral("^?");
    return QStringLiteral("%1").arg(unsigned(b), 2, 16, QLatin1Char('0')).toUpper();
}

TByteHistogram::TByteHistogram(QWidget* parent)
    : QWidget(parent)
{
    // Reached by Tab too: the arrow keys choose a bar.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TByteHistogram::SetData(std::vector<TByteCount> counts, const TSubstitution& guess)
{
    // Taken before the counts are replaced, because the rank has meaning only in the old list. The
    // selection follows the byte: if that moves from rank 0 to rank 2, so does the selection, and
    // if it is gone nothing stays selected.
    const std::optional<std::uint8_t> selected = Selected();
    m_counts = std::move(counts);
    m_total = 0;
    for (const TByteCount& count : m_counts)
        m_total += count.Count;
    m_guess = guess;
    m_selectedRank.reset();
    for (std::size_t rank = 0; rank < m_counts.size(); ++rank)
        if (selected && m_counts[rank].Byte == *selected)
            m_selectedRank = static_cast<int>(rank);
    updateGeometry();
    resize(sizeHint());
    update();
}

std::optional<std::uint8_t> TByteHistogram::Selected() const
{
    if (!m_selectedRank)
        return std::nullopt;
    return m_counts[*m_selectedRank].Byte;
}

QRect TByteHistogram::BarRect(int rank) const
{
    return { kMargin + rank * kSlot, kMargin + kLegendHeight, kBarWidth, kBarsHeight };
}

void TByteHistogram::SetLanguage(TLanguage language)
{
    m_language = language;
    update();
}

QSize TByteHistogram::sizeHint() const
{
    // With fewer than 12 counts the width stays at 2 * 6 + 12 * 26 = 324 pixels.
    const int slots = std::max<int>(static_cast<int>(m_counts.size()), 12);
    return { 2 * kMargin + slots * kSlot, 2 * kMargin + kLegendHeight + kBarsHeight + 2 * kLabelHeight };
}

void TByteHistogram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPoint(kMargin, kMargin + 12),
        m_counts.empty() ? tr("Нет шифртекста")
            : m_language == TLanguage::Russian
            ? tr("Синие: шифрбайты по частоте; серые: ожидаемые частоты русского текста")
            : tr("Синие: шифрбайты по частоте; серые: ожидаемые частоты английского текста"));
    if (m_counts.empty())
        return;

    const std::array<double, 256>& expected = ExpectedByteShares(m_language);
    const std::array<std::uint8_t, 256>& ranking = ProposalRanking(m_language);
    // The scale comes from the first bar of each kind, so the counts must come with the largest
    // first. The ranking has 256 entries, which also bounds the number of counts.
    const double top = std::max(double(m_counts[0].Count) / double(m_total), expected[ranking[0]]);
    // With top 0.25 a share of 0.125 gives 0.5 * 128 = 64 pixels; a result of 0 is raised to 1
    // below, so that a rare byte still shows.
    const auto height = [&](double share) { return static_cast<int>(share / top * (kBarsHeight - 2)); };
    const int baseline = kMargin + kLegendHeight + kBarsHeight;
    for (std::size_t rank = 0; rank < m_counts.size(); ++rank) {
        const int x = kMargin + static_cast<int>(rank) * kSlot;
        const bool selected = m_selectedRank == static_cast<int>(rank);
        const int cipherHeight = std::max(1, height(double(m_counts[rank].Count) / double(m_total)));
        painter.fillRect(QRect(x, baseline - cipherHeight, kBarWidth, cipherHeight),
            selected ? kSelectedColor : kCipherColor);
        const int expectedHeight = std::max(1, height(expected[ranking[rank]]));
        painter.fillRect(QRect(x + kBarWidth + 1, baseline - expectedHeight, kExpectedWidth, expectedHeight),
            kExpectedColor);

        painter.setPen(selected ? kSelectedColor : palette().color(QPalette::Text));
        QFont small = font();
        small.setPointSize(7);
        painter.setFont(small);
        painter.drawText(
            QRect(x - 2, baseline + 1, kSlot, kLabelHeight), Qt::AlignLeft, Hex(m_counts[rank].Byte));
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(x, baseline + kLabelHeight, kSlot - 4, kLabelHeight), Qt::AlignLeft,
            HistogramLabel(m_guess[m_counts[rank].Byte], bold));
        painter.setFont(font());
    }
}

void TByteHistogram::mousePressEvent(QMouseEvent* event)
{
    const int rank = (event->position().toPoint().x() - kMargin) / kSlot;
    // The division rounds towards zero, so a click at x = 3 would give rank 0; the margin test
    // keeps it out. The height of the click plays no part, and one left or right of the slots
    // clears the selection.
    if (event->position().x() >= kMargin && rank < static_cast<int>(m_counts.size()))
        m_selectedRank = rank;
    else
        m_selectedRank.reset();
    update();
}

void TByteHistogram::keyPressEvent(QKeyEvent* event)
{
    const int last = static_cast<int>(m_counts.size()) - 1;
    // Stays empty for other keys, which are then treated as typed text. With no counts End gives
    // -1, which the test of last below rejects.
    std::optional<int> rank;
    switch (event->key()) {
    case Qt::Key_Left:
        rank = m_selectedRank ? std::max(0, *m_selectedRank - 1) : 0;
        break;
    case Qt::Key_Right:
        rank = m_selectedRank ? std::min(last, *m_selectedRank + 1) : 0;
        break;
    case Qt::Key_Home:
        rank = 0;
        break;
    case Qt::Key_End:
        rank = last;
        break;
    default:
        break;
    }
    if (rank) {
        if (last >= 0) {
            // A scroll area's widget is a child of its viewport, so the area is looked for one
            // parent further up.
            m_selectedRank = *rank;
            // The chosen bar comes into view inside the scroll area.
            if (auto* area
                = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
                area->ensureVisible(
                    BarRect(*rank).center().x(), BarRect(*rank).center().y(), BarRect(*rank).width(), 0);
            update();
        }
        return;
    }
    const std::string typed = ToWin1251(event->text());
    // The size is tested before typed[0] is read, since a modifier key alone gives no text. Keys
    // not used here go to the base class, which lets the parent have them.
    if (!m_selectedRank || typed.size() != 1 || static_cast<std::uint8_t>(typed[0]) < 0x20) {
        QWidget::keyPressEvent(event);
        return;
    }
    Q_EMIT PairRequested(m_counts[*m_selectedRank].Byte, static_cast<std::uint8_t>(typed[0]));
}
