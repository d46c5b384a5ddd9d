#include "lab/shrinking_content.h"

#include <QMdiSubWindow>
#include <QScrollArea>

void SetShrinkingContent(QMdiSubWindow& window, QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ContentScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    window.setWidget(scroll);
}
