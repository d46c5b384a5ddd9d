#include "users/user_grid_view.h"

#include "common/error_report.h"
#include "common/win1251.h"
#include "users/masked_edit.h"
#include "users/secret_field.h"
#include "users/win1251_validator.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kRowHeight = 18;

QTableWidgetItem* CellItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Enabled alone leaves the item unselectable and uneditable; typing goes to the overlaid
    // editor.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

TUserGridView::TUserGridView(std::vector<TUserRow> rows, QWidget* parent)
    : QTableWidget(parent)
    , m_grid(std::move(rows))
    , m_editor(new QLineEdit(viewport()))
{
    setColumnCount(2);
    setHorizontalHeaderLabels({ tr("Пользователь"), tr("Пароль") });
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setFixedHeight(kRowHeight);
    horizontalHeader()->setMinimumSectionSize(1);
    setColumnWidth(TUserGrid::NameColumn, 150);
    setColumnWidth(TUserGrid::PasswordColumn, 275);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);

    m_editor->setFrame(false);
    m_editor->setValidator(new TWin1251LineValidator(m_editor));
    m_editor->installEventFilter(this);
    // Focus given to the table lands in the editor, whose key presses the filter sees first.
    setFocusProxy(m_editor);

    connect(this, &QTableWidget::currentCellChanged, this,
        [this](int row, int column, int, int) { CurrentCellChanged(row, column); });
    connect(m_editor, &QLineEdit::textEdited, this, &TUserGridView::EditorTextEdited);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TUserGridView::PlaceEditor);

    Refresh();
}

// Pending text is dropped, not committed, so a caller that wants it must call CommitEditor first.
// A name is just cleared, because its buffer may be shared.
std::vector<TUserRow> TUserGridView::TakeRows()
{
    if (m_editor->echoMode() != QLineEdit::Normal)
        ClearSecretField(*m_editor);
    else
        m_editor->clear();
    return m_grid.TakeRows();
}

// Returns true only when the grid took the text. A rule that throws leaves the flag false, and the
// editor is then reloaded from the grid's current cell.
bool TUserGridView::CommitEditor()
{
    bool committed = false;
    Guarded([this, &committed] {
        if (m_grid.CurrentColumn() == TUserGrid::NameColumn) {
            m_grid.CommitName(ToWin1251(m_editor->text()));
            // Enter commits without a Refresh, so the table's item is brought up to date here.
            item(m_grid.CurrentRow(), TUserGrid::NameColumn)->setText(m_editor->text());
        } else {
            m_grid.CommitPassword(ReadSecret(*m_editor));
        }
        committed = true;
    });
    if (!committed)
        LoadEditor();
    return committed;
}

template <typename Rule> void TUserGridView::LeaveCell(Rule rule)
{
    // After a refused commit the move is skipped, and Refresh puts the table's current cell back
    // where the grid still has it, undoing a click.
    if (CommitEditor())
        rule();
    Refresh();
}

bool TUserGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress)
        return EditorKeyPress(static_cast<const QKeyEvent&>(*event));
    return QTableWidget::eventFilter(watched, event);
}

// Keys of the grid; every other key edits the text of the cell.
bool TUserGridView::EditorKeyPress(const QKeyEvent& key)
{
    // Arrow keys on the keypad carry this modifier and must still count as unmodified.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool atStart = m_editor->cursorPosition() == 0 && !m_editor->hasSelectedText();
    const bool atEnd = m_editor->cursorPosition() == m_editor->text().size() && !m_editor->hasSelectedText();
    switch (key.key()) {
    case Qt::Key_Escape:
        Q_EMIT CancelRequested();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitEditor();
        m_editor->selectAll();
        return true;
    case Qt::Key_Up:
        LeaveCell([this] { m_grid.Up(); });
        return true;
    case Qt::Key_Down:
        LeaveCell([this] { m_grid.Down(); });
        return true;
    case Qt::Key_Insert:
        // Shift+Insert and Ctrl+Insert stay with the line edit as clipboard keys.
        if (modifiers != Qt::NoModifier)
            return false;
        LeaveCell([this] { m_grid.Insert(); });
        return true;
    case Qt::Key_Delete:
        if (modifiers != Qt::ControlModifier)
            return false;
        // There is no commit first, so even a row whose typed name would be refused can be
        // deleted.
        m_grid.DeleteCurrent();
        Refresh();
        return true;
    case Qt::Key_Left:
        // Left changes cell only from the start of the text; elsewhere, or with Shift or Ctrl, it
        // stays a cursor key of the editor.
        if (m_grid.CurrentColumn() != TUserGrid::PasswordColumn || !atStart || modifiers != Qt::NoModifier)
            return false;
        LeaveCell([this] { m_grid.MoveTo(m_grid.CurrentRow(), TUserGrid::NameColumn); });
        return true;
    case Qt::Key_Right:
        if (m_grid.CurrentColumn() != TUserGrid::NameColumn || !atEnd || modifiers != Qt::NoModifier)
            return false;
        LeaveCell([this] { m_grid.MoveTo(m_grid.CurrentRow(), TUserGrid::PasswordColumn); });
        return true;
    default:
        return false;
    }
}

