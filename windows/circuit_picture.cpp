/*
 * Renders a circuit drawing from an SVG resource into a pixmap and shows it in a label of fixed
 * size. The name stays fixed, while a change of kind or of the screen's pixel ratio makes Render
 * build the pixmap anew.
 */
#include "windows/circuit_picture.h"

#include "common/interface_language.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace {

constexpr QSize kPictureSize(241, 369);

} // namespace

// The pictures live in a static library; this pulls them in. (The macro
// must stand outside every namespace.)
static void InitCircuitResources()
{
    Q_INIT_RESOURCE(circuits);
}

QString CircuitLanguage()
{
    return InterfaceLanguage();
}

QPixmap CircuitPixmap(const QString& name, TScremblerKind kind, const QString& language, qreal ratio)
{
    InitCircuitResources();
    // For the name "abc" and language "en" this is ":/circuits/abc-selfsync-en.svg" for the
    // self-synchronising kind and ":/circuits/abc-en.svg" otherwise.
    const QString file
        = QStringLiteral(":/circuits/%1%2-%3.svg")
              .arg(name, kind == TScremblerKind::SelfSynchronising ? QStringLiteral("-selfsync") : QString(),
                  language);
    QSvgRenderer renderer(file);
    // Sized in device pixels: a ratio of 1.5 turns 241 by 369 into 362 by 554.
    QPixmap pixmap(QSize(static_cast<int>(std::lround(kPictureSize.width() * ratio)),
        static_cast<int>(std::lround(kPictureSize.height() * ratio))));
    // A new pixmap has undefined content, so it is filled before drawing.
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    // Set after drawing, so that the renderer fills the whole pixmap in device pixels and the
    // label still shows it at its logical size.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

TCircuitPicture::TCircuitPicture(const QString& name, QWidget* panel)
    : QLabel(panel)
    , m_name(name)
{
    setObjectName(QStringLiteral("Image1"));
    setGeometry(QRect(QPoint(24, 24), kPictureSize));
    Render();
}

void TCircuitPicture::SetKind(TScremblerKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Render();
}

// A window moved to a screen of another ratio is repainted; the picture
// follows it there.
void TCircuitPicture::paintEvent(QPaintEvent* event)
{
    // Setting the pixmap asks for another paint, but by then the ratios agree, so this does not
    // repeat.
    if (!qFuzzyCompare(pixmap().devicePixelRatio(), devicePixelRatioF()))
        Render();
    QLabel::paintEvent(event);
}

void TCircuitPicture::Render()
{
    setPixmap(CircuitPixmap(m_name, m_kind, CircuitLanguage(), devicePixelRatioF()));
}

TCircuitPicture* CreateCircuitPicture(const QString& name, QWidget* panel)
{
    return new TCircuitPicture(name, panel);
}
