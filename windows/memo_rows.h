#pragma once

#include "windows/descrambled_text.h"

#include <QHash>

class QPlainTextEdit;
class QTextLayout;

// Rows of lines laid out exactly as memo lays out its blocks (its font,
// wrapping and width), without putting them into the box.
class TMemoRowMeter final : public TRowMeter {
public:
    explicit TMemoRowMeter(QPlainTextEdit* memo);

    int Rows(const QString& line) override;
    qsizetype FirstRowLength(const QString& line) override;
    double Advance(QChar c) override;
    int RowsAtMost(double width) override;
    double LineWidth() override;

private:
    void LayOut(QTextLayout& layout);

    QPlainTextEdit* m_memo;
    QHash<char16_t, double> m_advances;
    double m_widestCharacter = 0;
};
