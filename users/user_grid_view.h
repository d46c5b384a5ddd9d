#pragma once

#include "users/user_grid.h"

#include <QTableWidget>

class QLineEdit;

// ValueListEditor1 of the registration dialog: shows a TUserGrid and keeps
// one cell editor always open on the current cell. Keys and clicks go to the
// grid's rules; refusals go to the standard error report.
class TUserGridView final : public QTableWidget {
    Q_OBJECT

public:
    TUserGridView(std::vector<TUserRow> rows, QWidget* parent);

    const TUserGrid& Grid() const { return m_grid; }
    std::vector<TUserRow> TakeRows();

    // The editor on the current cell.
    QLineEdit* Editor() const { return m_editor; }

    // Takes the editor's text into the current cell; false when the grid
    // refused it (the error has been reported, the cell shows its old text).
    bool CommitEditor();

Q_SIGNALS:
    // Esc inside the grid.
    void CancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateEditorGeometries() override;

private:
    bool EditorKeyPress(const QKeyEvent& key);
    void CurrentCellChanged(int row, int column);
    void EditorTextEdited(const QString& text);
    // Runs a rule that leaves the current cell, once its text is committed.
    template <typename Rule> void LeaveCell(Rule rule);
    void Refresh();
    void ShowCell(int row, int column, const QString& text);
    void LoadEditor();
    void PlaceEditor();

    TUserGrid m_grid;
    QLineEdit* m_editor;
    QString m_nameText; // the name editor's last text without "="
    bool m_refreshing = false;
};
