#pragma once

#include "net/net_settings.h"

class TNetLink;

// net.cfg in the working directory: the keys Host, HostPort, ServerPort.
// Every failure is thrown as TAppError with the message the user sees.

// Reads net.cfg into settings, then starts the service on ServerPort. A
// failure ends it at once: fields read before it keep their new values.
void LoadNetSettings(TNetSettings& settings, TNetLink& link);

// Shows the dialog "Установка сети"; when confirmed, stores its values.
void EditNetSettings(TNetSettings& settings);

// Writes the three values into net.cfg (other lines kept in place) and
// restarts the service on ServerPort; the file is written after the
// restart.
void SaveNetSettings(const TNetSettings& settings, TNetLink& link);
