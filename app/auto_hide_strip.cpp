#include "app/auto_hide_strip.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

const QColor kInactiveTabText(82, 85, 82);
constexpr int kGripHeight = 4;
// Lower limit for dragging the grip; the upper one comes from the window, in PanelRect.
constexpr int kMinimumPanelHeight = 40;
// Stands in when a dock widget comes without a height of its own.
constexpr int kDefaultHeight = 100;

// The splitter along the panel's top edge: dragging it changes the height
// the panel slides out to.
class TGrip final : public QWidget {
public:
    std::function<void(int)> Resized;

    explicit TGrip(QWidget* panel)
        : QWidget(panel)
        , m_panel(panel)
    {
        setFixedHeight(kGripHeight);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Global coordinates, because the grip moves along with the edge it drags and its local
        // ones would shift under the pointer.
        m_startY = event->globalPosition().toPoint().y();
        m_startHeight = m_panel->height();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Upwards makes it higher: pressed at y 500 with the panel 100 high, a move to y 470 asks
        // for 100 + 500 - 470 = 130. The limits are applied by the receiver.
        if ((event->buttons() & Qt::LeftButton) && Resized)
            Resized(m_startHeight + m_startY - event->globalPosition().toPoint().y());
    }

private:
    QWidget* m_panel;
    int m_startY = 0;
    int m_startHeight = 0;
};

// The panel's title: dragging it out floats the dock widget.
class THeader final : public QWidget {
public:
    std::function<void(QPoint)> DraggedOut;

    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
        m_pressPos = event->globalPosition().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->globalPosition().toPoint();
        if (m_pressed && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the call, so that one press floats the dock widget once, however far
            // the pointer goes on.
            m_pressed = false;
            if (DraggedOut)
                DraggedOut(pos);
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_pressed = false; }

private:
    bool m_pressed = false;
    QPoint m_pressPos;
};

QIcon PinIcon(const QColor& color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(color);
    painter.drawRect(4, 1, 4, 6);
    painter.drawLine(6, 2, 6, 6);
    painter.drawLine(2, 7, 10, 7);
    painter.drawLine(6, 8, 6, 11);
    return QIcon(pixmap);
}

QToolButton* HeaderButton(QWidget* parent, const QString& name, const QString& tip, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(icon);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    // Reached by Tab from the log, pressed by Space or Enter.
    button->setFocusPolicy(Qt::TabFocus);
    button->setIconSize(QSize(12, 12));
    return button;
}

// True for the ancestor itself too, which isAncestorOf alone would not give; a null widget is in
// nothing.
bool Contains(const QWidget* ancestor, const QWidget* widget)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// Where typing into a dock widget goes: its focus proxy when it names one,
// else the first widget in it that takes the focus by the Tab key. The
// dock widget itself takes no typing.
QWidget* FocusTarget(QDockWidget* dock)
{
    // setFocus on a widget with a focus proxy passes the focus to the proxy, so the dock widget
    // itself is the right answer.
    if (dock->focusProxy())
        return dock;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // dock; widgets outside dock are passed over.
    for (QWidget* w = dock->nextInFocusChain(); w != dock; w = w->nextInFocusChain())
        if (dock->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dock)
            && w->isEnabled())
            return w;
    return dock;
}

} // namespace

