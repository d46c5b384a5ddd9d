#include "lab/class_window.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "common/file_io.h"
#include "common/win1251.h"
#include "core/csv_table.h"
#include "lab/file_choice.h"
#include "lab/gradebook_csv.h"
#include "lab/shrinking_content.h"
#include "net/host_address.h"
#include "net/lesson_key.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace {

// Room for the columns of a lesson of a few tasks and a dozen students.
constexpr QSize kLeastSize(700, 360);
constexpr int kFrameMs = 16;

// The highest byte is printed first: 0x0A in the top eight bits gives a leading 10.
QString AddressText(TIPv4 a)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 255).arg((a >> 8) & 255).arg(a & 255);
}

// Sorts numbers as numbers and the address by its value.
class TSortItem final : public QTableWidgetItem {
public:
    // The key decides the order and the text is only shown: as text "10" would come before "9", by
    // key it comes after. A qint64 holds addresses and millisecond times alike.
    TSortItem(const QString& text, qint64 key)
        : QTableWidgetItem(text)
        , m_key(key)
    {
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        if (const auto* item = dynamic_cast<const TSortItem*>(&other))
            return m_key < item->m_key;
        // An item without a key is compared by its text, as in a plain table.
        return QTableWidgetItem::operator<(other);
    }

private:
    qint64 m_key;
};

// The cell's text as the CSV gets it: the last time heard with its date.
constexpr int kCsvTextRole = Qt::UserRole + 1;
// The name cell's: the row's place in the roll, whichever way it is sorted.
constexpr int kRollRowRole = Qt::UserRole + 2;

} // namespace

TForm_class::TForm_class(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    SetUp();
    setWindowTitle(tr("Класс"));
    m_receiving = workbench.Link.Receivers().Add<TResultReceiver>(*this);
}

TForm_class::TForm_class(TWorkbench& workbench, const QString& recording, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
    , m_recorded(true)
{
    SetUp();
    setObjectName(QStringLiteral("Form_class_recorded"));
    setWindowTitle(tr("Класс: запись «%1»").arg(QFileInfo(recording).fileName()));
}

void TForm_class::SetUp()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_class"));
    auto* client = new QWidget;
    client->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setupUi(client);
    Grid->sortByColumn(ColName, Qt::AscendingOrder);
    Label_more->hide();
    Label_refused->hide();
    SetShrinkingContent(*this, client);
    if (!m_recorded) {
        m_refusals = new QTimer(this);
        m_refusals->setInterval(1000);
        connect(m_refusals, &QTimer::timeout, this, [this] { ShowRefusals(); });
        m_refusals->start();
    }

    m_frame = new QTimer(this);
    m_frame->setSingleShot(true);
    m_frame->setInterval(kFrameMs);
    connect(m_frame, &QTimer::timeout, this, [this] { ShowFrame(); });
    connect(Button_save, &QPushButton::clicked, this, [this] { Guarded([this] { Button_saveClick(); }); });
    connect(Button_clear, &QPushButton::clicked, this, [this] { Guarded([this] { Button_clearClick(); }); });
    connect(Button_gradebook, &QPushButton::clicked, this, [this] { Guarded([this] { Button_gradebookClick(); }); });
    connect(Button_list, &QPushButton::clicked, this, [this] { Guarded([this] { Button_listClick(); }); });
    connect(Button_approve, &QPushButton::clicked, this, [this] { Guarded([this] { Button_approveClick(); }); });
    ShowFrame();
}

TForm_class::~TForm_class() = default;

void TForm_class::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        OpenAtContentSize(*this, kLeastSize);
    }
}

// No result reaches a window on its way out.
void TForm_class::closeEvent(QCloseEvent* event)
{
    m_receiving.End();
    if (!m_recorded)
        m_workbench.Registry.Labs.Empty(this);
    QMdiSubWindow::closeEvent(event);
}

void TForm_class::ReceiveResult(TEndpoint from, const TResultReport& result)
{
    TakeGivenLessons();
    Take(from, result, FrameTime());
}

