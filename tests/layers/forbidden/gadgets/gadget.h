// Sources in a folder the table has no row for.
#pragma once