TAutoHideStrip::TAutoHideStrip(QMainWindow& window)
    : QObject(&window)
    , m_window(window)
{
    m_strip = new QToolBar(&window);
    m_strip->setObjectName(QStringLiteral("AutoHideStrip"));
    m_strip->setMovable(false);
    m_strip->setFloatable(false);
    m_strip->setFixedHeight(kStripHeight);
    m_strip->setContentsMargins(0, 0, 0, 0);
    m_strip->layout()->setContentsMargins(0, 0, 0, 0);
    m_strip->toggleViewAction()->setVisible(false);
    m_tabs = new QTabBar(m_strip);
    m_tabs->setObjectName(QStringLiteral("AutoHideTabs"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // Reached by Tab: the arrow keys pick a log, Enter or Space slides it out.
    m_tabs->setFocusPolicy(Qt::TabFocus);
    m_tabs->setAccessibleName(QCoreApplication::translate("TAutoHideStrip", "Свёрнутые логи"));
    m_tabs->setMouseTracking(true);
    m_strip->addWidget(m_tabs);
    window.addToolBar(Qt::BottomToolBarArea, m_strip);
    m_strip->hide();

    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    m_awayTimer = new QTimer(this);
    m_awayTimer->setSingleShot(true);
    connect(m_hoverTimer, &QTimer::timeout, this, [this] {
        if (m_hoverIndex >= 0 && m_hoverIndex < m_docks.size())
            SlideOut(m_docks[m_hoverIndex], false);
    });
    connect(m_awayTimer, &QTimer::timeout, this, &TAutoHideStrip::CheckPointerAway);
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index < m_docks.size())
            SlideOut(m_docks[index], true);
    });
    connect(qApp, &QApplication::focusChanged, this, &TAutoHideStrip::FocusChanged);

    BuildPanel();

    m_tabs->installEventFilter(this);
    m_strip->installEventFilter(this);
    m_panel->installEventFilter(this);
    window.installEventFilter(this);
}

// The sliding panel is a frame child of the main window outside every
// layout, so it lies over the client area instead of pushing it aside.
void TAutoHideStrip::BuildPanel()
{
    m_panel = new QFrame(&m_window);
    m_panel->setObjectName(QStringLiteral("AutoHidePanel"));
    m_panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    m_panel->setAutoFillBackground(true);
    m_panel->hide();

    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setSpacing(0);

    auto* grip = new TGrip(m_panel);
    grip->Resized = [this](int height) { ResizePanel(height); };
    layout->addWidget(grip);

    auto* header = new THeader(m_panel);
    // The check of m_slidOut, here and in the buttons below, matters while the panel slides back:
    // the header can still be used then, but no dock widget is out.
    header->DraggedOut = [this](QPoint pos) {
        if (m_slidOut)
            Float(m_slidOut, pos);
    };
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(4, 1, 2, 1);
    headerLayout->setSpacing(2);
    m_caption = new QLabel(header);
    headerLayout->addWidget(m_caption, 1);
    const QColor text = m_window.palette().color(QPalette::WindowText);
    auto* pin = HeaderButton(header, QStringLiteral("PinButton"),
        QCoreApplication::translate("TAutoHideStrip", "Закрепить"), PinIcon(text));
    auto* floating = HeaderButton(header, QStringLiteral("FloatButton"),
        QCoreApplication::translate("TAutoHideStrip", "Отстыковать"),
        m_window.style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    auto* close = HeaderButton(header, QStringLiteral("CloseButton"),
        QCoreApplication::translate("TAutoHideStrip", "Закрыть"),
        m_window.style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    headerLayout->addWidget(pin);
    headerLayout->addWidget(floating);
    headerLayout->addWidget(close);
    layout->addWidget(header);

    connect(pin, &QToolButton::clicked, this, [this] {
        if (m_slidOut)
            Pin(m_slidOut);
    });
    connect(floating, &QToolButton::clicked, this, [this] {
        if (m_slidOut)
            Float(m_slidOut, m_panel->mapToGlobal(QPoint(m_panel->width() / 2, 0)));
    });
    connect(close, &QToolButton::clicked, this, [this] {
        // Copied first, because HidePanel clears m_slidOut.
        if (QDockWidget* dock = m_slidOut) {
            HidePanel();
            dock->close();
        }
    });

    m_animation = new QPropertyAnimation(m_panel, "geometry", this);
    // Emitted when an animation runs to its end, not when stop() cuts it short. Both directions
    // arrive here: a null m_slidOut tells that it was the slide back, and only now does the dock
    // widget leave the panel.
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        if (!m_slidOut) {
            m_panel->hide();
            PutInPanel(nullptr);
        }
    });
}

void TAutoHideStrip::SetDelays(const TDelays& delays)
{
    m_delays = delays;
}