void TForm_class::TakeJudged(TEndpoint from, const TResultReport& result)
{
    TakeGivenLessons();
    Take(from, result, FrameTime(), TResultOrigin::JudgedHere);
}

// A lesson may have been sent, or sent again with more tasks, since.
void TForm_class::TakeGivenLessons()
{
    for (const TLesson& lesson : m_workbench.GivenLessons) {
        const TLesson* known = m_roll.Lesson(lesson.Id());
        if (!known || known->Tasks.size() < lesson.Tasks.size())
            m_roll.AddLesson(lesson);
    }
}

// Local time looks the time zone up again at every reading: read once a
// frame, it costs a class of thirty next to nothing.
QDateTime TForm_class::FrameTime()
{
    if (!m_frameTimeRead.isValid() || m_frameTimeRead.elapsed() >= kFrameMs) {
        m_frameTime = QDateTime::currentDateTime();
        m_frameTimeRead.start();
    }
    return m_frameTime;
}

void TForm_class::TakeRecordedLesson(std::string_view text)
{
    try {
        m_roll.AddLesson(ReadLesson(text));
        ShowSoon();
    } catch (const TLessonFileError&) {
        // A damaged lesson in a recording grades nothing.
    }
}

void TForm_class::TakeRecorded(TEndpoint from, const TResultReport& result, const QDateTime& at)
{
    Take(from, result, at);
}

void TForm_class::Take(TEndpoint from, const TResultReport& result, const QDateTime& at, TResultOrigin origin)
{
    const int listed = ListedIndex(m_list ? &*m_list : nullptr, result.Name);
    if (listed >= 0 && m_listedNames[static_cast<std::size_t>(listed)] != result.Name) {
        TResultReport named = result;
        named.Name = m_listedNames[static_cast<std::size_t>(listed)];
        m_roll.Take(from, named, at, origin);
    } else {
        m_roll.Take(from, result, at, origin);
    }
    ++m_results;
    ShowSoon();
}

void TForm_class::ShowRefusals()
{
    const TNetLink& link = m_workbench.Link;
    m_recentRefusals.Look(link.RefusedDatagrams(), TRecentRefusals::TClock::now());
    if (!m_recentRefusals.Flood()) {
        Label_refused->hide();
        return;
    }
    QStringList sources;
    for (const TRefusalSource& source : link.BusiestRefusedSenders())
        sources << QStringLiteral("%1 (%2)").arg(DottedQuad(source.Address)).arg(source.Count);
    const QString text = tr("Поток поддельных или чужих датаграмм: %n отклонено за 10 с, больше всего от %1.",
        nullptr, static_cast<int>(std::min<std::uint64_t>(m_recentRefusals.Recent(), INT_MAX)))
                             .arg(sources.join(QStringLiteral(", ")));
    Label_refused->setText(text);
    Label_refused->setAccessibleName(text);
    Label_refused->show();
}

void TForm_class::ShowSoon()
{
    if (!m_frame->isActive())
        m_frame->start();
}

void TForm_class::ShowNow()
{
    if (m_frame->isActive()) {
        m_frame->stop();
        ShowFrame();
    }
}

