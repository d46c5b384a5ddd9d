#include "lab/class_window.h"

#include "common/error_report.h"
#include "common/file_io.h"
#include "common/win1251.h"
#include "lab/file_choice.h"
#include "lab/shrinking_content.h"
#include "net/host_address.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include <QCloseEvent>
#include <QCoreApplication>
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

QString AddressText(TIPv4 a)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 255).arg((a >> 8) & 255).arg(a & 255);
}

// Sorts numbers as numbers and the address by its value.
class TSortItem final : public QTableWidgetItem {
public:
    TSortItem(const QString& text, qint64 key)
        : QTableWidgetItem(text)
        , m_key(key)
    {
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        if (const auto* item = dynamic_cast<const TSortItem*>(&other))
            return m_key < item->m_key;
        return QTableWidgetItem::operator<(other);
    }

private:
    qint64 m_key;
};

} // namespace

TForm_class::TForm_class(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_class"));
    setWindowTitle(tr("Класс"));

    auto* client = new QWidget;
    client->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setupUi(client);
    Grid->setColumnCount(ColumnCount);
    Grid->setHorizontalHeaderLabels({ tr("Имя"), tr("Адрес"), tr("Решено"), tr("Баллы"), tr("Проверок"),
        tr("Последний раз"), tr("Примечание") });
    Grid->sortByColumn(ColName, Qt::AscendingOrder);
    Label_more->hide();
    Label_refused->hide();
    SetShrinkingContent(*this, client);
    m_refusals = new QTimer(this);
    m_refusals->setInterval(1000);
    connect(m_refusals, &QTimer::timeout, this, [this] { ShowRefusals(); });
    m_refusals->start();

    m_frame = new QTimer(this);
    m_frame->setSingleShot(true);
    m_frame->setInterval(kFrameMs);
    connect(m_frame, &QTimer::timeout, this, [this] { ShowFrame(); });
    connect(Button_save, &QPushButton::clicked, this, [this] { Guarded([this] { Button_saveClick(); }); });
    connect(Button_clear, &QPushButton::clicked, this, [this] { Guarded([this] { Button_clearClick(); }); });
    ShowFrame();
    m_receiving = workbench.Link.Receivers().Add<TResultReceiver>(*this);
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
    m_workbench.Registry.Labs.Empty(this);
    QMdiSubWindow::closeEvent(event);
}

void TForm_class::ReceiveResult(TEndpoint from, const TResultReport& result)
{
    m_roll.Take(from, result, QDateTime::currentDateTime());
    ++m_results;
    if (!m_frame->isActive())
        m_frame->start();
}

void TForm_class::ShowFrame()
{
    const auto& rows = m_roll.Rows();
    Grid->setSortingEnabled(false);
    Grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TRollRow& row = rows[static_cast<std::size_t>(r)];
        const QString name = FromWin1251(row.Name);
        const QString heard = row.LastHeard.toString(QStringLiteral("HH:mm:ss"));
        const QString note = row.Conflict ? tr("конфликт: это имя пришло с другого адреса") : QString();
        QTableWidgetItem* items[ColumnCount] = {
            new QTableWidgetItem(name),
            new TSortItem(AddressText(row.Address), row.Address),
            new TSortItem(QString::number(row.Solved), row.Solved),
            new TSortItem(QString::number(row.Points), row.Points),
            new TSortItem(QString::number(row.Checks), row.Checks),
            new TSortItem(heard, row.LastHeard.toMSecsSinceEpoch()),
            new QTableWidgetItem(note),
        };
        for (int c = 0; c < ColumnCount; ++c) {
            if (row.Conflict)
                items[c]->setBackground(QColor(255, 210, 200));
            Grid->setItem(r, c, items[c]);
        }
    }
    Grid->setSortingEnabled(true);
    Label_count->setText(tr("Учеников: %1, результатов: %2").arg(rows.size()).arg(m_results));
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

std::string TForm_class::TableCsv() const
{
    QStringList header;
    for (int c = 0; c < ColumnCount; ++c)
        header << Grid->horizontalHeaderItem(c)->text();
    std::vector<QStringList> lines;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < ColumnCount; ++c)
            line << (Grid->item(r, c) ? Grid->item(r, c)->text() : QString());
        lines.push_back(line);
    }
    return TClassRoll::Csv(header, lines);
}

void TForm_class::SaveCsv(const QString& path)
{
    if (m_frame->isActive()) {
        m_frame->stop();
        ShowFrame();
    }
    WriteFileAtomic(path, TableCsv());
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

void TForm_class::Button_clearClick()
{
    m_roll.Clear();
    m_results = 0;
    ShowFrame();
}