void TAutoHideStrip::AutoHide(QDockWidget* dock, QSize ownSize)
{
    // Taking in another dock widget closes the one that is out.
    SlideBack();
    m_window.removeDockWidget(dock);
    dock->setParent(m_panel);
    // The panel's header takes the place of the dock widget's title.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->hide();
    m_docks.append(dock);
    // Each missing side is filled in on its own: an ownSize of 300 x 0 is kept as 300 x 100.
    m_sizes.insert(dock,
        QSize(ownSize.width() > 0 ? ownSize.width() : dock->sizeHint().width(),
            ownSize.height() > 0 ? ownSize.height() : kDefaultHeight));
    m_tabs->addTab(dock->windowTitle());
    // The connection outlives Release, so Forget must also cope with a dock widget that is no
    // longer in m_docks.
    connect(dock, &QObject::destroyed, this, [this, dock] { Forget(dock); });
    m_strip->show();
    ShowTabStates();
}

void TAutoHideStrip::SlideOut(QDockWidget* dock, bool giveFocus)
{
    // Only dock widgets in the strip have a tab and a size here; others are ignored.
    if (!m_docks.contains(dock))
        return;
    m_hoverTimer->stop();
    // Read before m_slidOut changes. Going from one tab to another swaps the content without
    // animation, while a panel caught sliding back counts as not shown and rises anew.
    const bool wasShown = m_panel->isVisible() && m_slidOut;
    m_slidOut = dock;
    m_caption->setText(dock->windowTitle());
    PutInPanel(dock);

    m_animation->stop();
    const QRect target = PanelRect();
    m_panel->show();
    m_panel->raise();
    if (m_delays.AnimationMs > 0 && !wasShown) {
        m_animation->setDuration(m_delays.AnimationMs);
        // Grows from a line one pixel high at the bottom edge: for a target at y 400, 100 high, it
        // starts at y 499.
        m_animation->setStartValue(QRect(target.left(), target.bottom(), target.width(), 1));
        m_animation->setEndValue(target);
        m_animation->start();
    } else {
        m_panel->setGeometry(target);
    }
    ShowTabStates();
    // Started here as well as on leaving, since a panel opened without the pointer ever entering
    // it would get no Leave event.
    m_awayTimer->start(m_delays.AwayMs);
    if (giveFocus)
        FocusTarget(dock)->setFocus(Qt::MouseFocusReason);
}

void TAutoHideStrip::SlideBack()
{
    if (!m_slidOut)
        return;
    // Cleared before the animation starts, because its finished handler hides the panel only when
    // this is null. The dock widget stays in the layout meanwhile, so that its content is seen
    // going down.
    m_slidOut = nullptr;
    m_awayTimer->stop();
    m_animation->stop();
    ShowTabStates();
    if (m_delays.AnimationMs > 0 && m_panel->isVisible()) {
        const QRect from = m_panel->geometry();
        m_animation->setDuration(m_delays.AnimationMs);
        m_animation->setStartValue(from);
        m_animation->setEndValue(QRect(from.left(), from.bottom(), from.width(), 1));
        m_animation->start();
    } else {
        // The dock widget is still in the layout here; the next PutInPanel takes it out.
        m_panel->hide();
    }
}

// Slides back at once, without animation.
void TAutoHideStrip::HidePanel()
{
    m_slidOut = nullptr;
    m_awayTimer->stop();
    // A running animation would go on setting the geometry of the hidden panel.
    m_animation->stop();
    m_panel->hide();
    PutInPanel(nullptr);
    ShowTabStates();
}

// The panel holds one dock widget at a time, the one sliding out (none
// once it is back), so a tab never shows a log that slid out before it.
void TAutoHideStrip::PutInPanel(QDockWidget* dock)
{
    QLayout* layout = m_panel->layout();
    for (QDockWidget* other : std::as_const(m_docks))
        if (other != dock && layout->indexOf(other) >= 0) {
            layout->removeWidget(other);
            other->hide();
        }
    if (!dock)
        return;
    if (layout->indexOf(dock) < 0)
        static_cast<QVBoxLayout*>(layout)->addWidget(dock, 1);
    dock->show();
    // Tab goes from the log to the header's buttons.
    QWidget* last = dock->focusProxy() ? dock->focusProxy() : FocusTarget(dock);
    for (QToolButton* button : m_panel->findChildren<QToolButton*>()) {
        QWidget::setTabOrder(last, button);
        last = button;
    }
}

