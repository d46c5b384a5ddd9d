#pragma once

#include <QIcon>

// The program's own icon (DrawStreamlabIcon), drawn at the sizes
// title bars, task bars and window lists ask for.
QIcon StreamlabIcon();

// Makes it the icon of every window of the application.
void InstallApplicationIcon();