void TForm_class::ShowFrame()
{
    const auto& rows = m_roll.Rows();
    const int tasks = static_cast<int>(m_roll.TaskColumns());
    Grid->setSortingEnabled(false);
    if (Grid->columnCount() != ColumnCount + tasks) {
        Grid->setColumnCount(ColumnCount + tasks);
        QStringList header { tr("Имя"), tr("Адрес"), tr("Ключ"), tr("Решено"), tr("Баллы"), tr("Проверок"),
            tr("Последний раз"), tr("Примечание") };
        for (int c = 0; c < tasks; ++c)
            header << TaskColumnName(m_roll, static_cast<std::size_t>(c));
        Grid->setHorizontalHeaderLabels(header);
    }
    Grid->setRowCount(static_cast<int>(rows.size()));
    const TClassList* list = m_list ? &*m_list : nullptr;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TRollRow& row = rows[static_cast<std::size_t>(r)];
        QString name = FromWin1251(row.Name);
        const int listed = ListedIndex(list, row.Name);
        QStringList notes;
        const bool pinned = m_roll.PinnedKey(row.Name) != nullptr;
        if (row.Conflict && !pinned)
            notes << tr("конфликт: это имя пришло с другого адреса");
        else if (row.Conflict && row.Seal == TResultSeal::Signed)
            notes << tr("конфликт: у этого имени другой ключ");
        else if (row.Conflict)
            notes << tr("конфликт: без подписи, а это имя приходило с ключом");
        if (row.Missed)
            notes << tr("принято не всё");
        if (list && listed < 0)
            notes << tr("не в списке");
        if (listed >= 0) {
            name = QString::fromStdString(list->ShownName(list->Students[static_cast<std::size_t>(listed)]))
                + QStringLiteral(" (") + name + QLatin1Char(')');
            if (row.Checks == 0)
                notes << tr("отсутствует");
        }
        const bool heard = row.Checks > 0;
        auto* last = new TSortItem(heard ? row.LastHeard.toString(QStringLiteral("HH:mm:ss")) : QString(),
            heard ? row.LastHeard.toMSecsSinceEpoch() : 0);
        last->setData(kCsvTextRole, QString::fromStdString(IsoTime(row.LastHeard)));
        auto* nameItem = new QTableWidgetItem(name);
        nameItem->setData(kRollRowRole, r);
        const QString key = !heard ? QString()
            : row.Seal == TResultSeal::Signed ? QString::fromStdString(KeyFingerprint(row.Key))
                                              : tr("без подписи");
        std::vector<QTableWidgetItem*> items {
            nameItem,
            new TSortItem(heard ? AddressText(row.Address) : QString(), row.Address),
            new QTableWidgetItem(key),
            new TSortItem(QString::number(row.Solved), row.Solved),
            new TSortItem(QString::number(row.Points), row.Points),
            new TSortItem(QString::number(row.Checks), row.Checks),
            last,
            new QTableWidgetItem(notes.join(QStringLiteral("; "))),
        };
        for (int c = 0; c < tasks; ++c) {
            const int points = m_roll.TaskPoints(static_cast<std::size_t>(r), static_cast<std::size_t>(c));
            items.push_back(new TSortItem(points < 0 ? QStringLiteral("-") : QString::number(points), points));
        }
        for (int c = 0; c < static_cast<int>(items.size()); ++c) {
            if (row.Conflict)
                items[static_cast<std::size_t>(c)]->setBackground(QColor(255, 210, 200));
            Grid->setItem(r, c, items[static_cast<std::size_t>(c)]);
        }
    }
    Grid->setSortingEnabled(true);
    QString count = tr("Учеников: %1, результатов: %2").arg(rows.size()).arg(m_results);
    if (m_roll.Refused() > 0)
        count += QStringLiteral(", ") + tr("отклонено: %1").arg(m_roll.Refused());
    Label_count->setText(count);
    QStringList more;
    if (m_roll.Crowded() > 0) {
        QStringList names;
        for (const std::string& crowded : m_roll.CrowdedNames())
            names << FromWin1251(crowded);
        if (m_roll.Crowded() > m_roll.CrowdedNames().size())
            names << QStringLiteral("…");
        more << tr("Ещё %n имён без строки в таблице: %1", nullptr, static_cast<int>(m_roll.Crowded()))
                    .arg(names.join(QStringLiteral(", ")));
    }
    if (!m_leftOut.isEmpty())
        more << m_leftOut;
    Label_more->setText(more.join(QLatin1Char('\n')));
    Label_more->setVisible(!more.isEmpty());
}

