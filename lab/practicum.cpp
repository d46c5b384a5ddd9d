#include "lab/practicum.h"

#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "lab/shrinking_content.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Room for a task's statement and hints beside the task list.
constexpr QSize kLeastSize(760, 0);

} // namespace

TForm_practicum::TForm_practicum(
    TWorkbench& workbench, const TNetSettings& settings, std::string student, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_practicum"));
    setWindowTitle(tr("Практикум"));

    auto* client = new QWidget;
    client->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    Tasks = new TPracticumStudentPage(workbench, settings, std::move(student));
    Composer = new TPracticumComposer(workbench);
    PageControl->addTab(Tasks, tr("&Задачи"));
    PageControl->addTab(Composer, tr("Дл&я учителя"));
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(PageControl);
    SetShrinkingContent(*this, client);
    m_receiving = workbench.Link.Receivers().Add<TLessonReceiver>(*this);
}

TForm_practicum::~TForm_practicum() = default;

void TForm_practicum::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        OpenAtContentSize(*this, kLeastSize);
    }
}

// Nothing received reaches a window on its way out.
void TForm_practicum::closeEvent(QCloseEvent* event)
{
    m_receiving.End();
    m_workbench.Registry.Labs.Empty(this);
    QMdiSubWindow::closeEvent(event);
}

void TForm_practicum::ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view lesson)
{
    Tasks->ReceiveLesson(from, replyPort, lesson);
}

void TForm_practicum::NoteBit(int value)
{
    Tasks->Session().NoteBit(value);
}

void TForm_practicum::NoteChat(std::string_view message)
{
    Tasks->Session().NoteChat(message);
}
