#include "windows/circuit_drawing.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double kLampHalf = 17 / 2.0;
constexpr double kCellHalf = 13;

const QColor kInk(0, 0, 0);
const QColor kCellFill(224, 236, 255);
const QColor kGateFill(255, 248, 214);

// The centre, in picture coordinates, of a lamp placed at x, y in the panel.
QPointF Lamp(int x, int y)
{
    return { x - 24 + kLampHalf, y - 24 + kLampHalf };
}

class TPainter final {
public:
    explicit TPainter(QPaintDevice& device)
        : m_painter(&device)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.fillRect(QRectF(QPointF(0, 0), kCircuitSize), Qt::white);
        m_painter.setPen(QPen(kInk, 1.5));
    }

    // Cells of a row (horizontal) or column along the line at cross, one
    // per lamp centre in order; neighbours share the border halfway
    // between their centres.
    void Cells(const QList<QPointF>& centres, bool horizontal, double cross)
    {
        auto along = [horizontal](QPointF p) { return horizontal ? p.x() : p.y(); };
        for (qsizetype i = 0; i < centres.size(); ++i) {
            const double c = along(centres[i]);
            const double from = i > 0 ? (along(centres[i - 1]) + c) / 2 : c - kCellHalf;
            const double to = i + 1 < centres.size() ? (c + along(centres[i + 1])) / 2 : c + kCellHalf;
            const QRectF cell = horizontal ? QRectF(from, cross - kCellHalf, to - from, 2 * kCellHalf)
                                           : QRectF(cross - kCellHalf, from, 2 * kCellHalf, to - from);
            m_painter.setBrush(kCellFill);
            m_painter.drawRect(cell);
        }
    }

    void Wire(const QList<QPointF>& points)
    {
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }

    // A wire ending in an arrowhead at its last point.
    void Arrow(const QList<QPointF>& points)
    {
        Wire(points);
        const QPointF tip = points.last();
        const QPointF from = points[points.size() - 2];
        QPointF direction = tip - from;
        direction /= std::hypot(direction.x(), direction.y());
        const QPointF normal(-direction.y(), direction.x());
        const QPointF back = tip - direction * 7;
        const QPointF head[] = { tip, back + normal * 3.5, back - normal * 3.5 };
        m_painter.setBrush(kInk);
        m_painter.drawPolygon(head, 3);
    }

    void Dot(QPointF p)
    {
        m_painter.setBrush(kInk);
        m_painter.drawEllipse(p, 2.5, 2.5);
    }

    // An XOR gate in the usual shape whose inputs enter at the back edge
    // (from) and whose output leaves at the tip (to); width across the flow.
    void XorGate(QPointF from, QPointF to, double width)
    {
        QPointF along = to - from;
        const double length = std::hypot(along.x(), along.y());
        along /= length;
        const QPointF across(-along.y(), along.x());
        auto at = [&](double a, double c) { return from + along * a + across * c; };
        const double half = width / 2;
        const double body = 6; // gap between the extra back curve and the body

        QPainterPath shape;
        shape.moveTo(at(body, -half));
        shape.cubicTo(at(length * 0.55, -half), at(length * 0.85, -half * 0.6), at(length, 0));
        shape.cubicTo(at(length * 0.85, half * 0.6), at(length * 0.55, half), at(body, half));
        shape.cubicTo(
            at(body + length * 0.25, half * 0.5), at(body + length * 0.25, -half * 0.5), at(body, -half));
        m_painter.setBrush(kGateFill);
        m_painter.drawPath(shape);

        QPainterPath back;
        back.moveTo(at(0, -half));
        back.cubicTo(at(length * 0.25, -half * 0.5), at(length * 0.25, half * 0.5), at(0, half));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(back);
    }

    // Text as outlines, like the lines around it at every device pixel
    // ratio.
    void Label(const QRectF& box, const QString& text, int points, Qt::Alignment alignment, bool bold = true)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(std::lround(points * 96 / 72.0)));
        font.setBold(bold);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text);
        double x = box.left();
        if (alignment & Qt::AlignRight)
            x = box.right() - width;
        else if (alignment & Qt::AlignHCenter)
            x = box.center().x() - width / 2;
        const double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        QPainterPath path;
        path.addText(QPointF(x, baseline), font, text);
        m_painter.fillPath(path, kInk);
    }

private:
    QPainter m_painter;
};