// A click on another cell, or a key the editor left to the table.
void TUserGridView::CurrentCellChanged(int row, int column)
{
    // Refresh sets the row count and the current cell, which can emit this signal; without the
    // flag it would re-enter LeaveCell. Negative indexes mean the table has no current cell.
    if (m_refreshing || row < 0 || column < 0)
        return;
    LeaveCell([this, row, column] { m_grid.MoveTo(row, column); });
}

// A name may never hold "=": a change that would put one in is refused.
void TUserGridView::EditorTextEdited(const QString& text)
{
    if (m_grid.CurrentColumn() != TUserGrid::NameColumn)
        return;
    bool refused = true;
    Guarded([&] {
        TUserGrid::CheckNameText(ToWin1251(text));
        refused = false;
    });
    if (!refused) {
        m_nameText = text;
        return;
    }
    // Steps back over what was inserted: typing "=" after the "a" of "ab" gives size 3 and cursor
    // 2, so the cursor returns to 2 - (3 - 2) = 1. setText does not emit textEdited, so this slot
    // is not re-entered.
    const int cursor = m_editor->cursorPosition() - static_cast<int>(text.size() - m_nameText.size());
    m_editor->setText(m_nameText);
    m_editor->setCursorPosition(cursor);
}

// Shows the grid's rows and puts the editor on its current cell.
void TUserGridView::Refresh()
{
    m_refreshing = true;
    setRowCount(m_grid.RowCount());
    const QString mask = FromWin1251(TUserGrid::Mask);
    for (int row = 0; row < m_grid.RowCount(); ++row) {
        ShowCell(row, TUserGrid::NameColumn, FromWin1251(m_grid.Row(row).Entry.Name));
        ShowCell(row, TUserGrid::PasswordColumn, m_grid.ShowsMask(row) ? mask : QString());
    }
    setCurrentCell(m_grid.CurrentRow(), m_grid.CurrentColumn());
    m_refreshing = false;
    scrollToItem(currentItem());
    LoadEditor();
}

// Only a cell whose text changed is touched: a move in a list of many
// thousand users then costs no more than comparing their names.
void TUserGridView::ShowCell(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell)
        setItem(row, column, CellItem(text));
    else if (cell->text() != text)
        cell->setText(text);
}

// A name cell is edited as text; a password cell starts empty, shows "*"
// for each typed character and the mask as long as nothing is typed.
void TUserGridView::LoadEditor()
{
    const int row = m_grid.CurrentRow();
    // The editor may hold a password typed into the cell it leaves (a
    // name's text is shared with its cell and must not be overwritten).
    if (m_editor->echoMode() != QLineEdit::Normal)
        ClearSecretField(*m_editor);
    // Read as its cell: the column's heading and the row.
    m_editor->setAccessibleName(QStringLiteral("%1 %2").arg(
        model()->headerData(m_grid.CurrentColumn(), Qt::Horizontal).toString()).arg(row + 1));
    if (m_grid.CurrentColumn() == TUserGrid::NameColumn) {
        m_nameText = FromWin1251(m_grid.Row(row).Entry.Name);
        m_editor->setEchoMode(QLineEdit::Normal);
        m_editor->setStyleSheet(QString());
        m_editor->setPlaceholderText(QString());
        m_editor->setText(m_nameText);
    } else {
        MaskWithAsterisks(*m_editor);
        m_editor->setPlaceholderText(m_grid.ShowsMask(row) ? FromWin1251(TUserGrid::Mask) : QString());
    }
    m_editor->selectAll();
    PlaceEditor();
    m_editor->show();
}

void TUserGridView::PlaceEditor()
{
    // visualRect is in viewport coordinates, which suit the editor because it is the viewport's
    // child.
    m_editor->setGeometry(visualRect(model()->index(m_grid.CurrentRow(), m_grid.CurrentColumn())));
}

void TUserGridView::scrollContentsBy(int dx, int dy)
{
    // The base class scrolls first, so that visualRect gives the cells' new positions.
    QTableWidget::scrollContentsBy(dx, dy);
    PlaceEditor();
}

void TUserGridView::updateEditorGeometries()
{
    QTableWidget::updateEditorGeometries();
    PlaceEditor();
}
