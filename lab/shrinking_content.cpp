#include "lab/shrinking_content.h"

#include <QMdiSubWindow>
#include <QScrollArea>
#include <algorithm>

void SetShrinkingContent(QMdiSubWindow& window, QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ContentScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    window.setWidget(scroll);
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
