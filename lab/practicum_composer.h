#pragma once

#include "core/lesson_file.h"
#include "ui_practicum_composer.h"

#include <QWidget>
#include <vector>

struct TWorkbench;

// The teacher's composing of a lesson under "Для учителя": tasks of every
// kind added from the form, the draft saved as a file or sent to the
// class in one datagram.
class TPracticumComposer final : public QWidget, public Ui::TPracticumComposer {
    Q_OBJECT

public:
    explicit TPracticumComposer(TWorkbench& workbench, QWidget* parent = nullptr);

    const TLesson& Draft() const { return m_draft; }
    // The draft written to path, or sent to Host:HostPort.
    void SaveDraft(const QString& path);
    void SendDraft();

    // Handlers.
    void Button_addClick();
    void Button_removeClick();
    void Button_saveClick();
    void Button_sendClick();
    // Practice or a test; throws TAppError (and stays practice) when the
    // draft holds a task a test cannot judge.
    void SetTest(bool test);

private:
    void ShowDraft();
    void ShowKindFields();
    static QString NotInTestText(TTaskKind kind);
    TLesson DraftToSave() const;
    // The lesson is one whose results "Класс" takes.
    void Given(const TLesson& lesson);

    TWorkbench& m_workbench;
    TLesson m_draft;
    // The start values the teacher typed for his find-start tasks: his
    // reminder only, never written.
    std::vector<int> m_draftStarts;
};
