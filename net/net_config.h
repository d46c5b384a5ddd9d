#pragma once

#include "net/net_settings.h"

class TNameValueList;
class TNetLink;

// net.cfg in the working directory: the keys Host, HostPort, ServerPort,
// and for a multicast Host the optional MulticastTTL (0..255, default 1)
// and Interface. Every failure is thrown as TAppError with the message the
// user sees.

// Takes the settings from net.cfg's lines; a failure ends it at once:
// fields read before it keep their new values.
void ReadNetSettings(const TNameValueList& list, TNetSettings& settings);

// Reads net.cfg into settings, then starts the service on ServerPort. A
// failure ends it at once: fields read before it keep their new values.
void LoadNetSettings(TNetSettings& settings, TNetLink& link);

// Sets the dialog's values in net.cfg's lines, the other lines kept.
void SetNetSettings(TNameValueList& list, const TNetSettings& settings);

// Writes the three values into net.cfg (other lines kept in place) and
// restarts the service on ServerPort; the file is written after the
// restart.
void SaveNetSettings(const TNetSettings& settings, TNetLink& link);
