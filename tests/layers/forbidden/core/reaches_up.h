// A core header that reaches up into the link: the layer check must name it.
#pragma once

#include "net/datagram_format.h"
#include <QString>
