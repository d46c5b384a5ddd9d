#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

class QTabWidget;
class QTableWidget;

// A plot drawn with QPainter beside the same numbers as a table, each on a
// tab of its own, so that a screen reader reads the table what the eye
// reads off the picture.
struct TPlotSeries {
    QString Name;
    QColor Colour;
    std::vector<QPointF> Points; // by rising x
    bool Bars = false; // a bar from 0 at every point instead of a line
    bool Dashed = false;
};

struct TPlot {
    QString XName;
    QString YName;
    std::vector<TPlotSeries> Series;
    // The y range drawn; when equal, the data's own.
    double YLow = 0;
    double YHigh = 0;
};

class TPlotCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit TPlotCanvas(QWidget* parent = nullptr);
    void SetPlot(TPlot plot);
    const TPlot& Plot() const { return m_plot; }
    QSize sizeHint() const override { return { 460, 220 }; }
    QSize minimumSizeHint() const override { return { 240, 140 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPlot m_plot;
};

class TPlotPanel final : public QWidget {
    Q_OBJECT

public:
    // The table shows at most this many rows; the picture every point.
    static constexpr int kMostTableRows = 4096;

    explicit TPlotPanel(QWidget* parent = nullptr);

    // name: what the plot shows, read as the canvas' and the table's name.
    void SetName(const QString& name);
    void SetPlot(TPlot plot);
    const TPlot& Plot() const;

    TPlotCanvas* Canvas = nullptr;
    QTableWidget* Table = nullptr;
    QTabWidget* Tabs = nullptr;
};