std::string TForm_class::TableCsv() const
{
    TCsvRow header;
    for (int c = 0; c < Grid->columnCount(); ++c)
        header.push_back(Grid->horizontalHeaderItem(c)->text().toStdString());
    std::string csv = CsvLine(header);
    for (int r = 0; r < Grid->rowCount(); ++r) {
        TCsvRow line;
        for (int c = 0; c < Grid->columnCount(); ++c) {
            const QTableWidgetItem* item = Grid->item(r, c);
            const QVariant csvText = item ? item->data(kCsvTextRole) : QVariant();
            line.push_back((csvText.isValid() ? csvText.toString() : item ? item->text() : QString()).toStdString());
        }
        csv += CsvLine(line);
    }
    return csv;
}

void TForm_class::SaveCsv(const QString& path)
{
    ShowNow();
    WriteFileAtomic(path, TableCsv());
}

void TForm_class::SaveGradebook(const QString& path)
{
    const TGradebook book
        = GradebookCsv(m_roll, m_list ? &*m_list : nullptr, ComboBox_separator->currentIndex() == 1 ? ';' : ',');
    WriteFileAtomic(path, book.Csv);
    QStringList names(book.LeftOut.begin(), book.LeftOut.end());
    m_leftOut = names.isEmpty() ? QString()
                                : tr("Не записаны в журнал (конфликт имени или нет в списке): %1")
                                      .arg(names.join(QStringLiteral(", ")));
    ShowFrame();
}

void TForm_class::LoadClassList(const QString& path)
{
    try {
        SetClassList(ReadClassList(ReadWholeFile(path)));
    } catch (const TClassListError& error) {
        throw TAppError(tr("Файл «%1» не принят: %2.")
                            .arg(QFileInfo(path).fileName(),
                                error.Fault() == TClassListFault::Empty
                                    ? tr("он пуст")
                                    : tr("нет столбца с именем пользователя, адресом почты или номером")));
    }
}

void TForm_class::SetClassList(TClassList list)
{
    m_list = std::move(list);
    // Rows of the list's students, by the login their results most likely
    // carry; a result under another login of the same student (the whole
    // address for its first part) takes the same row.
    m_listedNames.clear();
    for (const TListedStudent& student : m_list->Students) {
        std::string login = student.Username;
        if (login.empty() && m_list->Identifier == TClassIdentifier::Email)
            login = student.Email.substr(0, student.Email.find('@'));
        if (login.empty())
            login = m_list->IdentifierOf(student);
        m_listedNames.push_back(ToWin1251(QString::fromStdString(login)));
    }
    m_roll.SetListed(m_listedNames);
    ShowFrame();
}

void TForm_class::Button_saveClick()
{
    QString path = ChooseFileToSave(this, tr("Сохранить таблицу класса"),
        tr("класс") + QStringLiteral(".csv"), tr("Таблицы CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    SaveCsv(path);
}

void TForm_class::Button_gradebookClick()
{
    QString path = ChooseFileToSave(this, tr("Сохранить для журнала"),
        tr("журнал") + QStringLiteral(".csv"), tr("Таблицы CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    SaveGradebook(path);
}

void TForm_class::Button_listClick()
{
    const QString path = ChooseFileToOpen(
        this, tr("Загрузить список класса"), QDir::currentPath(), tr("Таблицы CSV (*.csv);;Все файлы (*)"));
    if (!path.isEmpty())
        LoadClassList(path);
}

void TForm_class::Button_approveClick()
{
    ShowNow();
    const int shown = Grid->currentRow();
    const QTableWidgetItem* item = shown < 0 ? nullptr : Grid->item(shown, ColName);
    if (!item || !m_roll.ApproveKey(static_cast<std::size_t>(item->data(kRollRowRole).toInt())))
        throw TAppError(tr("Выберите строку ученика с подписанным результатом: его ключ станет ключом этого имени."));
    ShowFrame();
}

void TForm_class::Button_clearClick()
{
    m_roll.Clear();
    m_results = 0;
    m_leftOut.clear();
    ShowFrame();
}