// Undoes AutoHide and hands dock back to the main window as a hidden, undocked child; Pin and
// Float then place it. They take its entry out of m_sizes first, as this leaves that alone.
void TAutoHideStrip::Release(QDockWidget* dock)
{
    const qsizetype index = m_docks.indexOf(dock);
    if (index < 0)
        return;
    // Done while dock is still listed, since PutInPanel goes through m_docks to find what must
    // leave the layout.
    if (dock == m_slidOut)
        HidePanel();
    // Also needed when dock is not m_slidOut: one that is just sliding back still sits in the
    // layout.
    m_panel->layout()->removeWidget(dock);
    m_docks.removeAt(index);
    m_tabs->removeTab(static_cast<int>(index));
    // The tabs behind the removed one have moved up, so the remembered index may now mean another
    // tab.
    m_hoverIndex = -1;
    // Setting null brings back the normal title, but does not delete the empty widget AutoHide put
    // there.
    QWidget* title = dock->titleBarWidget();
    dock->setTitleBarWidget(nullptr);
    delete title;
    dock->setParent(&m_window);
    m_strip->setVisible(!m_docks.isEmpty());
    ShowTabStates();
}

void TAutoHideStrip::Pin(QDockWidget* dock)
{
    if (!m_docks.contains(dock))
        return;
    // take both reads the size and drops the entry; the width is not used, as the dock area sets
    // it.
    const int height = m_sizes.take(dock).height();
    Release(dock);
    m_window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->show();
    // After docking and showing, since resizeDocks works on the laid out dock area.
    m_window.resizeDocks({ dock }, { height }, Qt::Vertical);
}

void TAutoHideStrip::Float(QDockWidget* dock, QPoint globalPos)
{
    if (!m_docks.contains(dock))
        return;
    const QSize size = m_sizes.take(dock);
    Release(dock);
    // Docked first, so that the main window knows it and it can be docked again after floating.
    m_window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->setFloating(true);
    dock->resize(size);
    // Centres it under the point, 8 pixels below its top: 300 wide at point (500, 200), it goes to
    // (350, 192).
    dock->move(globalPos - QPoint(dock->width() / 2, 8));
    dock->show();
}

// A dock widget that goes while it sits in the strip takes its tab along;
// it is already half destroyed here, so it is only compared, never used.
void TAutoHideStrip::Forget(const QDockWidget* dock)
{
    for (qsizetype i = 0; i < m_docks.size(); ++i) {
        if (m_docks[i] != dock)
            continue;
        // Cleared before HidePanel below. By then dock is out of m_docks too, so nothing there
        // touches the dying object.
        if (m_slidOut == dock)
            m_slidOut = nullptr;
        m_sizes.remove(m_docks[i]);
        m_docks.removeAt(i);
        m_tabs->removeTab(static_cast<int>(i));
        m_hoverIndex = -1;
        break;
    }
    // Also runs when nothing was out, which ends a slide back that was still under way.
    if (!m_slidOut)
        HidePanel();
    m_strip->setVisible(!m_docks.isEmpty());
}

QList<QDockWidget*> TAutoHideStrip::Docks() const
{
    return m_docks;
}

void TAutoHideStrip::CheckPointerAway()
{
    if (!m_slidOut)
        return;
    // An open menu or a held button, such as a drag of the grip, only puts the question off by
    // another AwayMs.
    if (QApplication::activePopupWidget() || QApplication::mouseButtons() != Qt::NoButton) {
        m_awayTimer->start(m_delays.AwayMs);
        return;
    }
    // The timer is not started again here; the Leave event of the panel or strip does that.
    if (PointerOver(m_panel) || PointerOver(m_strip))
        return;
    SlideBack();
}

