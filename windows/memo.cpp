#include "windows/memo.h"

#include "common/text_box.h"

#include <QPlainTextEdit>
#include <QScrollBar>

QString MemoText(const QPlainTextEdit* memo)
{
    QString text = memo->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void SetMemoText(QPlainTextEdit* memo, const QString& text)
{
    QString shown = TextBox::NormalizeLineBreaks(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo->setPlainText(shown);
    // New text is read at its end, as the box shows it after typing.
    memo->moveCursor(QTextCursor::End);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void MemoAddLine(QPlainTextEdit* memo, const QString& line)
{
    SetMemoText(memo, TextBox::AddLine(MemoText(memo), line));
}
