#pragma once

#include "net/net.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs action on the settings dialog as soon as it is shown modally, so a
// test can drive EditNetSettings, whose exec() would otherwise block.
inline void WhenFormNetOpens(std::function<void(TForm_net&)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        auto* form = qobject_cast<TForm_net*>(QApplication::activeModalWidget());
        if (!form)
            return;
        timer->stop();
        timer->deleteLater();
        action(*form);
    });
    timer->start();
}
