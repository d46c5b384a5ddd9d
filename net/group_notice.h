#pragma once

#include <QString>
#include <string_view>

// What the settings dialog says under its fields about a Host as typed:
// for a multicast group, that the whole class hears it, and a warning
// when the class would not hear each other (the peer port differs from
// this copy's own); empty for any other Host. Names are not looked up.
QString GroupNotice(std::string_view host, int hostPort, int serverPort);
