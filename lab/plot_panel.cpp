#include "lab/plot_panel.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int kLeft = 48;
constexpr int kRight = 10;
constexpr int kTop = 22;
constexpr int kBottom = 30;

QString Number(double value)
{
    return std::abs(value - std::round(value)) < 1e-9 ? QString::number(std::llround(value))
                                                      : QString::number(value, 'g', 4);
}

} // namespace

TPlotCanvas::TPlotCanvas(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPlotCanvas::SetPlot(TPlot plot)
{
    m_plot = std::move(plot);
    update();
}

void TPlotCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QColor ink = palette().color(QPalette::Text);
    double xLow = 0, xHigh = 1, yLow = m_plot.YLow, yHigh = m_plot.YHigh;
    bool any = false;
    for (const TPlotSeries& series : m_plot.Series)
        for (const QPointF& p : series.Points) {
            if (!any) {
                xLow = xHigh = p.x();
                if (m_plot.YLow == m_plot.YHigh)
                    yLow = yHigh = p.y();
            }
            any = true;
            xLow = std::min(xLow, p.x());
            xHigh = std::max(xHigh, p.x());
            if (m_plot.YLow == m_plot.YHigh) {
                yLow = std::min({ yLow, p.y(), 0.0 });
                yHigh = std::max(yHigh, p.y());
            }
        }
    if (!any) {
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, tr("Нет данных"));
        return;
    }
    // Bars stand on their x, so the first and last need room beside the frame.
    double pad = 0;
    if (std::any_of(
            m_plot.Series.begin(), m_plot.Series.end(), [](const TPlotSeries& s) { return s.Bars; })) {
        pad = std::max(0.5, (xHigh - xLow) * 0.02);
        xLow -= pad;
        xHigh += pad;
    }
    if (xHigh == xLow)
        xHigh = xLow + 1;
    if (yHigh == yLow)
        yHigh = yLow + 1;
    const QRectF area(
        kLeft, kTop, std::max(10, width() - kLeft - kRight), std::max(10, height() - kTop - kBottom));
    const auto at = [&](QPointF p) {
        return QPointF(area.left() + (p.x() - xLow) / (xHigh - xLow) * area.width(),
            area.bottom() - (p.y() - yLow) / (yHigh - yLow) * area.height());
    };

    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(area);
    if (yLow < 0 && yHigh > 0)
        painter.drawLine(at({ xLow, 0 }), at({ xHigh, 0 }));
    painter.setPen(ink);
    const QFontMetrics metrics(font());
    painter.drawText(QRectF(0, area.top() - 2, kLeft - 4, metrics.height()), Qt::AlignRight, Number(yHigh));
    painter.drawText(QRectF(0, area.bottom() - metrics.height() + 2, kLeft - 4, metrics.height()),
        Qt::AlignRight, Number(yLow));
    painter.drawText(
        QRectF(area.left(), area.bottom() + 2, 80, metrics.height()), Qt::AlignLeft, Number(xLow + pad));
    painter.drawText(QRectF(area.right() - 80, area.bottom() + 2, 80, metrics.height()), Qt::AlignRight,
        Number(xHigh - pad));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), metrics.height()), Qt::AlignHCenter,
        m_plot.XName);
    painter.drawText(QPointF(4, metrics.ascent() + 2), m_plot.YName);

    // The legend along the top right.
    qreal x = area.right();
    for (auto it = m_plot.Series.rbegin(); it != m_plot.Series.rend(); ++it) {
        const qreal w = metrics.horizontalAdvance(it->Name);
        x -= w + 24;
        painter.fillRect(QRectF(x, 8, 14, 4), it->Colour);
        painter.setPen(ink);
        painter.drawText(QPointF(x + 18, 14), it->Name);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    for (const TPlotSeries& series : m_plot.Series) {
        if (series.Points.empty())
            continue;
        if (series.Bars) {
            // At most one bar per pixel column: the widest reach of that column.
            const qreal barWidth = std::max(2.0, area.width() / qreal(series.Points.size()) - 1);
            std::map<int, std::pair<qreal, qreal>> columns;
            for (const QPointF& p : series.Points) {
                const QPointF top = at(p);
                auto it = columns.try_emplace(int(top.x()), top.y(), top.y()).first;
                it->second.first = std::min(it->second.first, top.y());
                it->second.second = std::max(it->second.second, top.y());
            }
            const qreal zero = at({ xLow, std::clamp(0.0, yLow, yHigh) }).y();
            for (const auto& [column, reach] : columns) {
                const qreal top = std::min(reach.first, zero);
                const qreal bottom = std::max(reach.second, zero);
                painter.fillRect(
                    QRectF(column - barWidth / 2, top, barWidth, std::max(1.0, bottom - top)), series.Colour);
            }
            continue;
        }
        QPen pen(series.Colour, 1.5);
        if (series.Dashed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        QPainterPath path(at(series.Points.front()));
        for (const QPointF& p : series.Points)
            path.lineTo(at(p));
        painter.drawPath(path);
    }
}

TPlotPanel::TPlotPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Tabs = new QTabWidget(this);
    Canvas = new TPlotCanvas;
    Canvas->setFocusPolicy(Qt::StrongFocus);
    Table = new QTableWidget;
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->setVisible(false);
    Table->verticalHeader()->setDefaultSectionSize(20);
    Tabs->addTab(Canvas, tr("График"));
    Tabs->addTab(Table, tr("Таблица"));
    layout->addWidget(Tabs);
}

void TPlotPanel::SetName(const QString& name)
{
    Canvas->setAccessibleName(name);
    Canvas->setAccessibleDescription(tr("Те же числа — на вкладке «Таблица»"));
    Table->setAccessibleName(name);
}

const TPlot& TPlotPanel::Plot() const
{
    return Canvas->Plot();
}

void TPlotPanel::SetPlot(TPlot plot)
{
    // One row per x that any series has, a column per series.
    std::map<double, std::vector<QString>> rows;
    const std::size_t columns = plot.Series.size();
    for (std::size_t s = 0; s < columns; ++s)
        for (const QPointF& p : plot.Series[s].Points) {
            auto& row = rows[p.x()];
            row.resize(columns);
            row[s] = Number(p.y());
        }
    QStringList headers { plot.XName };
    for (const TPlotSeries& series : plot.Series)
        headers << series.Name;
    Table->clear();
    Table->setColumnCount(int(columns) + 1);
    Table->setHorizontalHeaderLabels(headers);
    Table->setRowCount(int(std::min<std::size_t>(rows.size(), kMostTableRows)));
    int r = 0;
    for (const auto& [x, cells] : rows) {
        if (r == kMostTableRows)
            break;
        Table->setItem(r, 0, new QTableWidgetItem(Number(x)));
        for (std::size_t s = 0; s < columns; ++s)
            Table->setItem(r, int(s) + 1, new QTableWidgetItem(s < cells.size() ? cells[s] : QString()));
        ++r;
    }
    Canvas->SetPlot(std::move(plot));
}
