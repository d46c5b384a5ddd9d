#include "lab/shrinking_content.h"

#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

const QString kContentScroll = QStringLiteral("ContentScroll");

const QScrollArea* ContentScroll(const QWidget& window)
{
    const auto* sub = qobject_cast<const QMdiSubWindow*>(&window);
    const auto* scroll = sub ? qobject_cast<const QScrollArea*>(sub->widget()) : nullptr;
    return scroll && scroll->objectName() == kContentScroll && scroll->widget() ? scroll : nullptr;
}

// What lies around the content: the window's title bar and borders.
QSize Frame(const QWidget& window, const QScrollArea& scroll)
{
    return window.size() - scroll.size();
}

// The height the scroll area gives content at width before it scrolls:
// with wrapping labels the height for that width, else the least height.
int ContentHeightFor(const QWidget& content, int width)
{
    const int least = content.minimumSizeHint().height();
    return content.hasHeightForWidth() ? std::max(least, content.heightForWidth(width)) : least;
}

bool FixedSize(const QWidget& window)
{
    return window.minimumSize() == window.maximumSize();
}

} // namespace

void SetShrinkingContent(QMdiSubWindow& window, QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(kContentScroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes straight to the first control; the area still scrolls the
    // control the focus moves to into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    window.setWidget(scroll);
}

TWindowNeeds WindowNeeds(const QWidget& window)
{
    if (FixedSize(window))
        return { window.size().expandedTo(window.minimumSize()),
            window.size().expandedTo(window.minimumSize()) };
    const QScrollArea* scroll = ContentScroll(window);
    // A window whose controls stand at fixed places has no smaller size.
    const auto* sub = qobject_cast<const QMdiSubWindow*>(&window);
    if (sub && sub->widget() && !sub->widget()->layout() && !scroll)
        return { window.size(), window.size() };
    if (!scroll) {
        const QSize smallest = window.minimumSize().expandedTo(window.minimumSizeHint());
        return { window.sizeHint().expandedTo(smallest), smallest };
    }
    const QWidget& content = *scroll->widget();
    const QSize frame = Frame(window, *scroll);
    const int preferred = content.sizeHint().expandedTo(content.minimumSizeHint()).width();
    const int narrowest = content.minimumSizeHint().width();
    return { frame
            + QSize(preferred,
                content.hasHeightForWidth()
                    ? ContentHeightFor(content, preferred)
                    : std::max(content.sizeHint().height(), ContentHeightFor(content, preferred))),
        frame + QSize(narrowest, ContentHeightFor(content, narrowest)), true };
}

int WindowHeightFor(const QWidget& window, int width)
{
    const QScrollArea* scroll = ContentScroll(window);
    if (!scroll)
        return window.hasHeightForWidth() ? window.heightForWidth(width)
                                          : WindowNeeds(window).Smallest.height();
    const QSize frame = Frame(window, *scroll);
    return frame.height() + ContentHeightFor(*scroll->widget(), width - frame.width());
}

int ScrolledHeight(const QWidget& window)
{
    const QScrollArea* scroll = ContentScroll(window);
    return scroll ? scroll->verticalScrollBar()->maximum() : 0;
}

void OpenAtContentSize(QMdiSubWindow& window, QSize least)
{
    auto* scroll = qobject_cast<QScrollArea*>(window.widget());
    if (!scroll || !scroll->widget())
        return;
    QWidget* content = scroll->widget();
    QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(least);
    if (content->hasHeightForWidth())
        wanted.setHeight(std::max(wanted.height(), content->heightForWidth(wanted.width())));
    window.resize(wanted + (window.size() - scroll->size()));
}