// Input register across the top, XOR1 in the middle, the register down
// the right side and XOR2 at the lower left, its output feeding XOR1 and
// (additive) the register's top cell; self-synchronising, the top cell
// takes XOR1's output, the cipher bit.
void DrawScrembler(QPaintDevice& device, const TCircuitCaptions& captions, bool selfSync)
{
    TPainter p(device);

    const QList<QPointF> input = { Lamp(30, 45), Lamp(56, 45), Lamp(82, 44), Lamp(107, 44), Lamp(133, 44),
        Lamp(161, 45), Lamp(187, 45), Lamp(214, 45) }; // i7 .. i0
    const QList<QPointF> reg = { Lamp(170, 177), Lamp(170, 204), Lamp(170, 231), Lamp(170, 257),
        Lamp(170, 284), Lamp(170, 310), Lamp(171, 337), Lamp(171, 363) }; // r0 .. r7
    const QPointF xor1In1 = Lamp(91, 111);
    const QPointF xor1In2 = Lamp(91, 140);
    const QPointF xor1Out = Lamp(138, 125);
    const QPointF xor2Out = Lamp(60, 233);
    const QPointF xor2In1 = Lamp(48, 278);
    const QPointF xor2In2 = Lamp(72, 278);
    const double inputY = 29; // the lamps sit at 20..21
    const double regX = 155; // the lamps sit at 146..147
    const double regLeft = regX - kCellHalf;

    // "Ввод": the data enter from the left and shift to the right.
    p.Label(QRectF(2, 0, 60, 14), captions.Input, 8, Qt::AlignLeft | Qt::AlignVCenter);
    p.Arrow({ { 42, 7 }, { 120, 7 } });

    // XOR1: data input from the rightmost input cell, feedback input below.
    const double xor1Back = xor1In1.x() + kLampHalf + 3;
    const double xor1Tip = xor1Out.x() - kLampHalf - 1;
    const double xor1Mid = xor1Out.y();
    // The data bit leaves cell 0 at its right, clear of the cell numbers below.
    const double cell0Right = input.last().x() + kCellHalf;
    const double dataX = cell0Right + 10;
    p.Wire({ { cell0Right, inputY }, { dataX, inputY }, { dataX, 60 }, { 58, 60 }, { 58, xor1In1.y() },
        { xor1Back + 4, xor1In1.y() } });
    p.Wire({ { xor2Out.x(), xor1In2.y() }, { xor1Back + 4, xor1In2.y() } });
    p.XorGate({ xor1Back, xor1Mid }, { xor1Tip, xor1Mid }, 50);
    p.Label(QRectF(xor1Back - 4, 67, 40, 14), QStringLiteral("XOR1"), 7, Qt::AlignLeft | Qt::AlignVCenter);
    p.Arrow({ { xor1Tip, xor1Mid }, { 236, xor1Mid } });
    p.Label(
        QRectF(170, xor1Mid - 18, 68, 14), captions.Output, 8, Qt::AlignRight | Qt::AlignVCenter);

    // XOR2 points up: inputs from cells 6 (first) and 5 (second).
    const double xor2Back = xor2In1.y() - kLampHalf - 2;
    const double xor2Tip = xor2Out.y() + kLampHalf + 1;
    p.Wire({ { xor2In1.x(), xor2Back - 4 }, { xor2In1.x(), reg[6].y() }, { regLeft, reg[6].y() } });
    p.Wire({ { xor2In2.x(), xor2Back - 4 }, { xor2In2.x(), reg[5].y() }, { regLeft, reg[5].y() } });
    p.Dot({ regLeft, reg[6].y() });
    p.Dot({ regLeft, reg[5].y() });
    p.XorGate({ xor2Out.x(), xor2Back }, { xor2Out.x(), xor2Tip }, 40);
    p.Label(QRectF(xor2In2.x() + 12, xor2Back - 22, 40, 14), QStringLiteral("XOR2"), 7,
        Qt::AlignLeft | Qt::AlignVCenter);

    // XOR2's output: up to XOR1's second input.
    p.Wire({ { xor2Out.x(), xor2Tip }, { xor2Out.x(), xor1In2.y() } });
    const double regTop = reg[0].y() - kCellHalf;
    if (selfSync) {
        // The cipher bit drops from XOR1's output into the top cell; the
        // caption steps aside to the right of the arrow.
        p.Dot({ regX, xor1Mid });
        p.Arrow({ { regX, xor1Mid }, { regX, regTop } });
        p.Label(QRectF(regX + 6, regTop - 17, 80, 14), captions.Register, 8,
            Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        p.Dot({ xor2Out.x(), reg[0].y() });
        p.Arrow({ { xor2Out.x(), reg[0].y() }, { regLeft, reg[0].y() } });
        p.Label(QRectF(regX - 40, regTop - 16, 80, 14), captions.Register, 8, Qt::AlignCenter);
    }

    p.Cells(input, true, inputY);
    p.Cells(reg, false, regX);
    for (int i = 0; i < 8; ++i)
        p.Label(QRectF(regX + kCellHalf + 3, reg[i].y() - 7, 12, 14), QString::number(i), 7,
            Qt::AlignLeft | Qt::AlignVCenter, false);
    for (int k = 0; k < 8; ++k)
        p.Label(QRectF(input[7 - k].x() - 6, inputY + kCellHalf + 1, 12, 12), QString::number(k), 6,
            Qt::AlignCenter, false);
}

// The register down the left side, the line input into XOR1 at the top,
// XOR1's output rising to the output, XOR2 below XOR1, its output feeding
// XOR1 and (additive) the register's top cell; self-synchronising, the top
// cell takes the received bit from the line input.
void DrawDescrembler(QPaintDevice& device, const TCircuitCaptions& captions, bool selfSync)
{
    TPainter p(device);

    const QList<QPointF> reg = { Lamp(66, 134), Lamp(66, 161), Lamp(66, 188), Lamp(66, 214), Lamp(66, 241),
        Lamp(66, 267), Lamp(67, 294), Lamp(67, 320) }; // r0 .. r7
    const QPointF xor1In1 = Lamp(150, 74);
    const QPointF xor1In2 = Lamp(150, 104);
    const QPointF xor1Out = Lamp(197, 88);
    const QPointF xor2Out = Lamp(119, 200);
    const QPointF xor2In1 = Lamp(107, 245);
    const QPointF xor2In2 = Lamp(131, 245);
    const double regX = 51; // the lamps sit at 42..43
    const double regRight = regX + kCellHalf;

    // XOR1: the received line enters from "Ввод" on the left.
    const double xor1Back = xor1In1.x() + kLampHalf + 3;
    const double xor1Tip = xor1Out.x() - kLampHalf - 1;
    const double xor1Mid = xor1Out.y();
    p.Label(
        QRectF(2, xor1In1.y() - 18, 60, 14), captions.Input, 8, Qt::AlignLeft | Qt::AlignVCenter);
    // The arrowhead stops short of the input lamp, which would hide it.
    const double lineLampLeft = xor1In1.x() - kLampHalf;
    p.Arrow({ { 2, xor1In1.y() }, { lineLampLeft - 3, xor1In1.y() } });
    p.Wire({ { lineLampLeft - 3, xor1In1.y() }, { xor1Back + 4, xor1In1.y() } });
    p.Wire({ { xor2Out.x(), xor1In2.y() }, { xor1Back + 4, xor1In2.y() } });
    p.XorGate({ xor1Back, xor1Mid }, { xor1Tip, xor1Mid }, 52);
    p.Label(QRectF(xor1Back - 4, xor1In1.y() - 27, 40, 14), QStringLiteral("XOR1"), 7,
        Qt::AlignLeft | Qt::AlignVCenter);
    p.Arrow({ { xor1Tip, xor1Mid }, { 218, xor1Mid }, { 218, 20 } });
    p.Label(QRectF(160, 3, 78, 14), captions.Output, 8, Qt::AlignRight | Qt::AlignVCenter);

    // XOR2 points up: inputs from cells 5 (first) and 6 (second).
    const double xor2Back = xor2In1.y() - kLampHalf - 2;
    const double xor2Tip = xor2Out.y() + kLampHalf + 1;
    p.Wire({ { xor2In1.x(), xor2Back - 4 }, { xor2In1.x(), reg[5].y() }, { regRight, reg[5].y() } });
    p.Wire({ { xor2In2.x(), xor2Back - 4 }, { xor2In2.x(), reg[6].y() }, { regRight, reg[6].y() } });
    p.Dot({ regRight, reg[5].y() });
    p.Dot({ regRight, reg[6].y() });
    p.XorGate({ xor2Out.x(), xor2Back }, { xor2Out.x(), xor2Tip }, 40);
    p.Label(QRectF(xor2In2.x() + 12, xor2Back - 22, 40, 14), QStringLiteral("XOR2"), 7,
        Qt::AlignLeft | Qt::AlignVCenter);

    // XOR2's output: up to XOR1's second input.
    p.Wire({ { xor2Out.x(), xor2Tip }, { xor2Out.x(), xor1In2.y() } });
    const double regTop = reg[0].y() - kCellHalf;
    if (selfSync) {
        // The received bit drops from the line into the top cell; the
        // caption stands to the right of the column, under the line.
        p.Dot({ regX, xor1In1.y() });
        p.Arrow({ { regX, xor1In1.y() }, { regX, regTop } });
        p.Label(QRectF(regX + 6, xor1In1.y() + 6, 80, 14), captions.Register, 8,
            Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        p.Dot({ xor2Out.x(), reg[0].y() });
        p.Arrow({ { xor2Out.x(), reg[0].y() }, { regRight, reg[0].y() } });
        p.Label(QRectF(regX - 40, regTop - 16, 80, 14), captions.Register, 8, Qt::AlignCenter);
    }
    p.Cells(reg, false, regX);
    for (int i = 0; i < 8; ++i)
        p.Label(QRectF(regX - kCellHalf - 15, reg[i].y() - 7, 12, 14), QString::number(i), 7,
            Qt::AlignRight | Qt::AlignVCenter, false);
}

} // namespace

TCircuitCaptions CircuitCaptions()
{
    return { QCoreApplication::translate("CircuitPicture", "Ввод"),
        QCoreApplication::translate("CircuitPicture", "Выход"),
        QCoreApplication::translate("CircuitPicture", "Регистр") };
}

void DrawCircuit(QPaintDevice& device, TCircuit circuit, TScremblerKind kind, const TCircuitCaptions& captions)
{
    const bool selfSync = kind == TScremblerKind::SelfSynchronising;
    switch (circuit) {
    case TCircuit::Scrembler:
        DrawScrembler(device, captions, selfSync);
        return;
    case TCircuit::Descrembler:
        DrawDescrembler(device, captions, selfSync);
        return;
    }
}