bool TAutoHideStrip::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_tabs) {
        if (type == QEvent::MouseMove)
            HoverAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (type == QEvent::Leave)
            HoverAt(QPoint(-1, -1));
        else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int index = m_tabs->currentIndex();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && index >= 0
                && index < m_docks.size()) {
                SlideOut(m_docks[index], true);
                // Consumed here; other keys, the arrows among them, go on to the tab bar.
                return true;
            }
        }
    }
    if (watched == m_panel || watched == m_strip) {
        // Going from panel to strip leaves one and enters the other, so the timer started by Leave
        // is stopped by Enter.
        if (type == QEvent::Enter)
            m_awayTimer->stop();
        else if (type == QEvent::Leave && m_slidOut)
            m_awayTimer->start(m_delays.AwayMs);
    }
    // The panel is in no layout, so nothing else refits it when the window or the strip changes.
    if ((watched == &m_window || watched == m_strip)
        && (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Move))
        FitPanel();
    return QObject::eventFilter(watched, event);
}

void TAutoHideStrip::HoverAt(QPoint pos)
{
    const int index = m_tabs->tabAt(pos);
    // Moves within one tab do not restart the timer, so the wait counts from entering the tab;
    // crossing to another tab starts it afresh.
    if (index == m_hoverIndex)
        return;
    m_hoverIndex = index;
    if (index < 0 || index >= m_docks.size() || m_docks[index] == m_slidOut)
        m_hoverTimer->stop();
    else
        m_hoverTimer->start(m_delays.HoverMs);
}

void TAutoHideStrip::ResizePanel(int height)
{
    if (!m_slidOut)
        return;
    // The wish is stored even when it exceeds the room: PanelRect cuts it, and a larger window
    // later gives more of it.
    m_sizes[m_slidOut].setHeight(qMax(kMinimumPanelHeight, height));
    FitPanel();
}

void TAutoHideStrip::FitPanel()
{
    if (!m_slidOut || !m_panel->isVisible())
        return;
    // Otherwise the animation would carry on to the end rectangle worked out for the old window
    // size.
    m_animation->stop();
    m_panel->setGeometry(PanelRect());
    m_panel->raise();
}

// Over the client area, bottom on the strip, as high as the dock widget
// asked for but never above the client area's top.
QRect TAutoHideStrip::PanelRect() const
{
    // The first y below the panel, not its last row.
    const int bottom = m_strip->isVisible() ? m_strip->geometry().top() : m_window.height();
    const QWidget* central = m_window.centralWidget();
    const int top = central ? central->geometry().top() : 0;
    const int wanted = m_slidOut ? m_sizes.value(m_slidOut).height() : kDefaultHeight;
    // With the strip at y 578 and the client area from y 50, a wish of 100 gives y 478; a wish of
    // 700 is cut to 528, at y 50. With no room at all one pixel is left, so the rectangle is never
    // empty.
    const int height = qMax(1, qMin(wanted, bottom - top));
    return QRect(0, bottom - height, m_window.width(), height);
}

bool TAutoHideStrip::PointerOver(const QWidget* widget) const
{
    return widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(QCursor::pos()));
}

void TAutoHideStrip::ShowTabStates()
{
    const QColor active = m_window.palette().color(QPalette::WindowText);
    // Indexes m_docks by tab, hence the need for equal lengths.
    for (int i = 0; i < m_tabs->count(); ++i) {
        const bool out = m_docks[i] == m_slidOut;
        m_tabs->setTabTextColor(i, out ? active : kInactiveTabText);
        // With nothing out the current tab stays as it was, and the arrow keys go on from there.
        if (out)
            m_tabs->setCurrentIndex(i);
    }
}

// Checked once the change has settled, so that a focus that only passes
// through, or leaves with a dock widget that is going, does not count.
void TAutoHideStrip::FocusChanged(QWidget* old, QWidget* now)
{
    // Only a move from inside the panel to a widget outside it counts. A null now, as when the
    // application loses the focus altogether, leaves the panel out.
    if (!m_slidOut || !now || !Contains(m_panel, old) || Contains(m_panel, now))
        return;
    // With this as context, the call is dropped if the strip is destroyed first.
    QTimer::singleShot(0, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (m_slidOut && focus && !Contains(m_panel, focus) && !QApplication::activePopupWidget())
            SlideBack();
    });
}
